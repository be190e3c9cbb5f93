// Fresh-start sweeps: moving overdue Today and Upcoming tasks to Later with
// an undo snapshot, reverting a sweep for the tasks nobody touched since,
// and deleting a task's sync conflicts. The sweep and revert each run as one
// unit of work of their own on the given connection.
#pragma once

#include <cstdint>
#include <string_view>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "json/json_columns.hpp"
#include "core/uow.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

inline constexpr std::string_view kSweepRepoTarget = "orvane_db::repositories::sweep_repo";

DbResult<FreshStartSnapshot> run_fresh_start_sweep(Connection& conn, const UowContext& ctx, domain::CivilDate today,
                                                   domain::Timestamp now);
DbResult<std::uint32_t> revert_fresh_start_sweep(Connection& conn, const UowContext& ctx, const base::Uuid& sweep_id);
// Resolved or not; gives the number of rows deleted.
DbResult<std::int64_t> clear_task_conflicts(Connection& conn, std::string_view task_id);

}  // namespace orvane::db
