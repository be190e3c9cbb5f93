/*
 * Finds the occurrence a fixed schedule is on today and carries a copy of the task over to it, and
 * decides when a share owner's mark needs replacing. The target date is settled first; whether the
 * series and the day follow it are separate questions, since a shared task may move one without
 * the other. Each move reads the position's old base before that base is set to the target.
 */
#include "repeat/occurrence.hpp"

#include <limits>

#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::db::repeat_engine {
namespace {

using domain::Task;

std::optional<CivilDate> step_date(const domain::ScheduleStep& step) {
    if (const auto* n = std::get_if<domain::ScheduleStep::Next>(&step.value)) return n->date;
    if (const auto* r = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) return r->date;
    return std::nullopt;
}

void reopen(domain::Subtask& step) {
    step.is_completed = false;
    step.completed_at.reset();
}

}  // namespace

std::optional<Task> task_on_occurrence_now(const Task& task, const SeriesPosition& position,
                                           const RepeatClock& clock, const base::Logger& log) {
    // 1. Only active tasks on a fixed schedule move.
    if (!task.recurrence_rule || task.status != domain::TaskStatus::active) return std::nullopt;
    const auto& rule = *task.recurrence_rule;
    if (!std::holds_alternative<domain::RecurrenceMode::FixedSchedule>(rule.mode.value)) return std::nullopt;
    // 2.
    if (!position.series_occurrence) return std::nullopt;

    // 3.
    const CivilDate a = *position.series_occurrence;
    const CivilDate today = local_date_in_task_zone(clock, task);
    const bool overdue = task.do_date && *task.do_date < today;
    // The hold includes its last day: a hold date of 10 June still holds on the 10th and lets go
    // on the 11th.
    const bool held = position.hold_date && today <= *position.hold_date;
    const bool shared = position.role.has_value();

    // 4. The occurrence that is on now.
    CivilDate next = a;
    // A shared series moves past a missed occurrence even when this task's own day isn't overdue;
    // an unshared one waits until its day is in the past.
    if (a < today && !held && (shared || overdue)) {
        if (auto d = step_date(domain::first_occurrence_from(rule, a, today))) {
            next = *d;
        } else if (auto last = domain::last_occurrence_before_until(rule, a)) {
            next = *last;
        }
    }
    // 5. The owner's put-off holds the series back.
    if (position.put_off && position.put_off->on < next && today <= position.put_off->until)
        next = position.put_off->on;

    // 6, 7.
    const bool series_moves =
        (!position.role || position.role == ShareRole::owner || task.series_mark.has_value()) && next != a;
    // When next is still a and already past, the day moves only if it belongs to an earlier
    // occurrence; otherwise an overdue day would be pulled to another past date.
    const bool day_moves = overdue && *task.do_date != next &&
                           (next != a || !(next < today) || (position.day_occurrence && *position.day_occurrence < next));

    // 8.
    Task copy = task;
    SeriesPosition pos = position;
    const bool deadline_moves = series_moves || (day_moves && !shared);
    if (deadline_moves) {
        move_deadline_to_occurrence(copy, next, pos.deadline_base, clock.zone);
        pos.series_occurrence = next;
        pos.deadline_base = next;
    }
    if (day_moves) {
        move_day_to_occurrence(copy, next, pos.reminder_base, clock.today, clock.zone, log);
        pos.day_occurrence = next;
        pos.reminder_base = next;
        make_day_mark(pos, copy);
    }
    if (deadline_moves) copy.series_mark = make_series_mark(pos, copy);

    // 9. The missed occurrence and the steps.
    auto& meta = copy.recurrence_metadata;
    const bool parked = task.horizon == domain::Horizon::inbox || task.horizon == domain::Horizon::later ||
                        task.horizon == domain::Horizon::someday;
    // An unshared task in inbox, later or someday rolls on without recording a miss: the count
    // stays and completed steps stay completed.
    if (series_moves && !shared && parked) {
        meta.missed_occurrence_date.reset();
    } else if (series_moves) {
        std::optional<CivilDate> missed;
        if (auto before_next = domain::add_days(next, -1)) {
            auto bounded = rule;
            // The day before next caps a copy of the rule: with next on 17 June, only occurrences
            // up to 16 June can be the missed one.
            bounded.until_date = *before_next;
            missed = domain::last_occurrence_before_until(bounded, a);
        }
        if (!missed) missed = (!shared && task.do_date) ? task.do_date : std::optional<CivilDate>(a);
        meta.missed_occurrence_date = missed;
        if (meta.roll_forward_count < std::numeric_limits<std::uint32_t>::max()) ++meta.roll_forward_count;
        for (auto& step : copy.subtasks) reopen(step);
    } else if (meta.missed_occurrence_date && a > *meta.missed_occurrence_date) {
        const auto* zone = task_zone(task, clock.zone);
        for (auto& step : copy.subtasks) {
            if (!step.is_completed || !step.completed_at) continue;
            // The series already stands past the miss, so steps completed on or before the missed
            // date belong to the old round; later ones stay completed.
            if (domain::civil_in_zone(*step.completed_at, zone).date <= *meta.missed_occurrence_date) reopen(step);
        }
    }

    // 10.
    if (copy == task) return std::nullopt;
    return copy;
}

// Without a mark, a fresh one is given when forced, when nothing holds, or once the hold ended
// before today; with no today, a hold counts as running. With a mark, force has no effect and only
// the put-off is replaced, inside its span: on 10 June until 16 June, that is the 11th to the
// 16th.
std::optional<domain::SeriesMark> owner_put_off_mark(const Task& task, std::optional<CivilDate> today, bool force) {
    const auto position = series_position(task, ShareRole::owner);
    if (!task.series_mark) {
        auto mark = make_series_mark(position, task);
        if (!mark) return std::nullopt;
        if (force || !position.hold_date || (today && *position.hold_date < *today)) return mark;
        return std::nullopt;
    }
    if (position.put_off) {
        const auto& p = *position.put_off;
        if (today && task.series_mark->put_off != p && p.on < *today && *today <= p.until) {
            auto mark = *task.series_mark;
            mark.put_off = p;
            return mark;
        }
    }
    return std::nullopt;
}

}  // namespace orvane::db::repeat_engine
