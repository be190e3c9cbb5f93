// Bringing repeat series up to date: the scan for repeating tasks whose day
// has passed, the local move of one task (columns change, field clocks do
// not; rolled_fields keep the clock values), and the sweep that runs both in
// one unit of work. Caller's connection and transaction; one thread.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "store/store_entry_points.hpp"
#include "repeat/series.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db::repeat_engine {

// The task's position for this install's role in its share.
DbResult<SeriesPosition> series_position_of_task(Connection& conn, const domain::Task& task);

// The task (as its clocks stand) on the occurrence that is on now; none
// when nothing changes.
DbResult<std::optional<domain::Task>> task_on_current_occurrence(Connection& conn, const domain::Task& task,
                                                                 const RepeatClock& clock);

// Whether the sweep would move the task (read whole, as the scan reads it).
DbResult<bool> series_is_due(Connection& conn, const domain::Task& task, const RepeatClock& clock);

// The live repeating tasks the sweep would move, read whole.
DbResult<std::vector<domain::Task>> list_tasks_to_bring_up_to_date(Connection& conn, const RepeatClock& clock,
                                                                   const DbEnv& env = {});
// Their ids.
DbResult<std::vector<base::Uuid>> list_series_to_bring_up_to_date(Connection& conn, const RepeatClock& clock,
                                                                  const DbEnv& env = {});

// Moves one task inside its own savepoint; true when it moved. Never fails:
// an error is logged and undone, and the answer is false.
bool bring_series_up_to_date(Connection& conn, const base::Uuid& task_id, const RepeatClock& clock,
                             const DbEnv& env = {});

// Tasks a pass moves under one savepoint; a run in which one fails or must
// be undone is moved again one task at a time.
inline constexpr std::size_t kSweepRun = 16;

// Moves each task as read by the scan in this transaction, leaving what
// bring_series_up_to_date on each in turn leaves; gives how many moved.
// Never fails: a task that cannot move is logged and left as it was.
std::size_t bring_tasks_up_to_date(Connection& conn, std::span<const domain::Task> due, const RepeatClock& clock,
                                   const DbEnv& env = {});

// The clock of `now` in `zone` (UTC when null).
RepeatClock repeat_clock_at(domain::Timestamp now, const date::time_zone* zone);

// Scan, then (when something is due) one unit of work that moves each task;
// answers how many moved.
DbResult<std::size_t> run_repeat_sweep(const DbHandle& db, const RepeatClock& clock);

}  // namespace orvane::db::repeat_engine
