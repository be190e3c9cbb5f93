// Small builders for the repeat engine tests: dates, times, rules, tasks.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db::repeat_engine::testing {

// The result is dereferenced unchecked, so the arguments have to form a real date; the same goes
// for the times below.
inline domain::CivilDate D(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
inline domain::CivilDateTime DT(int y, int m, int d, int h, int mi, int s = 0, int ns = 0) {
    return {D(y, m, d), *domain::new_civil_time_nano(h, mi, s, ns)};
}
// Reads the date and time at offset 0, so the figures given are the UTC ones.
inline domain::Timestamp UTC(int y, int m, int d, int h, int mi, int s = 0) {
    return *domain::timestamp_from_civil(DT(y, m, d, h, mi, s), 0);
}

inline domain::RecurrenceRule fixed(domain::SchedulePattern::Variant p, std::optional<domain::CivilDate> until = {}) {
    return domain::RecurrenceRule{domain::RecurrenceMode{domain::FixedScheduleMode{domain::SchedulePattern{std::move(p)}}},
                                  until, ""};
}
// Weekdays count from 1 for Monday: the tests pair weekly(1) with 3 March 2025, a Monday.
inline domain::RecurrenceRule weekly(std::uint8_t weekday, std::uint32_t interval = 1) {
    return fixed(domain::PatternWeekly{interval, {weekday}});
}
inline domain::RecurrenceRule daily(std::uint32_t interval = 1) { return fixed(domain::PatternDaily{interval}); }
// Such a rule has no calendar dates of its own, so a late task is not moved by it.
inline domain::RecurrenceRule after_completion(std::uint32_t days) {
    return domain::RecurrenceRule{domain::RecurrenceMode{domain::AfterCompletionMode{days}}, std::nullopt, ""};
}

// No marks, deadline, reminder or steps are set; a test adds what it needs.
inline domain::Task repeating(domain::RecurrenceRule rule, domain::CivilDate day,
                              domain::Horizon horizon = domain::Horizon::today) {
    domain::Task t;
    t.title = "water the plants";
    t.recurrence_rule = std::move(rule);
    t.do_date = day;
    t.horizon = horizon;
    return t;
}

// Fixed ids for the sweep's seeded tasks and their steps.
inline std::string task_id(int i) {
    // Twelve padded digits make a 36-character id, which fits with its terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "10000000-0000-4000-8000-%012d", i);
    return buf;
}
// s has to be a single digit, or the first group grows past eight characters and is no longer a
// valid id.
inline std::string step_id(int i, int s) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "2000000%d-0000-4000-8000-%012d", s, i);
    return buf;
}

}  // namespace orvane::db::repeat_engine::testing
