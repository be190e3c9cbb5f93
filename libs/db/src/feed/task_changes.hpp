// The task change feed: what changed since the page's last sequence number
// (changed live tasks, removed ids, all live ids, the new number), read in
// one deferred transaction on a pooled connection. Any thread.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "core/db_handle.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/db/feed/task_change_records.hpp"

namespace orvane::db {

// The task list's display order.
inline constexpr std::string_view kTaskDisplayOrder =
    "ORDER BY CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 WHEN 'let_go' THEN 2 ELSE 3 END ASC, "
    "is_pinned DESC, order_key ASC, created_at ASC";

// 0 when the table is empty.
DbResult<std::int64_t> latest_task_change_seq(Connection& conn);
// Ids of tasks changed after `since` that are not live now, in seq order;
// ids that are no UUID are left out.
DbResult<std::vector<base::Uuid>> removed_task_ids_since(Connection& conn, std::int64_t since);
// The first column of a parameterless SELECT as ids (no UUID: left out).
DbResult<std::vector<base::Uuid>> query_id_list(Connection& conn, std::string_view sql);

namespace task_changes {
DbResult<TaskChangesAnswer> since(const DbHandle& db, std::int64_t since);
}  // namespace task_changes

}  // namespace orvane::db
