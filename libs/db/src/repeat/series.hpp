// Series marks of repeating tasks: which occurrence a task's series, day,
// deadline and reminder belong to (the mark basis, also called the series
// position), the marks made from it, the owner's put-off, and the date moves
// of a task onto another occurrence. Pure functions; any thread.
#pragma once

#include <optional>

#include "orvane/db/share/share_records.hpp"
#include "orvane/base/log.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date { class time_zone; }

namespace orvane::db::repeat_engine {

using domain::CivilDate;
using domain::CivilDateTime;

// None: the task is in no active share (or sync is off, or it is left out).
using TaskRole = std::optional<ShareRole>;

struct MarkBasis {
    std::optional<CivilDate> series_occurrence;
    std::optional<CivilDate> day_occurrence;
    std::optional<CivilDate> deadline_base;
    std::optional<CivilDate> reminder_base;
    std::optional<domain::PutOff> put_off;
    // While today is on or before it, the series is not moved.
    std::optional<CivilDate> hold_date;
    TaskRole role;
    friend bool operator==(const MarkBasis&, const MarkBasis&) = default;
};
using SeriesPosition = MarkBasis;

// The moment the sweep brings series up to: the system zone's wall clock,
// its date, and the zone itself (UTC when null).
struct RepeatClock {
    CivilDateTime local;
    CivilDate today;
    const date::time_zone* zone = nullptr;
};

// The absolute reminder: reminder_local when there is no lead.
std::optional<CivilDateTime> local_reminder_of_task(const domain::Task& task);

// d when any is absent, when a == b, or when b..c spans as many days as a..d; else a.
std::optional<CivilDate> carried_date(std::optional<CivilDate> a, std::optional<CivilDate> b,
                                      std::optional<CivilDate> c, std::optional<CivilDate> d);

SeriesPosition series_position(const domain::Task& task, TaskRole role);

std::optional<domain::SeriesMark> make_series_mark(const MarkBasis& basis, const domain::Task& task);
// Sets task.day_mark (possibly to none).
void make_day_mark(const MarkBasis& basis, domain::Task& task);
std::optional<domain::PutOff> owner_put_off(const MarkBasis& basis, std::optional<CivilDate> new_day);

// Marks of a task whose day and deadline are where its series is.
void fresh_series_fields(domain::Task& task, TaskRole role);

// The occurrence a moved day stands for.
std::optional<CivilDate> occurrence_of_moved_day(const domain::RecurrenceRule& rule, const domain::Task& stored,
                                                 const MarkBasis& position, std::optional<CivilDate> new_day);

// Today in the task's own zone; the clock's today without a (known) zone.
CivilDate local_date_in_task_zone(const RepeatClock& clock, const domain::Task& task);
// The zone of a task: its own when known, else `default_zone`.
const date::time_zone* task_zone(const domain::Task& task, const date::time_zone* default_zone);

// Moves the deadline from `base` (else the date of due_local, else of
// due_date at UTC) to `target` and reads due_local again in the task's zone.
void move_deadline_to_occurrence(domain::Task& task, CivilDate target, std::optional<CivilDate> base,
                                 const date::time_zone* default_zone);
// Moves the day (and an absolute reminder counted from `reminder_from`) to
// `target`, recomputes a relative reminder (an unreadable time of day is
// logged to `log`) and steps a today/upcoming horizon.
void move_day_to_occurrence(domain::Task& task, CivilDate target, std::optional<CivilDate> reminder_from,
                            CivilDate today, const date::time_zone* default_zone, const base::Logger& log);

}  // namespace orvane::db::repeat_engine
