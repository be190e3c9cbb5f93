// Task views for the page (tag names joined, locked tasks that were not
// revealed in this run redacted) and the task lookups the commands run
// before they change or send a task. Blocking: call inside offload.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::tasks {

// One tag read for the whole list; a failed read leaves tag_names empty.
std::vector<domain::TaskView> build_task_views(const db::Database& db, const TaskContext& ctx,
                                               std::vector<domain::Task> tasks);
domain::TaskView build_task_view(const db::Database& db, const TaskContext& ctx, domain::Task task);

// "TASK_LOCKED" for a live locked task not revealed in this run; a missing
// task passes; a failed read gives its text.
ipc::Outcome<void> ensure_task_not_hidden(const db::Database& db, const TaskContext& ctx,
                                                const base::Uuid& task_id);
// Before a task's texts go to a language model: "TASK_LOCKED" for a locked
// task, revealed or not, and for a task that cannot be read, since its lock
// is then unknown. No id, or one that is no UUID, passes.
ipc::Outcome<void> ensure_task_unlocked_for_ai(const db::Database& db, std::optional<std::string_view> task_id);

// A database failure, answered with its user text.
ipc::Failure db_failure(const db::DbError& e);
// "NOT_FOUND" for the not-found kind, else the user text.
ipc::Failure db_failure_or_not_found(const db::DbError& e);

}  // namespace orvane::commands::tasks
