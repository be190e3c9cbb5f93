// A task's life after creation: completing (a repeat moves on to its next
// occurrence), reopening, letting go, deleting, undeleting, and the two undo
// helpers of the agent bridge. Caller's unit of work; never commits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace date {
class time_zone;
}

namespace orvane::db {

DbResult<void> insert_completion_entry(Connection& conn, const domain::CompletionLogEntry& entry);

struct CompletionInput {
    domain::Timestamp now;
    domain::CivilDate today;                      // in the computer's zone
    const date::time_zone* zone = nullptr;        // the computer's zone; null: UTC
    std::optional<std::int32_t> actual_minutes;
    std::optional<std::string> completed_by;
    std::optional<std::string> reflection_note;
};

// A task that is already completed comes back unchanged with no new log row.
DbResult<domain::Task> mark_task_completed(UnitOfWork& uow, const base::Uuid& task_id, const CompletionInput& in);
DbResult<domain::Task> restore_finished_task(UnitOfWork& uow, const base::Uuid& task_id, domain::CivilDate today,
                                             const date::time_zone* zone);
// A completed task moves to let go without a second log row; a task already
// let go comes back unchanged.
DbResult<domain::Task> let_go_of_task(UnitOfWork& uow, const base::Uuid& task_id,
                                      const std::optional<std::string>& reflection_note);
DbResult<void> soft_delete_task(UnitOfWork& uow, const base::Uuid& task_id);
// "No deleted task with id {id}" when it is not deleted.
DbResult<domain::Task> restore_deleted_task(UnitOfWork& uow, const base::Uuid& task_id);

}  // namespace orvane::db
