// The next push batch of one stream, in clock order, never splitting one
// item's operations of one clock; and what the server's answer does to it.
#pragma once

#include <span>

#include "core/connection.hpp"
#include "orvane/db/sync/push_ops.hpp"

namespace orvane::db::sync {

// Only reads. `ahead`: batches read before and not acknowledged yet.
// `split_items`: one item's rows of one clock may be cut too, for an edit the
// server refused as too large to take in one push.
DbResult<std::vector<PushOp>> outbox_batch_in(Connection& conn, const std::optional<std::string>& stream_id,
                                              std::size_t size, const BatchesAhead& ahead = {},
                                              bool split_items = false);
// Bases move to the pushed clocks, the rows leave the outbox; the number deleted.
DbResult<std::int64_t> acknowledge_pushed_ops(Connection& conn, std::span<const PushOp> ops);
DbResult<void> catch_up_base(Connection& conn, std::string_view node, std::string_view entity,
                             std::string_view entity_id, std::string_view field);
// The parked rows' count, as its own statement or inside another. Written
// with the limit itself, so that the parked rows' partial index serves it.
inline constexpr const char* kCountParkedSql = "SELECT COUNT(*) FROM outbox WHERE attempts >= 3";
static_assert(kPushAttemptLimit == 3, "the parked index's condition is the push attempt limit");
DbResult<std::int64_t> count_parked_outbox_ops(Connection& conn);
// The name of what the oldest parked row changes, as its own statement or
// inside another. A locked task is not named: its title shows only once the
// user opens it.
inline constexpr const char* kParkedItemSql =
    "SELECT CASE o.entity "
    "WHEN 'task' THEN (SELECT title FROM tasks WHERE id = o.entity_id AND is_locked = 0) "
    "WHEN 'subtask' THEN (SELECT t.title FROM subtasks s JOIN tasks t ON t.id = s.task_id "
    "WHERE s.id = o.entity_id AND t.is_locked = 0) "
    "WHEN 'tag' THEN (SELECT name FROM tags WHERE id = o.entity_id) "
    "WHEN 'list' THEN (SELECT name FROM lists WHERE id = o.entity_id) "
    "WHEN 'list_group' THEN (SELECT name FROM list_groups WHERE id = o.entity_id) END "
    "FROM outbox o WHERE o.attempts >= 3 ORDER BY o.rowid LIMIT 1";
DbResult<bool> has_pending_shared_ops(Connection& conn);
DbResult<std::int64_t> drop_superseded_parked_ops(Connection& conn);
DbResult<std::optional<std::string>> parked_item_name(Connection& conn);

}  // namespace orvane::db::sync
