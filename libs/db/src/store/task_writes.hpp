// Writing tasks: the row insert and update (with tag links and steps), the
// step row writers, child clock stamping, creating and saving a task with
// change capture, and replacing a task's tag links. Runs inside the caller's
// unit of work (or on its connection) and never commits; one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// Now in Unix milliseconds and as an instant, from the env's clock.
std::int64_t now_millis(const DbEnv& env);
domain::Timestamp now_instant(const DbEnv& env);
// The stored instant text ("+00:00", shortest exact fraction).
std::string stored_instant_text(domain::Timestamp t);
// "Task with id {id} not found".
DbError task_not_found(const base::Uuid& id);

// Writes the row, its tag links (to existing tags only) and steps, then stamps
// the children. A blank or placeholder order key gets one after the largest
// live key.
DbResult<void> insert_task_row(Connection& conn, const domain::Task& task, const DbEnv& env = {});
DbResult<void> insert_step_row(Connection& conn, const domain::Subtask& step);
// Writes the step under its task. A step id that already belongs to another
// task's step is written under a fresh id instead of being dropped, so the
// step is kept; the id written is returned.
DbResult<base::Uuid> upsert_step_row(Connection& conn, const domain::Subtask& step);
DbResult<void> stamp_child_clocks(Connection& conn, std::string_view task_id, std::string_view clock);
// Replaces every column but id and created_at, and makes the links and steps
// match the record; step ids that had to be renewed are updated in `task`.
DbResult<void> update_task_row(Connection& conn, domain::Task& task, const DbEnv& env = {});

// Exactly these links (missing ones made now, others deleted).
DbResult<void> set_task_tags(Connection& conn, std::string_view task_id, std::span<const base::Uuid> tag_ids,
                             const DbEnv& env = {});

DbResult<domain::Task> create_task(UnitOfWork& uow, const domain::Task& task,
                                   const std::optional<std::vector<base::Uuid>>& tag_ids = std::nullopt);
DbResult<domain::Task> update_task_and_record(UnitOfWork& uow, const domain::Task& task,
                                              const std::optional<std::vector<base::Uuid>>& tag_ids = std::nullopt);

}  // namespace orvane::db
