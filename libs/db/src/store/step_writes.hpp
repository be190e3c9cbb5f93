// Step operations that change a task's steps without a whole-task save:
// delete one, reorder, replace all. Each records the change as
// a change of the owning task. Caller's unit of work; never commits.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "capture/change_recorder.hpp"
#include "core/uow.hpp"
#include "orvane/domain/subtask.hpp"

namespace orvane::db {

// Moves the live task's updated_at, version and clock and records the change
// against `captured`; none (nothing recorded) when there is no live task.
DbResult<std::optional<std::string>> touch_task_row(UnitOfWork& uow, const base::Uuid& task_id,
                                                    std::array<EntityChange, 2> captured);
// An unknown id is no error.
DbResult<void> delete_step(UnitOfWork& uow, const base::Uuid& step_id);
// order_index = position for each listed step of the task.
DbResult<void> store_step_order(UnitOfWork& uow, const base::Uuid& task_id, std::span<const base::Uuid> step_ids);
// Exactly these steps; a missing or deleted task is the not-found error.
DbResult<void> replace_steps(UnitOfWork& uow, const base::Uuid& task_id, std::span<const domain::Subtask> steps);

}  // namespace orvane::db
