// Field clocks and outbox rows: the per-field clock upsert, the outbox
// writer (only with sync capture on), the routing of a field operation to
// the personal stream, a share stream or a refusal, and whole-item
// operations. Inside the caller's unit of work, on its thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "capture/share_scope.hpp"
#include "core/uow.hpp"

namespace orvane::db {

// Snapshot members that are bookkeeping and never become clocks or operations.
inline constexpr std::array<std::string_view, 7> UNSYNCED = {
    "version", "owner_id", "device_id", "updated_at", "deleted_at", "sync_list_id", "hlc_timestamp"};
bool is_unsynced_key(std::string_view key);

// One operation waiting to be pushed.
struct OutboxOp {
    std::string entity_id;
    std::string hlc;
    std::optional<std::string> list_id;
    std::optional<std::string> field;  // none: a whole-item operation
    nlohmann::json value;
    Entity kind = Entity::task;
};

// Sets the field's clock to `hlc`, earlier or later than the stored one.
DbResult<void> insert_field_clock(UnitOfWork& uow, Entity kind, std::string_view entity_id, std::string_view field,
                                  std::string_view hlc);
// Inserts one row (new random op id, the thread's actor) and marks the unit
// changed; nothing at all with sync capture off.
DbResult<void> write_outbox_op(UnitOfWork& uow, const OutboxOp& op, const std::optional<std::string>& stream_id);
// Routes a field operation by `scope`; an operation routed to `origin_stream`
// is not written (the whole item already went there). Gives whether written.
DbResult<bool> route_outbox_op(UnitOfWork& uow, OutboxOp op, const ChangeScope& scope,
                               const std::optional<std::string>& origin_stream);
// One whole-item operation of the row into `stream_id` (none: personal).
DbResult<void> write_entity_op(UnitOfWork& uow, Entity kind, std::string_view entity_id, const Snapshot& row,
                               std::string_view hlc, const std::optional<std::string>& stream_id);
// Routes one field operation for the stored row; no clock, nothing when the
// row is gone or sync capture is off.
DbResult<void> write_field_op(UnitOfWork& uow, Entity kind, std::string_view entity_id, std::string_view field,
                              nlohmann::json value, std::string_view hlc);

// Where a field operation goes by `scope`: none when it is not written (the
// whole item already went to `origin_stream`), else the stream of its row
// (none inside: personal). Clears the list of a member's own copy.
DbResult<std::optional<std::optional<std::string>>> route_target(OutboxOp& op, const ChangeScope& scope,
                                                                 const std::optional<std::string>& origin_stream);

// The clocks and operations of one row's fields, held until the row is done
// and then written together: the clocks in one statement, the operations
// through one prepared insert.
class RowWrites {
public:
    RowWrites(Entity kind, std::string_view entity_id, std::string_view stamp)
        : kind_(kind), entity_id_(entity_id), stamp_(stamp) {}
    void clock(std::string_view field) { fields_.emplace_back(field); }
    // Takes the op id now, so ids are drawn in the order of the fields.
    DbResult<void> op(UnitOfWork& uow, const OutboxOp& op, const std::optional<std::string>& stream_id);
    // Writes what is held, in the order it came, and empties the buffer.
    DbResult<void> flush(UnitOfWork& uow);

private:
    Entity kind_;
    std::string entity_id_;
    std::string stamp_;
    struct HeldOp {
        std::string op_id;
        std::optional<std::string> list_id, field;
        std::string value;
        std::optional<std::string> stream_id;
    };
    std::vector<std::string> fields_;
    std::vector<HeldOp> ops_;
};

// The recorder's per-batch context of one change.
struct FieldChangeContext {
    UnitOfWork& uow;
    Entity kind;
    std::string_view stamp;
    std::int64_t& count;  // raised for each outbox row written
    // Set: the row's clocks and operations wait there for one write.
    RowWrites* held = nullptr;
};
// The field clock always; with sync capture the routed operation.
DbResult<void> write_field_change(FieldChangeContext& ctx, std::string_view entity_id,
                                  const std::optional<std::string>& list_id, std::string_view field,
                                  nlohmann::json value, const ChangeScope& scope,
                                  const std::optional<std::string>& origin_stream);

// The push's batch read: one stream's next operations in clock order. Its
// ORDER BY matches idx_outbox_push_order expression for expression.
inline constexpr std::string_view kOutboxPushOrderSql =
    "SELECT rowid, op_id, list_id, entity, entity_id, field, value_json, hlc, attempts, actor, stream_id "
    "FROM outbox WHERE stream_id IS ?1 AND attempts < ?2 "
    "ORDER BY stream_id, CAST(substr(hlc, 1, instr(hlc, ':') - 1) AS INTEGER), "
    "CAST(substr(hlc, instr(hlc, ':') + 1) AS INTEGER), hlc, rowid LIMIT ?3";

// A pending outbox row as the push reads it.
struct PendingOutboxRow {
    std::int64_t rowid = 0;
    std::string op_id;
    std::optional<std::string> list_id;
    Entity entity = Entity::task;
    std::string entity_id;
    std::optional<std::string> field;
    nlohmann::json value;
    std::string hlc;
    std::uint32_t attempts = 0;
    std::optional<Actor> actor;
    std::optional<std::string> stream_id;
};

// Finishes a row whose plain columns are read: the kind from its text
// (Validation "outbox row with unknown entity <text>"), the value parsed
// (null when absent; Json when not JSON).
DbResult<PendingOutboxRow> complete_outbox_row(PendingOutboxRow row, std::string_view entity,
                                               const std::optional<std::string>& value_json);
// Reads one row of kOutboxPushOrderSql (or any query with its columns).
DbResult<PendingOutboxRow> outbox_row_from_row(const Statement& st);
// Runs kOutboxPushOrderSql.
DbResult<std::vector<PendingOutboxRow>> read_outbox_batch(Connection& conn, const std::optional<std::string>& stream_id,
                                                          std::int64_t attempt_limit, std::int64_t limit);

// The entity kind of a stored entity name, or none.
std::optional<Entity> entity_from_name(std::string_view name);

}  // namespace orvane::db
