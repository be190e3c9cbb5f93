// The state of one pulled batch, lent to every step that merges it, and the
// field-clock helpers those steps share. Everything runs on the batch's
// connection inside its write transaction.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock_service.hpp"
#include "orvane/domain/hlc.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/sync/pulled_ops.hpp"

namespace orvane::db::sync {

inline constexpr std::string_view kZeroClock = "0:0000";
inline constexpr std::string_view kInboxId = "00000000-0000-4000-8000-000000000001";

using EntityKey = std::pair<Entity, std::string>;

// The rows whose field clocks the batch has seeded, with a journal so that a
// refused operation's changes are undone without copying the whole set per
// operation.
class SeededRows {
public:
    bool contains(const EntityKey& key) const { return rows_.contains(key); }
    void insert(EntityKey key);
    void erase(const EntityKey& key);
    std::size_t mark() const { return journal_.size(); }
    // Undoes every change made since `mark`, newest first.
    void roll_back_to(std::size_t mark);

private:
    std::set<EntityKey> rows_;
    std::vector<std::pair<bool, EntityKey>> journal_;  // (inserted, key)
};

// The column writes of one task snapshot's members, made in one statement
// when the snapshot is done: one write and one run of the row's triggers
// instead of one per member.
struct HeldWrites {
    std::string task_id;
    std::vector<std::pair<std::string_view, const nlohmann::json*>> columns;  // the op's own members
    std::optional<std::string> row_clock;  // the row's clock as the writes raised it
};

struct ApplyContext {
    Connection& conn;
    DbEnv env;
    std::string now_text;
    std::int64_t now_ms = 0;
    std::string node;
    std::array<std::vector<std::string>, 5> allowed_fields;  // by Entity
    std::array<std::vector<std::size_t>, 5> fields_by_name;  // indexes into allowed_fields, in name order
    std::array<std::string, 5> seed_all_sql;                 // one row per field in name order, for a row with no clocks
    std::array<std::string, 5> stamp_all_sql;                // every field's clock one value, in field order
    std::array<std::string, 5> first_look_sql;               // a row's clock and its clocked fields, see clocked_fields
    // The newest remote clock the batch saw; the local clock observes it
    // once, after the batch, since nothing during the batch reads it.
    std::optional<domain::Hlc> newest_seen;
    SeededRows seeded;
    std::map<std::pair<std::string, std::string>, bool> status_decisions;
    std::map<std::string, std::string> tag_name_keys;
    std::int64_t read_again_until = 0;
    std::set<std::string> rolled_back_tasks;
    ApplyReport report;
    std::optional<HeldWrites> held;

    const std::vector<std::string>& fields_of(Entity e) const {
        return allowed_fields[static_cast<std::size_t>(e)];
    }
};

// What an operation's rollback puts back.
struct RestorePoint {
    ApplyReport report;
    std::size_t seeded = 0;
    std::map<std::pair<std::string, std::string>, bool> status_decisions;
};
RestorePoint restore_point(const ApplyContext& ctx);
void go_back_to(ApplyContext& ctx, RestorePoint point);

// The writable columns of each kind, read from the schema.
DbResult<std::array<std::vector<std::string>, 5>> read_allowed_fields(Connection& conn);
// Reads the writable columns into the context.
DbResult<void> load_allowed_fields(ApplyContext& ctx);

struct FieldClock {
    std::string hlc;
    std::optional<std::string> base;
};
DbResult<std::optional<FieldClock>> read_field_clock(Connection& conn, Entity e, std::string_view id,
                                                     std::string_view field);
DbResult<bool> is_tombstoned(Connection& conn, Entity e, std::string_view id);
DbResult<std::optional<std::string>> read_row_clock(Connection& conn, Entity e, std::string_view id);
// Whether a pulled task may sit in the list: it exists and is neither
// tombstoned nor deleted. A deleted list whose share is still live here
// keeps its tasks until the share's stop has handed them over.
DbResult<bool> list_takes_tasks(Connection& conn, std::string_view id);
// A list deleted by a pulled change gives its tasks to the Inbox, as a local
// delete does, unless its share is still live here. True when any moved.
DbResult<bool> empty_deleted_list(ApplyContext& ctx, std::string_view id);
DbResult<bool> pending_local_write(Connection& conn, Entity e, std::string_view id, std::string_view field);
DbResult<void> set_field_clock_shared(Connection& conn, Entity e, std::string_view id, std::string_view field,
                                      std::string_view clock);
DbResult<void> set_field_clock_keep_base(Connection& conn, Entity e, std::string_view id, std::string_view field,
                                         std::string_view clock);
DbResult<void> write_tombstone(Connection& conn, Entity e, std::string_view id, std::string_view clock);
// Which writable fields of a row carry a clock (by allowed_fields index),
// whether the row is tombstoned, and the row's own clock as read_row_clock
// gives it, read with them.
struct ClockedFields {
    std::vector<bool> has;
    bool tombstoned = false;
    std::optional<std::string> row_clock;
};
DbResult<ClockedFields> clocked_fields(const ApplyContext& ctx, Entity e, std::string_view id);
// Every writable field of the row gets a clock before its first remote write:
// those in `clocked` have one, the others start at the row's clock. Gives
// the clock `field` was given, if it was one of them.
DbResult<std::optional<FieldClock>> seed_field_clocks(ApplyContext& ctx, Entity e, std::string_view id,
                                                      std::string_view row_clock, const ClockedFields& clocked,
                                                      std::string_view field);
// Every field's clock and shared base set to `clock`; the row counts as seeded.
DbResult<void> stamp_all_field_clocks(ApplyContext& ctx, Entity e, std::string_view id, std::string_view clock);

using OpOrder = std::span<const RemoteOp* const>;
// The first value the batch carries for that field of that row.
std::optional<nlohmann::json> batch_field_value(OpOrder ops, Entity e, std::string_view id, std::string_view field);
bool json_truthy(const nlohmann::json& value);
// True for a hyphenated UUID of version 5, the form name-derived ids take.
bool is_name_derived_id(std::string_view id);

}  // namespace orvane::db::sync
