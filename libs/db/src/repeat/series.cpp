/*
 * Works out which occurrence of a repeat rule a task's day, deadline and reminder stand for, and
 * shifts them to another one. series_position reads a task and its marks into a basis;
 * make_series_mark and make_day_mark turn a basis back into marks. A mark stores the values it was
 * made for, and the parts that depend on them are believed only while the task still has those
 * values. The mark makers read the task's present dates, so the dates have to be final before they
 * run. The moves shift by whole days and then read the floating local times again in the task's
 * zone.
 */
#include "repeat/series.hpp"

#include "orvane/base/clock_zone.hpp"
#include "repeat/reminders.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::db::repeat_engine {
namespace {

using domain::Task;

// Marks keep whole seconds: 09:30:15.25 becomes 09:30:15. If the rebuilt time is refused, the
// value stays as it was.
CivilDateTime without_fraction(CivilDateTime dt) {
    auto t = domain::new_civil_time(dt.time.hour(), dt.time.minute(), dt.time.second());
    if (t) dt.time = *t;
    return dt;
}

bool in_share(const TaskRole& role) { return role.has_value(); }

bool is_after_completion(const domain::RecurrenceRule& rule) {
    return std::holds_alternative<domain::RecurrenceMode::AfterCompletion>(rule.mode.value);
}

std::optional<CivilDate> shifted(CivilDate d, std::int64_t days) { return domain::add_days(d, days); }

}  // namespace

// A lead makes the reminder relative to the day, so reminder_local then does not count as an
// absolute one.
std::optional<CivilDateTime> local_reminder_of_task(const Task& task) {
    if (task.reminder_local && !task.reminder_lead_minutes) return task.reminder_local;
    return std::nullopt;
}

std::optional<CivilDate> carried_date(std::optional<CivilDate> a, std::optional<CivilDate> b,
                                      std::optional<CivilDate> c, std::optional<CivilDate> d) {
    // With a = 1 May, b = 3 May and c = 10 May, b to c is 7 days. A d of 8 May is also 7 days from
    // a and is kept; a d of 9 May is not, so a is returned.
    if (!a || !b || !c || !d) return d;
    if (*a == *b || domain::days_between(*b, *c) == domain::days_between(*a, *d)) return d;
    return a;
}

SeriesPosition series_position(const Task& task, TaskRole role) {
    SeriesPosition p;
    p.role = role;
    if (!task.recurrence_rule) {
        p.series_occurrence = p.day_occurrence = p.deadline_base = p.reminder_base = task.do_date;
        return p;
    }
    const auto& rule = *task.recurrence_rule;

    // 1. The marked day.
    std::optional<CivilDate> marked_day = task.do_date;
    bool day_from_mark = false;
    // The day mark speaks for the day only while do_date is the day it was made for; once the day
    // is moved, do_date stands for itself until step 6 looks at the schedule.
    if (task.do_date && task.day_mark && task.day_mark->day == *task.do_date) {
        marked_day = task.day_mark->on;
        day_from_mark = true;
    }
    // 2. The reminder's occurrence.
    const auto absolute = local_reminder_of_task(task);
    p.reminder_base = task.do_date;
    // The mark's reminder base holds if its reminder equals the present absolute one, or if both
    // are absent. Otherwise the reminder counts from do_date.
    if (task.day_mark) {
        if ((absolute && task.day_mark->reminder == absolute) || (!absolute && !task.day_mark->reminder))
            p.reminder_base = task.day_mark->reminder_from;
    }

    // 3. Outside a share.
    if (!in_share(role)) {
        p.series_occurrence = p.day_occurrence = marked_day;
        p.deadline_base = task.do_date;
        if (task.series_mark) {
            const auto& m = *task.series_mark;
            // The same test for the deadline: the mark's base is used when the deadline is
            // unchanged or both are absent, and do_date otherwise.
            if ((m.due && task.due_local && *m.due == *task.due_local) || (!m.due && !task.due_local))
                p.deadline_base = m.due_from;
        }
        return p;
    }

    std::optional<domain::PutOff> put_off_so_far;
    if (!task.series_mark) {
        // 4. In a share without a series mark.
        if (task.due_local && !task.do_date) {
            const auto due_day = task.due_local->date;
            // With only a deadline to go by, the rule supplies the occurrence. For a pattern day
            // of 5 May and a deadline on 7 May, the series stands at the 5th and is held until the
            // 7th. The day's occurrence stays empty, as there is no day.
            const auto pattern_day = domain::latest_pattern_day(rule, due_day);
            p.series_occurrence = p.deadline_base = pattern_day;
            if (pattern_day < due_day) p.hold_date = due_day;
            return p;
        }
        p.series_occurrence = marked_day;
        p.deadline_base = task.do_date;
    } else {
        // 5. In a share with a series mark: follow a deadline moved with it.
        const auto& m = *task.series_mark;
        // Days the deadline has moved since the mark, taken over only if the series can land
        // there. Take a weekly rule marked on 5 May with its deadline on 7 May: a deadline now on
        // 14 May gives s = 7 and the series follows to 12 May. A deadline on 15 May would give 13
        // May, which is no occurrence, so the shift stays 0.
        std::int64_t shift = 0;
        if (m.due && task.due_local) {
            const auto s = domain::days_between(m.due->date, task.due_local->date);
            const auto moved = shifted(m.on, s);
            bool stands = false;
            if (moved) {
                if (is_after_completion(rule)) {
                    // A rule counted from completion has no fixed pattern to test against, so any
                    // move to a later date is followed and an earlier one is not.
                    stands = s > 0;
                } else if (s > 0) {
                    stands = domain::first_occurrence_on_or_after(rule, m.on, *moved) == moved;
                } else {
                    stands = domain::falls_on_schedule(rule, *moved, m.on);
                }
            }
            if (stands) shift = s;
        }
        // Series and deadline base shift together, which keeps their distance; a date that can't
        // be formed falls back to the mark's own.
        p.series_occurrence = shifted(m.on, shift).value_or(m.on);
        p.deadline_base = shifted(m.due_from, shift).value_or(m.due_from);
        put_off_so_far = m.put_off;
    }

    // 6. The day's occurrence.
    if (day_from_mark) {
        // The order matters: a valid mark wins over the schedule. Without one, a day on the
        // schedule stands for itself, and a day off it stands for the series' occurrence, as with
        // a day of 7 May in a series at 5 May.
        p.day_occurrence = marked_day;
    } else if (!task.do_date) {
        p.day_occurrence.reset();
    } else if (p.series_occurrence && domain::falls_on_schedule(rule, *task.do_date, *p.series_occurrence)) {
        p.day_occurrence = task.do_date;
    } else {
        p.day_occurrence = p.series_occurrence ? p.series_occurrence : task.do_date;
    }

    // 7. The owner's new put-off.
    if (role == ShareRole::owner && p.day_occurrence && task.do_date && *p.day_occurrence < *task.do_date &&
        (!p.series_occurrence || *p.series_occurrence <= *p.day_occurrence)) {
        // An occurrence of 5 May done on 7 May gives a put-off from the 5th until the 7th. It
        // replaces the one in the mark when either of its ends is later.
        const domain::PutOff fresh{*p.day_occurrence, *task.do_date};
        if (!put_off_so_far || fresh.on > put_off_so_far->on || fresh.until > put_off_so_far->until)
            put_off_so_far = fresh;
    }
    // 8. Only a put-off still ahead of the series counts.
    if (put_off_so_far && put_off_so_far->on < put_off_so_far->until && p.series_occurrence &&
        *p.series_occurrence <= put_off_so_far->on)
        p.put_off = put_off_so_far;
    return p;
}

std::optional<domain::SeriesMark> make_series_mark(const MarkBasis& basis, const Task& task) {
    std::optional<CivilDateTime> due;
    if (task.due_local) due = without_fraction(*task.due_local);
    if (!basis.series_occurrence || !task.recurrence_rule) return std::nullopt;
    const CivilDate on = *basis.series_occurrence;
    CivilDate due_from = task.due_local ? basis.deadline_base.value_or(on) : on;
    std::optional<domain::PutOff> put_off;
    if (in_share(basis.role)) {
        // A put-off of an occurrence the series has already passed is dropped, as is one that does
        // not reach a later day.
        if (basis.put_off && basis.put_off->on >= on && basis.put_off->on < basis.put_off->until)
            put_off = basis.put_off;
    } else if (!task.due_local || (task.do_date && *task.do_date == due_from)) {
        // Outside a share the mark is needed only for a deadline whose base is not do_date;
        // without a mark series_position takes do_date as the base anyway.
        return std::nullopt;
    }
    return domain::SeriesMark{on, due, due_from, put_off};
}

void make_day_mark(const MarkBasis& basis, Task& task) {
    std::optional<CivilDateTime> reminder;
    if (auto abs = local_reminder_of_task(task)) reminder = without_fraction(*abs);
    if (!task.do_date || !basis.day_occurrence || !task.recurrence_rule) {
        task.day_mark.reset();
        return;
    }
    const CivilDate day = *task.do_date;
    // Only an absolute reminder can count from another day; in the other cases the day itself is
    // recorded.
    const CivilDate reminder_from = (basis.reminder_base && reminder) ? *basis.reminder_base : day;
    // Outside a share a mark that says only what do_date already says is left out. In a share it
    // is kept, since series_position would otherwise work the day out from the schedule.
    if (!in_share(basis.role) && *basis.day_occurrence == day && reminder_from == day) {
        task.day_mark.reset();
        return;
    }
    task.day_mark = domain::DayMark{day, *basis.day_occurrence, reminder, reminder_from};
}

// Applies the conditions of step 7 in series_position to a day about to be set: the role is owner,
// the new day is later than the occurrence, and the series has not gone past that occurrence.
std::optional<domain::PutOff> owner_put_off(const MarkBasis& basis, std::optional<CivilDate> new_day) {
    if (basis.role != ShareRole::owner || !basis.day_occurrence || !new_day) return std::nullopt;
    if (!(*basis.day_occurrence < *new_day)) return std::nullopt;
    if (basis.series_occurrence && *basis.series_occurrence > *basis.day_occurrence) return std::nullopt;
    return domain::PutOff{*basis.day_occurrence, *new_day};
}

void fresh_series_fields(Task& task, TaskRole role) {
    MarkBasis b;
    b.role = role;
    b.series_occurrence = task.do_date;
    // A task with only a deadline starts its series on the deadline's date; the day and reminder
    // bases stay empty then, so no day mark is made.
    if (!b.series_occurrence && task.due_local) b.series_occurrence = task.due_local->date;
    b.deadline_base = b.series_occurrence;
    b.day_occurrence = b.reminder_base = task.do_date;
    task.series_mark = make_series_mark(b, task);
    make_day_mark(b, task);
}

std::optional<CivilDate> occurrence_of_moved_day(const domain::RecurrenceRule& rule, const Task& stored,
                                                 const MarkBasis& position, std::optional<CivilDate> new_day) {
    if (!position.series_occurrence && !position.day_occurrence) return new_day;
    const CivilDate q = position.day_occurrence ? *position.day_occurrence : *position.series_occurrence;
    if (!new_day) return q;
    const auto& missed = stored.recurrence_metadata.missed_occurrence_date;
    // Tested before the schedule: with 5 May missed and the present occurrence on 12 May, a move
    // to 7 May stands for the missed 5th, even if the 7th is on the schedule too.
    if (missed && *missed < *new_day && *new_day < q) return missed;
    if (domain::falls_on_schedule(rule, *new_day, q)) return new_day;
    return q;
}

const date::time_zone* task_zone(const Task& task, const date::time_zone* default_zone) {
    if (task.time_zone) {
        if (const auto* z = base::find_time_zone(*task.time_zone)) return z;
    }
    return default_zone;
}

CivilDate local_date_in_task_zone(const RepeatClock& clock, const Task& task) {
    if (!task.time_zone) return clock.today;
    const auto* zone = base::find_time_zone(*task.time_zone);
    if (zone == nullptr) return clock.today;
    // The wall clock is turned into an instant first, because the date can differ between zones:
    // 23:30 on 5 May in UTC is already 6 May in Tokyo.
    const auto moment = resolve_in_zone(clock.local, clock.zone);
    if (!moment) return clock.today;
    return domain::civil_in_zone(*moment, zone).date;
}

namespace {

// Reads a floating time again in the task's zone; none for an unknown zone id.
std::optional<domain::Timestamp> instant_in_task_zone(const Task& task, CivilDateTime local,
                                                      const date::time_zone* default_zone) {
    const date::time_zone* zone = default_zone;
    if (task.time_zone) {
        // Unlike task_zone, an unknown id does not fall back to the default zone; the callers then
        // keep the timestamp they have.
        zone = base::find_time_zone(*task.time_zone);
        if (zone == nullptr) return std::nullopt;
    }
    return resolve_in_zone(local, zone);
}

void move_timestamp_days(std::optional<domain::Timestamp>& ts, std::int64_t days) {
    if (!ts) return;
    // A day is taken as 86,400 seconds, so across a clock change the wall time drifts by the size
    // of that change. Callers correct this afterwards from the local time, where there is one. A
    // result out of range leaves the timestamp as it was.
    if (auto moved = domain::add_seconds(*ts, days * 86'400)) ts = moved;
}

void move_local_days(std::optional<CivilDateTime>& dt, std::int64_t days) {
    if (!dt) return;
    if (auto d = domain::add_days(dt->date, days)) dt->date = *d;
}

}  // namespace

void move_deadline_to_occurrence(Task& task, CivilDate target, std::optional<CivilDate> base,
                                 const date::time_zone* default_zone) {
    if (!task.due_date && !task.due_local) return;
    // due_date can be read here because the check above ensures it is set when due_local is not.
    if (!base) base = task.due_local ? task.due_local->date : domain::civil_utc(*task.due_date).date;
    const auto days = domain::days_between(*base, target);
    if (days == 0) return;
    move_timestamp_days(task.due_date, days);
    move_local_days(task.due_local, days);
    // Has to follow the shift of due_local: the instant is read from the moved local time and
    // replaces the one shifted by plain seconds.
    if (task.due_local) {
        if (auto at = instant_in_task_zone(task, *task.due_local, default_zone)) task.due_date = at;
    }
}

void move_day_to_occurrence(Task& task, CivilDate target, std::optional<CivilDate> reminder_from, CivilDate today,
                            const date::time_zone* default_zone, const base::Logger& log) {
    // A reminder with a lead is not shifted here; derive works it out from the new day further
    // down. Shifting it as well would be wasted work.
    if (!task.reminder_lead_minutes && reminder_from) {
        const auto days = domain::days_between(*reminder_from, target);
        if (days != 0) {
            move_timestamp_days(task.reminder_at, days);
            move_local_days(task.reminder_local, days);
        }
        // Runs even for a shift of 0 days, so reminder_at agrees with reminder_local in the task's
        // zone.
        if (task.reminder_local) {
            if (auto at = instant_in_task_zone(task, *task.reminder_local, default_zone)) task.reminder_at = at;
        }
    }
    // Set before derive, which needs the new day for a relative reminder.
    task.do_date = target;
    reminders::derive(task, StoreZoneResolver(default_zone), log);
    // Other horizons are left as they are. With today on 5 May, a target of 7 May gives upcoming,
    // while 5 May or an earlier day gives today.
    if (task.horizon == domain::Horizon::today || task.horizon == domain::Horizon::upcoming)
        task.horizon = today < target ? domain::Horizon::upcoming : domain::Horizon::today;
}

}  // namespace orvane::db::repeat_engine
