// What the task store's writes ask of the repeat code: a task's mark basis,
// the move onto another occurrence, the before/after snapshots of a
// completion and putting a completion's changes back. Built on the repeat
// engine's series arithmetic; runs on the caller's connection, one thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "repeat/field_changes.hpp"
#include "repeat/series.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace date {
class time_zone;
}

namespace orvane::db {

using repeat_engine::MarkBasis;

inline constexpr std::string_view kRepeatTarget = "orvane_db::repeat";

MarkBasis mark_basis_of_task(const domain::Task& task, repeat_engine::TaskRole role);
// With this install's role in the task's share.
DbResult<MarkBasis> stored_mark_basis(Connection& conn, const domain::Task& task);

// The series occurrence when a task in a share has a day behind the series
// and `date` is behind it too.
std::optional<domain::CivilDate> series_occurrence_ahead(const MarkBasis& basis, domain::CivilDate date);
// Moves the day (and, unless `keep_series`, the deadline and series mark) of
// the task onto `target`, remaking its marks.
void move_task_to_occurrence(const MarkBasis& basis, domain::Task& task, domain::CivilDate target, bool keep_series,
                             const date::time_zone* default_zone, domain::CivilDate today, const base::Logger& log);

// The task's row and its steps' rows as snapshots.
DbResult<repeat_engine::TaskSnapshot> snapshot_task_with_steps(Connection& conn, std::string_view task_id);
std::vector<Change> diff_task_snapshots(const repeat_engine::TaskSnapshot& before,
                                                            const repeat_engine::TaskSnapshot& after);
// Puts back the "was" values of a completion's record where the rows still
// hold its "is" values; a record that does not read changes nothing.
DbResult<void> restore_completion_changes(Connection& conn, std::string_view task_id, std::string_view record,
                                          const DbEnv& env = {});

}  // namespace orvane::db

namespace orvane::db {

struct Moment;

// The repeat engine's share-owner step at a moment of the computer's zone.
DbResult<void> settle_owner_series(UnitOfWork& uow, const base::Uuid& task_id, const Moment* moment,
                                   bool edited_has_day);

}  // namespace orvane::db

namespace orvane::db {

// Sets next's series and day marks for an edit from `previous`: cleared when
// the edit removed the rule (a viewer keeps them), made from next's own
// dates when the repeat mode changed, else carried from previous's basis.
DbResult<void> carry_repeat_marks(Connection& conn, const domain::Task& previous, domain::Task& next);
// The share owner's put-off mark of the live task, recomputed (and sent when
// it changed) after an owner's save; gives the stored series mark.
DbResult<std::optional<domain::SeriesMark>> owner_put_off_mark(UnitOfWork& uow, const base::Uuid& task_id);
// Stores the mark in the task's series_mark column and records the change.
DbResult<std::optional<domain::SeriesMark>> write_series_mark(UnitOfWork& uow,
                                                              const std::optional<domain::SeriesMark>& mark,
                                                              const domain::Task& stored,
                                                              repeat_engine::TaskRole role);
// Both rules repeat the same way (until date and wording aside).
bool repeats_alike(const std::optional<domain::RecurrenceRule>& a, const std::optional<domain::RecurrenceRule>& b);
// reminder_local without lead minutes, whole seconds.
std::optional<domain::CivilDateTime> absolute_reminder(const domain::Task& task);

}  // namespace orvane::db
