/*
 * Checks the recurrence arithmetic by comparing readable text. `D` turns a literal into a date,
 * `fixed` and `after` wrap a pattern or a day count into a rule, and `S` renders the result of the
 * call under test, with "none" for a missing date and "ended" for a finished series. The tests
 * climb from single steps through jumps and next occurrences to the validity rules, which are
 * stricter than the stepping code. They share no state.
 */
#include "orvane/domain/schedule.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace orvane::domain;
using P = SchedulePattern;

namespace {

// Fields that do not parse stay 0 and `value()` is called unchecked, so the literal must be a real
// calendar date.
CivilDate D(const char* text) {
    int y = 0, m = 0, d = 0;
    std::sscanf(text, "%d-%d-%d", &y, &m, &d);
    return new_civil_date(y, m, d).value();
}

std::string S(const std::optional<CivilDate>& d) {
    if (!d) return "none";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", d->year(), d->month(), d->day());
    return buf;
}

// A rolled step prints the date it rolled from and then the date it landed on. Anything but `Next`
// and `Rolled` prints "ended".
std::string S(const ScheduleStep& step) {
    if (auto* n = std::get_if<ScheduleStep::Next>(&step.value)) return "next " + S(n->date);
    if (auto* r = std::get_if<ScheduleStep::Rolled>(&step.value)) return "rolled " + S(r->from) + " " + S(r->date);
    return "ended";
}

RecurrenceRule fixed(P::Variant p, std::optional<CivilDate> until = std::nullopt) {
    return RecurrenceRule{RecurrenceMode{RecurrenceMode::FixedSchedule{SchedulePattern{std::move(p)}}}, until, "x"};
}
RecurrenceRule after(std::uint32_t days, std::optional<CivilDate> until = std::nullopt) {
    return RecurrenceRule{RecurrenceMode{RecurrenceMode::AfterCompletion{days}}, until, "x"};
}

// Feeds each result back in as the next start, so a clamped date becomes input. This shows that
// the pattern's own day survives: 2024-02-29 under `Monthly{1, 31}` must lead to 2024-03-31, not
// 2024-03-29. The loop stops after the first missing date, which is still printed as "none".
std::string steps(const SchedulePattern& p, const char* from, int n) {
    std::string out;
    std::optional<CivilDate> d = D(from);
    for (int k = 0; k < n && d; ++k) {
        d = next_schedule_date(p, *d);
        out += (k ? " " : "") + S(d);
    }
    return out;
}

TEST(ScheduleNext, MonthEndAndLeapDayClampPerPeriod) {
    EXPECT_EQ(steps({P::Monthly{1, 31}}, "2024-01-31", 3), "2024-02-29 2024-03-31 2024-04-30");
    EXPECT_EQ(steps({P::Yearly{1, 2, 29}}, "2024-02-29", 4), "2025-02-28 2026-02-28 2027-02-28 2028-02-29");
    EXPECT_EQ(steps({P::MonthlyDays{1, {31}}}, "2023-01-31", 2), "2023-02-28 2023-03-31");
}

// Interval 2 skips the week in between but not the rest of the current one: Wednesday 2024-01-03
// leads to Monday the 15th, and that to Wednesday the 17th. A weekday list that is empty, or holds
// just out-of-range numbers like {0, 9}, steps by whole weeks from the start date.
TEST(ScheduleNext, SinglePatternSteps) {
    struct Case { P::Variant pattern; const char* from; const char* want; };
    // Out-of-range numbers are pulled into range instead of failing: interval 0 acts as 1, and
    // month 13 with day 40 as December 31. June 1, 2024 is a Saturday, so the first workday is
    // Monday the 3rd. An empty day list or a step past the year 9999 gives no date.
    const Case cases[] = {
        {P::Weekly{2, {1, 3}}, "2024-01-03", "2024-01-15"},
        {P::Weekly{2, {1, 3}}, "2024-01-15", "2024-01-17"},
        {P::Weekly{1, {}}, "2024-01-04", "2024-01-11"},
        {P::Weekly{1, {0, 9}}, "2024-01-04", "2024-01-11"},
        {P::Weekly{1, {5, 3, 3}}, "2024-01-01", "2024-01-03"},
        {P::Daily{0}, "2024-02-28", "2024-02-29"},
        {P::Daily{3}, "2024-12-30", "2025-01-02"},
        {P::Yearly{1, 0, 0}, "2024-05-05", "2025-01-01"},
        {P::Yearly{1, 13, 40}, "2024-05-05", "2024-12-31"},
        {P::Yearly{1, 4, 31}, "2024-01-01", "2024-04-30"},
        {P::Monthly{1, 0}, "2024-05-05", "2024-06-01"},
        {P::Monthly{3, 15}, "2024-05-20", "2024-08-15"},
        {P::MonthlyDays{1, {}}, "2024-05-05", "none"},
        {P::MonthlyNth{1, 2, 2, {-1}}, "2024-04-10", "2024-04-30"},
        {P::MonthlyWorkday{1, 1}, "2024-05-31", "2024-06-03"},
        {P::Daily{1}, "9999-12-31", "none"},
        {P::Yearly{1, 1, 1}, "9999-06-01", "none"},
        {P::Monthly{1, 1}, "9999-12-15", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(next_schedule_date({c.pattern}, D(c.from))), c.want) << c.from;
}

// An nth beyond the last matching weekday falls back to that last one, and weekday numbers outside
// 1 to 7 move to the nearer end. Month 13 or year 10000 gives no date.
TEST(ScheduleMonthDays, NthWeekdayWorkdayAndDayLists) {
    EXPECT_EQ(S(nth_weekday_of_month(2024, 2, 5, 1)), "2024-02-26");   // four Mondays
    EXPECT_EQ(S(nth_weekday_of_month(2024, 2, -1, 1)), "2024-02-26");
    EXPECT_EQ(S(nth_weekday_of_month(2024, 2, 1, 0)), "2024-02-05");   // 0 is Monday
    EXPECT_EQ(S(nth_weekday_of_month(2024, 2, 1, 9)), "2024-02-04");   // above 7 is Sunday
    EXPECT_EQ(S(nth_weekday_of_month(2024, 4, 5, 2)), "2024-04-30");   // a fifth Tuesday exists
    EXPECT_EQ(S(nth_weekday_of_month(2024, 13, 1, 1)), "none");
    EXPECT_EQ(S(nth_weekday_of_month(10000, 1, 1, 1)), "none");

    auto days = [](P::Variant p, int y, unsigned m) {
        std::string out;
        for (auto d : month_schedule_days({std::move(p)}, y, m)) out += (out.empty() ? "" : " ") + S(d);
        return out;
    };
    // In April both -1 and 31 mean the 30th and 15 is listed twice, so four entries shrink to two
    // sorted dates.
    EXPECT_EQ(days(P::MonthlyDays{1, {-1, 15, 15, 31}}, 2024, 4), "2024-04-15 2024-04-30");
    // Here 0 selects the last day of the month, whereas `Monthly{1, 0}` in the table above lands
    // on the 1st.
    EXPECT_EQ(days(P::MonthlyDays{1, {0}}, 2023, 2), "2023-02-28");
    EXPECT_EQ(days(P::MonthlyNth{1, 2, 2, {-1}}, 2024, 2), "2024-02-13 2024-02-27");
    EXPECT_EQ(days(P::MonthlyNth{1, 4, 2, {-1}}, 2024, 2), "2024-02-27");
    // June 2024 has 20 weekdays, so workday 23 is cut back to the last one, Friday the 28th.
    EXPECT_EQ(days(P::MonthlyWorkday{1, 23}, 2024, 6), "2024-06-28");
    EXPECT_EQ(days(P::MonthlyWorkday{1, 1}, 2024, 6), "2024-06-03");
    EXPECT_EQ(days(P::MonthlyWorkday{1, -1}, 2024, 3), "2024-03-29");
    EXPECT_EQ(days(P::MonthlyWorkday{1, 0}, 2024, 8), "2024-08-30");
    EXPECT_EQ(days(P::Monthly{1, 31}, 2024, 0), "");
    EXPECT_EQ(days(P::Daily{1}, 2024, 3), "");
}

// The jump moves by whole intervals and stops short of the target, leaving the last step to the
// pattern. Every third day from 2024-01-01 gives the 7th for a target of the 10th, although the
// 10th is an occurrence; `first_occurrence_on_or_after` then steps onto it.
TEST(ScheduleFastForward, JumpsWholePeriods) {
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::monthly, 2, D("2024-01-31"), D("2024-06-10"))), "2024-05-31");
    EXPECT_EQ(S(first_occurrence_on_or_after(fixed(P::Monthly{2, 31}), D("2024-01-31"), D("2024-06-10"))),
              "2024-07-31");
    EXPECT_EQ(S(first_occurrence_on_or_after(fixed(P::Monthly{1, 31}), D("2024-01-31"), D("2024-06-10"))),
              "2024-06-30");
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::daily, 3, D("2024-01-01"), D("2024-01-10"))), "2024-01-07");
    EXPECT_EQ(S(first_occurrence_on_or_after(fixed(P::Daily{3}), D("2024-01-01"), D("2024-01-10"))), "2024-01-10");
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::weekly, 1, D("2024-01-01"), D("2024-03-01"))), "2024-02-26");
    // A yearly jump ends on December 31, so the next step can still reach any day of 2024. If no
    // whole year can be skipped, as in the check below, the start comes back unchanged.
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::yearly, 1, D("2020-02-29"), D("2024-06-01"))), "2023-12-31");
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::yearly, 1, D("2024-02-29"), D("2025-01-01"))), "2024-02-29");
    EXPECT_EQ(S(fast_forward_schedule(PatternKind::monthly, 1, D("2024-05-10"), D("2024-03-01"))), "2024-05-10");
    // Far targets stay within the step limit thanks to the jump.
    EXPECT_EQ(S(first_occurrence_on_or_after(fixed(P::Daily{1}), D("1000-01-01"), D("9000-01-01"))), "9000-01-01");
}

TEST(ScheduleFirst, AnchorRulesAndEnded) {
    // An anchor on or after the target is itself the first occurrence, even off the pattern:
    // 2024-01-10 is a Wednesday, but the rule names Monday.
    EXPECT_EQ(S(first_occurrence_on_or_after(fixed(P::Weekly{1, {1}}), D("2024-01-10"), D("2024-01-05"))),
              "2024-01-10");
    EXPECT_EQ(S(first_occurrence_on_or_after(after(3), D("2024-01-01"), D("2024-01-05"))), "none");
    EXPECT_EQ(S(first_occurrence_from(fixed(P::Daily{1}), D("2024-01-05"), D("2024-01-05"))), "ended");
    EXPECT_EQ(S(first_occurrence_from(fixed(P::Daily{2}), D("2024-01-01"), D("2024-01-06"))),
              "rolled 2024-01-01 2024-01-07");
    EXPECT_EQ(S(first_occurrence_from(fixed(P::Daily{2}, D("2024-01-06")), D("2024-01-01"), D("2024-01-06"))),
              "ended");
    EXPECT_EQ(S(first_occurrence_from(after(2), D("2024-01-01"), D("2024-01-06"))), "ended");
}

// The first step is taken from the base. If it lands before `from`, the series rolls to the first
// date after `from` and reports both: base January 1 with `from` January 5 gives January 2 as
// missed and January 6 as new. From base January 4 the step hits `from` itself, which is passed
// over without counting as missed.
TEST(ScheduleNextOccurrence, NextRolledAndEnded) {
    struct Case { RecurrenceRule rule; std::optional<CivilDate> base; const char* from; const char* want; };
    // The until date is inclusive. Completion-based rules ignore the base and count from `from`,
    // taking 0 days as 1; a count that leaves the calendar ends the series instead of wrapping.
    const Case cases[] = {
        {fixed(P::Daily{1}), D("2024-01-01"), "2024-01-05", "rolled 2024-01-02 2024-01-06"},
        {fixed(P::Daily{1}), D("2024-01-04"), "2024-01-05", "next 2024-01-06"},
        {fixed(P::Daily{1}, D("2024-01-05")), D("2024-01-01"), "2024-01-05", "ended"},
        {fixed(P::Daily{1}, D("2024-01-06")), D("2024-01-01"), "2024-01-05", "rolled 2024-01-02 2024-01-06"},
        {fixed(P::Daily{1}), D("2024-02-01"), "2024-01-05", "next 2024-02-02"},
        {fixed(P::Daily{1}), std::nullopt, "2024-01-05", "next 2024-01-06"},
        {fixed(P::Weekly{2, {1}}), D("2024-01-01"), "2024-02-07", "rolled 2024-01-15 2024-02-12"},
        {fixed(P::Monthly{1, 31}), D("2024-01-31"), "2024-03-05", "rolled 2024-02-29 2024-03-31"},
        {fixed(P::MonthlyDays{1, {}}), D("2024-01-31"), "2024-03-05", "ended"},
        {after(0), D("2020-01-01"), "2024-03-01", "next 2024-03-02"},
        {after(1, D("2024-03-01")), std::nullopt, "2024-03-01", "ended"},
        {after(10), D("2030-01-01"), "2024-03-01", "next 2024-03-11"},
        {after(4294967295u), std::nullopt, "2024-03-01", "ended"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(next_occurrence(c.rule, c.base, D(c.from))), c.want) << c.from;
}

// `date` must be a day of the pattern, while `ref` supplies the phase: their periods must lie a
// whole number of intervals apart. Sunday 2024-01-07 and Monday 2024-01-15 are in Monday-based
// weeks two apart, so `Weekly{2, {7}}` accepts them although the reference is no Sunday.
TEST(ScheduleFallsOn, PeriodsAndPatternDays) {
    struct Case { RecurrenceRule rule; const char* date; const char* ref; bool want; };
    const Case cases[] = {
        {fixed(P::Daily{1}), "2024-01-05", "2024-01-05", false},
        {fixed(P::Weekly{2, {1}}), "2024-01-01", "2024-01-15", true},
        {fixed(P::Weekly{2, {1}}), "2024-01-01", "2024-01-08", false},
        {fixed(P::Weekly{2, {7}}), "2024-01-07", "2024-01-15", true},
        {fixed(P::Weekly{2, {}}), "2024-01-07", "2024-01-21", true},
        {fixed(P::Weekly{2, {}}), "2024-01-07", "2024-01-22", false},
        {fixed(P::Yearly{1, 2, 29}), "2025-02-28", "2026-02-28", true},
        {fixed(P::Yearly{1, 2, 29}), "2024-02-28", "2026-02-28", false},
        {fixed(P::Daily{3}), "2024-01-01", "2024-01-07", true},
        {fixed(P::Daily{3}), "2024-01-01", "2024-01-08", false},
        {fixed(P::Monthly{2, 31}), "2024-02-29", "2024-04-30", true},
        {fixed(P::Monthly{2, 31}), "2024-02-28", "2024-04-30", false},
        {after(1), "2024-01-01", "2024-01-02", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(falls_on_schedule(c.rule, D(c.date), D(c.ref)), c.want) << c.date << " " << c.ref;
}

TEST(SchedulePatternDay, LatestPatternDayLooksBackAMonth) {
    EXPECT_EQ(S(latest_pattern_day(fixed(P::Weekly{1, {5}}), D("2024-01-09"))), "2024-01-05");
    EXPECT_EQ(S(latest_pattern_day(fixed(P::Monthly{1, 15}), D("2024-03-10"))), "2024-02-15");
    EXPECT_EQ(S(latest_pattern_day(fixed(P::Yearly{1, 12, 25}), D("2024-03-10"))), "2024-03-10");
    EXPECT_EQ(S(latest_pattern_day(fixed(P::MonthlyDays{1, {}}), D("2024-03-10"))), "2024-03-10");
    EXPECT_EQ(S(latest_pattern_day(after(3), D("2024-03-10"))), "2024-03-10");
    // The last argument is an exact distance, not a search limit. Three days before 2024-01-10 is
    // Sunday the 7th, so a Monday pattern gives none although Monday the 8th is nearer.
    EXPECT_EQ(S(pattern_day_before(D("2024-01-10"), {P::Weekly{1, {}}}, 3)), "2024-01-07");
    EXPECT_EQ(S(pattern_day_before(D("2024-01-10"), {P::Weekly{1, {1}}}, 3)), "none");
}

// The until date can itself be the answer but the base cannot, so a base equal to until gives
// none. Rules without an until date have no last occurrence either.
TEST(ScheduleUntil, LastOccurrenceBeforeUntil) {
    struct Case { RecurrenceRule rule; const char* base; const char* want; };
    const Case cases[] = {
        {fixed(P::Daily{1}, D("2024-03-10")), "2024-01-01", "2024-03-10"},
        {fixed(P::Daily{1}, D("2024-03-10")), "2024-03-10", "none"},
        {fixed(P::Monthly{1, 31}, D("2024-06-15")), "2024-01-31", "2024-05-31"},
        {fixed(P::Yearly{1, 2, 29}, D("2027-12-31")), "2020-02-29", "2027-02-28"},
        {fixed(P::Daily{1}), "2024-01-01", "none"},
        {after(1, D("2024-03-10")), "2024-01-01", "none"},
        {fixed(P::Weekly{1, {1, 5}}, D("2024-03-10")), "2000-01-01", "2024-03-08"},
        {fixed(P::Daily{1}, D("9999-12-31")), "9999-12-01", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(S(last_occurrence_before_until(c.rule, D(c.base))), c.want) << c.base;
}

// An interval of 0 and an empty weekday list still step in the tests above but are invalid here. A
// yearly day is checked against 1 to 31 and not against its month, so February 31 passes.
TEST(ScheduleValidity, BoundsOfEachMode) {
    struct Case { RecurrenceRule rule; bool valid; };
    const Case cases[] = {
        {after(3650), true},
        {after(3651), false},
        {after(0), false},
        {fixed(P::Daily{365}), true},
        {fixed(P::Daily{366}), false},
        {fixed(P::Daily{0}), false},
        {fixed(P::Weekly{1, {}}), false},
        {fixed(P::Weekly{1, {1, 7}}), true},
        {fixed(P::Weekly{1, {0}}), false},
        {fixed(P::Monthly{1, 31}), true},
        {fixed(P::Monthly{1, 32}), false},
        {fixed(P::MonthlyNth{1, 6, 1, {}}), false},
        {fixed(P::MonthlyNth{1, -1, 7, {-1, 5}}), true},
        {fixed(P::MonthlyNth{1, 1, 1, {0}}), false},
        {fixed(P::MonthlyNth{1, 1, 8, {}}), false},
        {fixed(P::MonthlyDays{1, {}}), false},
        {fixed(P::MonthlyDays{1, {-1, 31}}), true},
        {fixed(P::MonthlyDays{1, {-2}}), false},
        {fixed(P::MonthlyWorkday{1, 23}), true},
        {fixed(P::MonthlyWorkday{1, 24}), false},
        {fixed(P::MonthlyWorkday{1, -1}), true},
        {fixed(P::Yearly{1, 2, 31}), true},
        {fixed(P::Yearly{1, 13, 1}), false},
        {fixed(P::Yearly{1, 1, 0}), false},
    };
    int n = 0;
    for (const auto& c : cases) EXPECT_EQ(schedule_pattern_is_valid(c.rule), c.valid) << "case " << n++;
    EXPECT_EQ(kRepeatRangeHint,
              "A value is out of range: intervals from 1, weekdays 1 (Monday) to 7, months 1 to 12, days of the "
              "month 1 to 31 or -1 for the last, nth 1 to 5 or -1 for the last.");
}

TEST(ScheduleValidity, SaveKeepsAnUnchangedInvalidMode) {
    // `edited` differs from the stored rule in end date and text but not in mode, so it may be
    // saved although that mode is invalid.
    const RecurrenceRule invalid = fixed(P::Daily{0});
    RecurrenceRule edited = invalid;
    edited.until_date = D("2030-01-01");
    edited.display_text = "renamed";
    EXPECT_TRUE(repeat_rule_save_allowed(fixed(P::Daily{1}), std::nullopt));
    EXPECT_FALSE(repeat_rule_save_allowed(invalid, std::nullopt));
    EXPECT_TRUE(repeat_rule_save_allowed(edited, invalid));
    EXPECT_FALSE(repeat_rule_save_allowed(fixed(P::Daily{400}), invalid));
    EXPECT_FALSE(repeat_rule_save_allowed(after(0), fixed(P::Daily{1})));
    EXPECT_TRUE(repeat_rule_save_allowed(after(0), after(0)));
    // Both modes are invalid but differ, so the stored one does not excuse the new one.
    EXPECT_FALSE(repeat_rule_save_allowed(after(0), after(5000)));
}

}  // namespace
