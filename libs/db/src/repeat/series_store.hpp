// Series marks on the database: writing a mark as a local change with its
// own rolled row and field clock (and sending it), recomputing a shared
// task's mark after a change reached it, the share owner's daily put-off
// pass, and the marks of a task being saved. Caller's connection or unit of
// work; one thread.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "repeat/series.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db::repeat_engine {

// `agreed` is the mark as the clocks stand, the one every device agrees on.
DbResult<void> write_series_mark(Connection& conn, const domain::SeriesMark& agreed, const domain::Task& task,
                                 TaskRole role, const DbEnv& env = {});
// write_series_mark, then the field queued for the other devices.
DbResult<void> write_and_send_series_mark(UnitOfWork& uow, const domain::SeriesMark& agreed, const domain::Task& task,
                                          TaskRole role);

// Change capture's hook for tasks a recorded change touched.
DbResult<void> refresh_task_series(UnitOfWork& uow, std::string_view task_id);

// Repeats in lists this install owns whose put-off needs writing today.
DbResult<std::vector<base::Uuid>> list_owned_share_repeats(Connection& conn, const RepeatClock& clock,
                                                           const DbEnv& env = {});
DbResult<void> refresh_owner_put_off(UnitOfWork& uow, const base::Uuid& task_id,
                                     const std::optional<RepeatClock>& clock, bool force);
// After the owner saved a shared repeat: the put-off its day gives now.
DbResult<void> refresh_owner_put_off_on_save(UnitOfWork& uow, const base::Uuid& task_id);

// The marks of `fresh` (about to be stored over `stored`).
DbResult<void> apply_series_fields_on_save(Connection& conn, const domain::Task& stored, domain::Task& fresh);

}  // namespace orvane::db::repeat_engine
