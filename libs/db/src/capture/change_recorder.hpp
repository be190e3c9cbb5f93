// The change recorder: captures synced rows before a write, stamps the write
// with one clock value, and after it turns the differences into field
// clocks, outbox operations, share moves and settled rolled fields. Runs
// inside the caller's unit of work, on its thread.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "capture/entity_snapshot.hpp"
#include "capture/outbox.hpp"
#include "core/uow.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {

// One captured change: the filter and its ?1 that find the rows again, what
// they held before the write (empty: no row existed), and their kind.
struct EntityChange {
    std::string parameter;
    std::string filter;
    SnapshotMap before;
    Entity kind = Entity::task;
};

DbResult<EntityChange> snapshot_entity(UnitOfWork& uow, Entity kind, std::string_view filter,
                                       std::string_view parameter);
// The task by id, then its steps by task id.
DbResult<std::array<EntityChange, 2>> capture_task_state(UnitOfWork& uow, std::string_view task_id);

// One clock for the batch: observe of the greatest clock the captured rows
// carry, else a tick.
DbResult<std::string> stamp_changes(UnitOfWork& uow, const std::vector<EntityChange>& changes, std::int64_t now_ms);

// Records everything the write changed; gives the number of field
// operations written to the outbox (whole items and withdrawals not counted).
DbResult<std::int64_t> emit_changes(UnitOfWork& uow, std::vector<EntityChange> changes, std::string_view stamp);
DbResult<std::int64_t> record_one_change(UnitOfWork& uow, EntityChange change, std::string_view stamp);

// The repeat fields: the task and step fields a repeat moves on.
bool task_field_check(Entity kind, std::string_view field);

// One rolled field: a value a repeat moved on locally without moving its
// clock; `value` is what the field's clock stands for.
struct RolledField {
    std::string entity_id;
    std::string field;
    nlohmann::json value;
    Entity kind = Entity::task;
};
DbResult<std::vector<RolledField>> load_rolled_fields(Connection& conn, std::string_view task_id);
// Puts the values the rolled fields' clocks stand for back into `row`.
DbResult<void> apply_rolled_fields(Connection& conn, Entity kind, std::string_view entity_id, Snapshot& row);
// This install's role in the task's share stream; none when nothing is
// shared, sync is off, the task is gone or has no stream, or it is private.
DbResult<std::optional<StreamRole>> task_share_role(Connection& conn, std::string_view task_id);

// The greatest row hlc_timestamp that is a clock text.
std::optional<std::string> newest_row_clock(const std::vector<const Snapshot*>& rows);

}  // namespace orvane::db
