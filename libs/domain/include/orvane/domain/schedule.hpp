// Repeat schedule arithmetic on civil dates: occurrences of a rule, the next
// and first occurrences, the last one before the until date, and the
// validity test of a rule's mode. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/schedule_pattern.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// Largest number of single steps a forward search takes after fast-forwarding.
inline constexpr int MAX_SCHEDULE_STEPS = 2000;

struct ScheduleStep {
    struct Next {
        CivilDate date;
        friend bool operator==(const Next&, const Next&) = default;
    };
    // `date` is the occurrence found; `from` the date passed over on the way.
    struct Rolled {
        CivilDate from;
        CivilDate date;
        friend bool operator==(const Rolled&, const Rolled&) = default;
    };
    struct Ended {
        friend bool operator==(const Ended&, const Ended&) = default;
    };
    using Variant = std::variant<Next, Rolled, Ended>;
    Variant value;

    friend bool operator==(const ScheduleStep&, const ScheduleStep&) = default;
};

// True when the mode's values lie in their bounds (until date and text untested).
bool schedule_pattern_is_valid(const RecurrenceRule& rule);
bool recurrence_mode_is_valid(const RecurrenceMode& mode);

// What an agent is told when a rule's mode fails the validity test.
inline constexpr std::string_view kRepeatRangeHint =
    "A value is out of range: intervals from 1, weekdays 1 (Monday) to 7, months 1 to 12, days of the month 1 to "
    "31 or -1 for the last, nth 1 to 5 or -1 for the last.";

// The save rule for a task's repeat: a valid mode passes; an invalid one only
// when the stored rule has an equal mode (until date and text not compared),
// so old rules stay editable without being made worse.
bool repeat_rule_save_allowed(const RecurrenceRule& rule, const std::optional<RecurrenceRule>& stored);

// Weekday 0 counts as Monday and above 7 as Sunday; nth below 1 is the last.
std::optional<CivilDate> nth_weekday_of_month(std::int32_t year, std::uint32_t month, std::int8_t nth,
                                              std::uint8_t weekday);

// A monthly pattern's days in one month, ascending, without repeats.
std::vector<CivilDate> month_schedule_days(const SchedulePattern& pattern, std::int32_t year, std::uint32_t month);

// First date strictly after `date` on which the pattern falls, stepping from `date`.
std::optional<CivilDate> next_schedule_date(const SchedulePattern& pattern, CivilDate date);

// A date on the anchor's cadence shortly before `target`, or the anchor.
std::optional<CivilDate> fast_forward_schedule(PatternKind kind, std::uint32_t interval, CivilDate anchor,
                                               CivilDate target);

// Whether `date` is an occurrence of the series that has one on `reference`.
bool falls_on_schedule(const RecurrenceRule& rule, CivilDate date, CivilDate reference);

// `date` minus k days when that falls on the pattern's days (interval ignored).
std::optional<CivilDate> pattern_day_before(CivilDate date, const SchedulePattern& pattern, std::int64_t k);

// Latest pattern day on or before `date`, at most 31 days back; else `date`.
CivilDate latest_pattern_day(const RecurrenceRule& rule, CivilDate date);

std::optional<CivilDate> first_occurrence_on_or_after(const RecurrenceRule& rule, CivilDate anchor,
                                                      CivilDate target);
ScheduleStep first_occurrence_from(const RecurrenceRule& rule, CivilDate anchor, CivilDate target);

// The next occurrence strictly after `from`; Rolled names the first missed one.
ScheduleStep next_occurrence(const RecurrenceRule& rule, std::optional<CivilDate> base, CivilDate from);

// The last occurrence after `base` and on or before the until date.
std::optional<CivilDate> last_occurrence_before_until(const RecurrenceRule& rule, CivilDate base);

}  // namespace orvane::domain
