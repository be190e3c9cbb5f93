// Entry points for callers that hold the database rather than a connection:
// each takes a pooled connection, runs one store operation (writes inside a
// unit of work of their own) and gives the connection back. Any thread,
// several at once; writers queue on the database's write lock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/db_handle.hpp"
#include "orvane/db/store/live_tasks_parts.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

// Writes, each in a unit of work of its own.
DbResult<void> let_go_task_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                          const std::optional<std::string>& reflection_note);
DbResult<domain::Task> restore_task_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                                   domain::CivilDate today);
DbResult<domain::Task> skip_repeat_cycle_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                                        domain::CivilDate today);
DbResult<void> delete_task_in_transaction(const DbHandle& db, const base::Uuid& task_id);

// Reads on a pooled connection, no transaction.
DbResult<std::optional<domain::Task>> load_task_pooled(const DbHandle& db, const base::Uuid& task_id);
// Locked and private tasks included; no list filter.
DbResult<std::vector<domain::Task>> load_today_tasks_pooled(const DbHandle& db, domain::CivilDate today);
DbResult<std::vector<domain::Task>> load_live_tasks_pooled(const DbHandle& db);
// The connection stays lent while `open` runs.
DbResult<CompletedInPlace> load_live_tasks_open_first_pooled(const DbHandle& db, const OpenTasksTaker& open);
// Without tags and steps; earliest reminder (else deadline) first.
DbResult<std::vector<domain::Task>> list_tasks_with_reminders(const DbHandle& db);
DbResult<std::vector<domain::Task>> list_active_tasks_with_reminder(const DbHandle& db);
DbResult<std::vector<base::Uuid>> list_locked_task_ids(const DbHandle& db);
// Newest first; unreadable rows skipped with a warning.
DbResult<std::vector<domain::CompletionLogEntry>> list_completion_log(const DbHandle& db, std::uint64_t limit);

// Today's tasks: the horizon named first, so that both horizons are found
// through idx_tasks_today_vista by value; as one OR the planner searches
// every active task.
inline constexpr std::string_view kTodayTasksWhere =
    "WHERE status = 'active' AND is_deleted = 0 AND horizon IN ('today', 'upcoming') AND "
    "(horizon = 'today' OR do_date <= ?1) ORDER BY is_pinned DESC, order_key ASC, created_at ASC";

// The completion log read; its ORDER BY matches idx_completion_log_newest.
inline constexpr std::string_view kCompletionLogSql =
    "SELECT id, task_id, list_id, title, status, completed_at, estimated_minutes, actual_minutes, emotional_weight, "
    "reflection_note FROM completion_log ORDER BY julianday(completed_at) DESC, completed_at DESC LIMIT ?1";

}  // namespace orvane::db
