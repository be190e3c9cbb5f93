// Small reads beside whole tasks: open-task counts and titles per list, a
// task's list and lock state, and the completion-log row mapper. Caller's
// connection; one thread at a time per connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

// Open: live, unlocked, status none of completed, let_go, archived. A NULL or
// unreadable list id counts under the Inbox.
DbResult<std::unordered_map<base::Uuid, std::uint32_t>> count_open_tasks_by_list(Connection& conn);
// Oldest first, ties by id.
DbResult<std::vector<std::pair<base::Uuid, std::string>>> list_open_task_titles(Connection& conn,
                                                                                const base::Uuid& list_id);

inline constexpr std::string_view COMPLETION_LOG_COLUMNS =
    "id, task_id, list_id, title, status, completed_at, estimated_minutes, actual_minutes, emotional_weight, "
    "reflection_note";
// One row that selected COMPLETION_LOG_COLUMNS; no lenient fields but status and weight.
DbResult<domain::CompletionLogEntry> read_completion_log_row(const Statement& st);

}  // namespace orvane::db
