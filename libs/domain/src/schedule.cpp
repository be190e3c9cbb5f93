/*
 * Works out the days on which a recurrence rule falls and checks whether a rule is valid. The
 * basic step is next_schedule_date, which moves from a date to the next pattern day and gets its
 * candidates for month-based patterns from month_schedule_days. Longer searches first jump near
 * the target with fast_forward_schedule, then take single steps, so that the interval stays in
 * phase with the starting date. The functions keep no state between calls. A search that finds no
 * date reports an empty optional or ScheduleStep::Ended.
 */
#include "orvane/domain/schedule.hpp"

#include <algorithm>

namespace orvane::domain {
namespace {

using P = SchedulePattern;

// An interval of 0 counts as 1, which prevents division by zero and steps that stay in place. The
// 64-bit result leaves room for products such as 366 * i.
std::int64_t effective(std::uint32_t interval) { return interval == 0 ? 1 : interval; }

// 1 = Monday .. 7 = Sunday.
std::uint32_t weekday_number(CivilDate d) { return weekday_of(d) + 1; }

bool in_year_range(std::int64_t year) { return year >= -9999 && year <= 9999; }

// Day 1 exists in the month of any real date, so the optional is dereferenced without a check.
CivilDate first_of_month(CivilDate d) { return *new_civil_date(d.year(), static_cast<std::int32_t>(d.month()), 1); }

std::optional<CivilDate> shift(CivilDate d, std::int64_t days) { return add_days(d, days); }

// The pattern's day in a year: the first real date of (Y, M, D), (Y, M, D-1), ...
std::optional<CivilDate> yearly_day(const P::Yearly& y, std::int64_t year) {
    if (!in_year_range(year)) return std::nullopt;
    // Month and day are clamped before the search, so stored values out of range still give a day.
    // For month 2 and day 30 in 2023 the loop tries 30 and 29, then returns 28 February.
    std::int32_t m = y.month == 0 ? 1 : (y.month > 12 ? 12 : y.month);
    std::int32_t d = y.day == 0 ? 1 : (y.day > 31 ? 31 : y.day);
    for (; d >= 1; --d)
        if (auto date = new_civil_date(static_cast<std::int32_t>(year), m, d)) return date;
    return std::nullopt;
}

void sort_unique(std::vector<CivilDate>& v) {
    // Sorting comes first because std::unique removes only neighbouring duplicates.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

bool contains_date(const std::vector<CivilDate>& v, CivilDate d) {
    return std::find(v.begin(), v.end(), d) != v.end();
}

bool weekday_listed(const std::vector<std::uint8_t>& days, std::uint32_t weekday) {
    return std::find(days.begin(), days.end(), weekday) != days.end();
}

// Whether `d` lies on the pattern's days, without regard to the interval.
// `empty_week_day` answers a weekly pattern with an empty list.
bool on_pattern_days(const SchedulePattern& pattern, CivilDate d, bool empty_week_day) {
    return std::visit(
        [&](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, P::Daily>) {
                return true;
            } else if constexpr (std::is_same_v<T, P::Weekly>) {
                if (v.days_of_week.empty()) return empty_week_day;
                return weekday_listed(v.days_of_week, weekday_number(d));
            } else if constexpr (std::is_same_v<T, P::Yearly>) {
                // An empty optional never equals a date, so a year without a result counts as no
                // match.
                return yearly_day(v, d.year()) == d;
            } else {
                return contains_date(month_schedule_days(pattern, d.year(), d.month()), d);
            }
        },
        pattern.value);
}

// Steps with next_schedule_date until the date is on or after `target`.
std::optional<CivilDate> step_until(const SchedulePattern& pattern, CivilDate d, CivilDate target) {
    // A date already on or after the target is returned as it is, without a check that it lies on
    // the pattern. If the date is still before the target after MAX_SCHEDULE_STEPS steps, the
    // search gives up with an empty result.
    for (int steps = 0; d < target; ++steps) {
        if (steps == MAX_SCHEDULE_STEPS) return std::nullopt;
        auto next = next_schedule_date(pattern, d);
        if (!next) return std::nullopt;
        d = *next;
    }
    return d;
}

std::optional<CivilDate> search_from(const SchedulePattern& pattern, CivilDate anchor, CivilDate target) {
    auto d = fast_forward_schedule(pattern_kind(pattern), pattern_interval(pattern), anchor, target);
    if (!d) return std::nullopt;
    return step_until(pattern, *d, target);
}

bool after_until(const RecurrenceRule& rule, CivilDate d) { return rule.until_date && d > *rule.until_date; }

bool in_range(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
// -1 stands for the last one; 0 and the other negative numbers are refused.
bool nth_ok(std::int8_t n, std::int64_t hi) { return n == -1 || in_range(n, 1, hi); }

}  // namespace

// These limits are stricter than what the date functions below accept. Those clamp or replace odd
// values such as interval 0 or month 13, so a rule that fails here can still produce dates.
bool recurrence_mode_is_valid(const RecurrenceMode& mode) {
    if (auto* after = std::get_if<RecurrenceMode::AfterCompletion>(&mode.value))
        return in_range(after->interval_days, 1, 3650);
    const auto& pattern = std::get<RecurrenceMode::FixedSchedule>(mode.value).rule;
    return std::visit(
        [](const auto& v) -> bool {
            using T = std::decay_t<decltype(v)>;
            if (!in_range(v.interval, 1, 365)) return false;
            if constexpr (std::is_same_v<T, P::Daily>) {
                return true;
            } else if constexpr (std::is_same_v<T, P::Weekly>) {
                return !v.days_of_week.empty() &&
                       std::all_of(v.days_of_week.begin(), v.days_of_week.end(),
                                   [](auto d) { return in_range(d, 1, 7); });
            } else if constexpr (std::is_same_v<T, P::Monthly>) {
                return in_range(v.day_of_month, 1, 31);
            } else if constexpr (std::is_same_v<T, P::MonthlyNth>) {
                return nth_ok(v.nth, 5) && in_range(v.weekday, 1, 7) &&
                       std::all_of(v.also_nth.begin(), v.also_nth.end(), [](auto n) { return nth_ok(n, 5); });
            } else if constexpr (std::is_same_v<T, P::MonthlyDays>) {
                return !v.days.empty() &&
                       std::all_of(v.days.begin(), v.days.end(), [](auto d) { return nth_ok(d, 31); });
            } else if constexpr (std::is_same_v<T, P::MonthlyWorkday>) {
                return nth_ok(v.nth, 23);
            } else {
                return in_range(v.month, 1, 12) && in_range(v.day, 1, 31);
            }
        },
        pattern.value);
}

bool schedule_pattern_is_valid(const RecurrenceRule& rule) { return recurrence_mode_is_valid(rule.mode); }

bool repeat_rule_save_allowed(const RecurrenceRule& rule, const std::optional<RecurrenceRule>& stored) {
    if (recurrence_mode_is_valid(rule.mode)) return true;
    // A mode that fails the check may still be saved if it equals the stored one. This lets the
    // end date or display text of such a rule be changed while its mode stays the same.
    return stored && stored->mode == rule.mode;
}

std::optional<CivilDate> nth_weekday_of_month(std::int32_t year, std::uint32_t month, std::int8_t nth,
                                              std::uint8_t weekday) {
    if (month < 1 || month > 12) return std::nullopt;
    auto start = new_civil_date(year, static_cast<std::int32_t>(month), 1);
    if (!start) return std::nullopt;
    std::uint32_t wd = weekday == 0 ? 1 : (weekday > 7 ? 7 : weekday);
    // Finds the first day of the month with the wanted weekday. If the month starts on a Wednesday
    // (3) and Monday (1) is wanted, this is 1 + (1 + 7 - 3) % 7 = 6. Adding 7 keeps the unsigned
    // subtraction from wrapping.
    std::uint32_t first_day = 1 + (wd + 7 - weekday_number(*start)) % 7;
    std::uint32_t length = days_in_month(year, month);
    std::uint32_t last_day = first_day;
    // Tries the largest step first, so the first hit is the last such weekday. With first_day 6
    // and 30 days, 34 is too late and 27 is taken.
    for (std::uint32_t add : {28u, 21u, 14u, 7u, 0u}) {
        if (first_day + add <= length) {
            last_day = first_day + add;
            break;
        }
    }
    std::uint32_t day = last_day;
    // An nth below 1, or one the month does not reach, keeps the last such weekday. In the example
    // above, nth 5 asks for day 34 and so yields 27.
    if (nth >= 1) {
        std::uint32_t wanted = first_day + 7u * static_cast<std::uint32_t>(nth - 1);
        if (wanted <= length) day = wanted;
    }
    return new_civil_date(year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
}

// Returns the pattern days of one month in ascending order without duplicates; next_schedule_date
// relies on that order. Daily, weekly and yearly patterns give an empty list, as do a month or
// year out of range.
std::vector<CivilDate> month_schedule_days(const SchedulePattern& pattern, std::int32_t year, std::uint32_t month) {
    std::vector<CivilDate> out;
    if (!in_year_range(year) || month < 1 || month > 12) return out;
    const std::uint32_t length = days_in_month(year, month);
    auto date = [&](std::uint32_t day) {
        // Year and month were checked above, so the dereference holds as long as the day lies
        // between 1 and length.
        return *new_civil_date(year, static_cast<std::int32_t>(month), static_cast<std::int32_t>(day));
    };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, P::Monthly>) {
                out.push_back(date(v.day_of_month == 0 ? 1 : std::min<std::uint32_t>(v.day_of_month, length)));
            } else if constexpr (std::is_same_v<T, P::MonthlyNth>) {
                if (auto d = nth_weekday_of_month(year, month, v.nth, v.weekday)) out.push_back(*d);
                for (std::int8_t n : v.also_nth)
                    if (auto d = nth_weekday_of_month(year, month, n, v.weekday)) out.push_back(*d);
                sort_unique(out);
            } else if constexpr (std::is_same_v<T, P::MonthlyDays>) {
                // Days past the end of the month are cut to its last day, and values below 1 also
                // mean the last day. In a 30-day month 30, 31 and -1 all become 30, and
                // sort_unique leaves one of them.
                for (std::int8_t d : v.days)
                    out.push_back(date(d >= 1 ? std::min<std::uint32_t>(static_cast<std::uint32_t>(d), length) : length));
                sort_unique(out);
            } else if constexpr (std::is_same_v<T, P::MonthlyWorkday>) {
                std::vector<std::uint32_t> workdays;
                for (std::uint32_t d = 1; d <= length; ++d)
                    if (weekday_number(date(d)) <= 5) workdays.push_back(d);
                // Even a 28-day month has 20 days from Monday to Friday, so the list is not empty.
                // The last workday stays chosen when nth is below 1 or larger than the number of
                // workdays.
                std::uint32_t pick = workdays.back();
                if (v.nth >= 1 && static_cast<std::size_t>(v.nth) <= workdays.size())
                    pick = workdays[static_cast<std::size_t>(v.nth - 1)];
                out.push_back(date(pick));
            }
        },
        pattern.value);
    return out;
}

// The result is later than the given date. The interval counts only when the step leaves the
// current week, month or year; pattern days still ahead within it are taken first.
std::optional<CivilDate> next_schedule_date(const SchedulePattern& pattern, CivilDate date) {
    const std::int64_t i = effective(pattern_interval(pattern));
    return std::visit(
        [&](const auto& v) -> std::optional<CivilDate> {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, P::Daily>) {
                return shift(date, i);
            } else if constexpr (std::is_same_v<T, P::Weekly>) {
                std::vector<std::int64_t> days;
                // Weekday numbers outside 1 to 7 are ignored. If none remain, the pattern repeats
                // on the weekday of the given date.
                for (auto d : v.days_of_week)
                    if (d >= 1 && d <= 7) days.push_back(d);
                std::sort(days.begin(), days.end());
                if (days.empty()) return shift(date, 7 * i);
                const std::int64_t w = weekday_number(date);
                for (auto d : days)
                    if (d > w) return shift(date, d - w);
                // Goes to the first listed day of the week that lies i weeks ahead. For Monday and
                // Wednesday with interval 2, starting on a Wednesday, this is 14 + 1 - 3 = 12
                // days, which is a Monday.
                return shift(date, 7 * i + days.front() - w);
            } else if constexpr (std::is_same_v<T, P::Yearly>) {
                auto this_year = yearly_day(v, date.year());
                if (this_year && *this_year > date) return this_year;
                return yearly_day(v, static_cast<std::int64_t>(date.year()) + i);
            } else {
                for (CivilDate d : month_schedule_days(pattern, date.year(), date.month()))
                    if (d > date) return d;
                // Months are added from day 1, so the length of a month cannot disturb the sum.
                // With day 31 and interval 1, 31 January leads to 1 February and from there to the
                // last day of February.
                auto m = add_months(first_of_month(date), i);
                if (!m) return std::nullopt;
                auto days = month_schedule_days(pattern, m->year(), m->month());
                if (days.empty()) return std::nullopt;
                return days.front();
            }
        },
        pattern.value);
}

// Skips whole intervals from the anchor without passing the target, so the caller has few steps
// left to take. When the anchor is before the target, any date returned is before it too.
std::optional<CivilDate> fast_forward_schedule(PatternKind kind, std::uint32_t interval, CivilDate anchor,
                                               CivilDate target) {
    if (anchor >= target) return anchor;
    const std::int64_t i = effective(interval);
    switch (kind) {
        case PatternKind::daily:
        case PatternKind::weekly: {
            const std::int64_t period = kind == PatternKind::daily ? i : 7 * i;
            const std::int64_t n = days_between(anchor, target);
            // Using n - 1 keeps the result before the target. With a period of 3 and a target 10
            // days away, the jump is 3 * (9 / 3) = 9 days, and the next step lands on day 12.
            return shift(anchor, period * std::max<std::int64_t>(0, (n - 1) / period));
        }
        case PatternKind::yearly: {
            // The extra -1 makes the landing year earlier than the target's. From 2020 to 2027
            // with interval 2, q is 3 and the result is 31 December 2026; no later pattern day
            // remains in that year, so the next step goes to 2028.
            const std::int64_t q = (static_cast<std::int64_t>(target.year()) - anchor.year() - 1) / i;
            if (q <= 0) return anchor;
            const std::int64_t year = anchor.year() + q * i;
            if (!in_year_range(year)) return std::nullopt;
            return new_civil_date(static_cast<std::int32_t>(year), 12, 31);
        }
        default: {
            const std::int64_t months = (static_cast<std::int64_t>(target.year()) - anchor.year()) * 12 +
                                        static_cast<std::int64_t>(target.month()) - anchor.month() - 1;
            const std::int64_t q = months / i;
            if (q <= 0) return anchor;
            // Lands on the last day of the month q * i months after the anchor's, found as the day
            // before the following month begins. From January to June with interval 1, q is 4 and
            // the result is 31 May, so the next step moves on to June.
            auto next_period = add_months(first_of_month(anchor), q * i + 1);
            if (!next_period) return std::nullopt;
            return shift(*next_period, -1);
        }
    }
}

// Tells whether an earlier date belongs to the series that passes through the reference. The
// reference itself is not checked against the pattern. A weekly pattern without days matches only
// dates on the weekday of the reference.
bool falls_on_schedule(const RecurrenceRule& rule, CivilDate date, CivilDate reference) {
    const auto* fixed = std::get_if<RecurrenceMode::FixedSchedule>(&rule.mode.value);
    if (!fixed || !(date < reference)) return false;
    const SchedulePattern& pattern = fixed->rule;
    const bool same_weekday = weekday_of(date) == weekday_of(reference);
    if (!on_pattern_days(pattern, date, same_weekday)) return false;

    const std::int64_t i = effective(pattern_interval(pattern));
    const PatternKind kind = pattern_kind(pattern);
    std::int64_t periods = 0;
    if (kind == PatternKind::daily) {
        periods = days_between(date, reference);
    } else if (kind == PatternKind::weekly) {
        // Both dates are moved back to the Monday of their week, so the difference divides evenly
        // by 7. A Friday and the Monday after it are thus one week apart, although only three days
        // lie between them.
        const std::int64_t monday_date = day_number(date) - weekday_of(date);
        const std::int64_t monday_ref = day_number(reference) - weekday_of(reference);
        periods = (monday_ref - monday_date) / 7;
    } else if (kind == PatternKind::yearly) {
        periods = static_cast<std::int64_t>(reference.year()) - date.year();
    } else {
        periods = (static_cast<std::int64_t>(reference.year()) - date.year()) * 12 +
                  static_cast<std::int64_t>(reference.month()) - date.month();
    }
    // With a monthly interval of 3, January fits a reference in July (6 % 3 = 0) but not one in
    // June (5 % 3 = 2).
    return periods % i == 0;
}

std::optional<CivilDate> pattern_day_before(CivilDate date, const SchedulePattern& pattern, std::int64_t k) {
    auto d = shift(date, -k);
    if (!d) return std::nullopt;
    if (on_pattern_days(pattern, *d, true)) return d;
    return std::nullopt;
}

// Looks at the date itself and then up to 31 days back, without regard to the interval. If no
// pattern day turns up, as with a yearly day further back, the date is returned unchanged.
CivilDate latest_pattern_day(const RecurrenceRule& rule, CivilDate date) {
    const auto* fixed = std::get_if<RecurrenceMode::FixedSchedule>(&rule.mode.value);
    if (!fixed) return date;
    for (std::int64_t k = 0; k <= 31; ++k)
        if (auto d = pattern_day_before(date, fixed->rule, k)) return *d;
    return date;
}

// An anchor on or after the target is returned as it stands. until_date is not applied here,
// unlike in first_occurrence_from.
std::optional<CivilDate> first_occurrence_on_or_after(const RecurrenceRule& rule, CivilDate anchor,
                                                      CivilDate target) {
    const auto* fixed = std::get_if<RecurrenceMode::FixedSchedule>(&rule.mode.value);
    if (!fixed) return std::nullopt;
    return search_from(fixed->rule, anchor, target);
}

ScheduleStep first_occurrence_from(const RecurrenceRule& rule, CivilDate anchor, CivilDate target) {
    const auto* fixed = std::get_if<RecurrenceMode::FixedSchedule>(&rule.mode.value);
    if (!fixed || !(anchor < target)) return {ScheduleStep::Ended{}};
    auto d = search_from(fixed->rule, anchor, target);
    if (!d || after_until(rule, *d)) return {ScheduleStep::Ended{}};
    return {ScheduleStep::Rolled{anchor, *d}};
}

// The first step starts from base, or from the date in from when there is no base, so the interval
// keeps the phase of the schedule. AfterCompletion ignores base and counts its days from the date
// in from.
ScheduleStep next_occurrence(const RecurrenceRule& rule, std::optional<CivilDate> base, CivilDate from) {
    if (const auto* after = std::get_if<RecurrenceMode::AfterCompletion>(&rule.mode.value)) {
        auto d = shift(from, effective(after->interval_days));
        if (!d || after_until(rule, *d)) return {ScheduleStep::Ended{}};
        return {ScheduleStep::Next{*d}};
    }
    const SchedulePattern& pattern = std::get<RecurrenceMode::FixedSchedule>(rule.mode.value).rule;
    auto l = next_schedule_date(pattern, base.value_or(from));
    if (!l) return {ScheduleStep::Ended{}};
    if (*l > from) {
        if (after_until(rule, *l)) return {ScheduleStep::Ended{}};
        return {ScheduleStep::Next{*l}};
    }
    // The step from base did not get past from, so the search continues from that day with the day
    // after from as its target. Daily with interval 3, base on the 1st and from on the 10th gives
    // l = 4th and finds the 13th.
    auto c = shift(from, 1);
    if (!c) return {ScheduleStep::Ended{}};
    auto d = search_from(pattern, *l, *c);
    if (!d || after_until(rule, *d)) return {ScheduleStep::Ended{}};
    // A day before from was passed over, so the result is Rolled and carries that day with the new
    // one. If l equals from, nothing was skipped and the result is a plain Next.
    if (*l < from) return {ScheduleStep::Rolled{*l, *d}};
    return {ScheduleStep::Next{*d}};
}

std::optional<CivilDate> last_occurrence_before_until(const RecurrenceRule& rule, CivilDate base) {
    const auto* fixed = std::get_if<RecurrenceMode::FixedSchedule>(&rule.mode.value);
    if (!fixed || !rule.until_date) return std::nullopt;
    const SchedulePattern& pattern = fixed->rule;
    // The day after until_date serves as an exclusive bound, so an occurrence on until_date itself
    // still counts.
    auto c = shift(*rule.until_date, 1);
    if (!c) return std::nullopt;
    const std::int64_t i = effective(pattern_interval(pattern));
    const PatternKind kind = pattern_kind(pattern);
    // Months and years are taken at their longest, 31 and 366 days, so the window of two periods
    // used below is not too short for either.
    const std::int64_t period = kind == PatternKind::daily    ? i
                                : kind == PatternKind::weekly ? 7 * i
                                : kind == PatternKind::yearly ? 366 * i
                                                              : 31 * i;
    // A window start before the first supported day means there is nothing to skip.
    if (auto f = shift(*c, -2 * period); f && base < *f) {
        // Jumps to just before the window to save steps. If the jump yields nothing, base stays as
        // it was and the loop below walks the whole way.
        if (auto jumped = fast_forward_schedule(kind, pattern_interval(pattern), base, *f)) base = *jumped;
    }
    auto m = next_schedule_date(pattern, base);
    if (!m || *m >= *c) return std::nullopt;
    // Keeps the latest day before the bound; the *n <= *m test ends the loop if a step fails to
    // advance. Daily with interval 2 from 1 January until 10 January jumps to the 5th, then visits
    // the 7th and 9th, and returns the 9th because the 11th reaches the bound.
    for (;;) {
        auto n = next_schedule_date(pattern, *m);
        if (!n || *n <= *m || *n >= *c) break;
        m = n;
    }
    return m;
}

}  // namespace orvane::domain
