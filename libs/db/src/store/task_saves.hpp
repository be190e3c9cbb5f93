// Saving an edited task with its repeat marks kept consistent, and storing
// the merged task of an agent action's undo. Caller's unit of work; never
// commits; one thread.
#pragma once

#include <optional>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// `started_from`: the version the edit began from (the stored row when none).
DbResult<domain::Task> store_task_update(UnitOfWork& uow, const std::optional<domain::Task>& started_from,
                                         const domain::Task& edited,
                                         const std::optional<std::vector<base::Uuid>>& tag_ids = std::nullopt);
DbResult<domain::Task> restore_task_version(UnitOfWork& uow, const domain::Task& before, const domain::Task& after,
                                            const domain::Task& target,
                                            const std::optional<std::vector<base::Uuid>>& tag_ids = std::nullopt);

}  // namespace orvane::db
