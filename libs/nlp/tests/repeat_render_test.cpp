/*
 * Checks the display text of recurrence rules, the first date a new repeat falls on, and the words
 * for horizon and energy. Each display case wraps a mode in a rule, lets render_repeat rewrite
 * that rule against an anchor date, and compares the resulting text. The default anchor is
 * Thursday 5 March 2026, and it fills in a weekday, day or month that a pattern leaves open. The
 * first-date checks depend instead on the current moment and an optional time of day.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using orvane::domain::RecurrenceMode;
using AfterCompletionMode = RecurrenceMode::AfterCompletion;
using FixedScheduleMode = RecurrenceMode::FixedSchedule;
using orvane::domain::RecurrenceRule;
using orvane::domain::SchedulePattern;
using nlp_test::ymd;
using nlp_test::time;

namespace {

RecurrenceMode fixed(SchedulePattern::Variant v) { return RecurrenceMode{FixedScheduleMode{SchedulePattern{std::move(v)}}}; }

std::string render(RecurrenceMode mode, CivilDate anchor = ymd(2026, 3, 5),
                   std::optional<CivilDate> until = std::nullopt) {
    // Starts with the text "old", so a mode that render_repeat left untouched would show up as a
    // mismatch.
    RecurrenceRule r{std::move(mode), until, "old"};
    render_repeat(r, anchor);
    return r.display_text;
}

}  // namespace

TEST(RepeatRender, DisplayTexts) {
    using P = SchedulePattern;
    struct Case {
        RecurrenceMode mode;
        std::string text;
    };
    // Intervals of 1 and 2 have their own weekly wording; from 3 on the number is spelled out.
    // "Weekend" needs the days as 6, 7: the order 7, 6 is listed as "Sun and Sat". A day or
    // position of -1 means the last one. After-completion intervals are in days, and whole weeks
    // are shown as weeks, so 14 gives "2 weeks" but 10 stays "10 days".
    const Case cases[] = {
        {fixed(P::Daily{1}), "Every day"},
        {fixed(P::Daily{2}), "Every 2 days"},
        {fixed(P::Weekly{1, {}}), "Every Thursday"},
        {fixed(P::Weekly{2, {}}), "Every other Thursday"},
        {fixed(P::Weekly{1, {1, 4}}), "Every Mon and Thu"},
        {fixed(P::Weekly{2, {1, 4}}), "Every other Mon and Thu"},
        {fixed(P::Weekly{3, {1, 4}}), "Every 3 weeks on Mon and Thu"},
        {fixed(P::Weekly{1, {1, 3, 5}}), "Every Mon, Wed and Fri"},
        {fixed(P::Weekly{1, {6, 7}}), "Every weekend"},
        {fixed(P::Weekly{2, {6, 7}}), "Every other weekend"},
        {fixed(P::Weekly{1, {7, 6}}), "Every Sun and Sat"},
        {fixed(P::Weekly{1, {1, 2, 3, 4, 5}}), "Every weekday"},
        {fixed(P::Weekly{1, {9}}), "Every week"},
        {fixed(P::Weekly{1, {0}}), "Every Monday"},
        {fixed(P::Monthly{1, 15}), "Every month on the 15th"},
        {fixed(P::Monthly{2, 1}), "Every 2 months on the 1st"},
        {fixed(P::Monthly{1, 0}), "Every month on the 5th"},
        {fixed(P::Monthly{1, 21}), "Every month on the 21st"},
        {fixed(P::Monthly{1, 11}), "Every month on the 11th"},
        {fixed(P::Monthly{1, 12}), "Every month on the 12th"},
        {fixed(P::Monthly{1, 22}), "Every month on the 22nd"},
        {fixed(P::Monthly{1, 13}), "Every month on the 13th"},
        {fixed(P::Monthly{1, 23}), "Every month on the 23rd"},
        {fixed(P::MonthlyNth{1, -1, 5, {}}), "Every last Friday"},
        {fixed(P::MonthlyNth{1, 1, 2, {3}}), "Every 1st and 3rd Tuesday"},
        {fixed(P::MonthlyNth{2, 2, 1, {}}), "Every 2 months on the 2nd Monday"},
        {fixed(P::MonthlyNth{1, 1, 9, {}}), "Every 1st day"},
        {fixed(P::MonthlyDays{1, {1, 15}}), "Every month on the 1st and 15th"},
        {fixed(P::MonthlyDays{1, {15, -1}}), "Every month on the 15th and last day"},
        {fixed(P::MonthlyDays{1, {-1}}), "Every last day of the month"},
        {fixed(P::MonthlyDays{3, {-1}}), "Every 3 months on the last day"},
        {fixed(P::MonthlyWorkday{1, 1}), "Every 1st workday"},
        {fixed(P::MonthlyWorkday{1, -1}), "Every last workday"},
        {fixed(P::MonthlyWorkday{2, 3}), "Every 2 months on the 3rd workday"},
        {fixed(P::Yearly{1, 3, 5}), "Every year on Mar 5"},
        {fixed(P::Yearly{1, 2, 29}), "Every year on Feb 29"},
        {fixed(P::Yearly{2, 0, 0}), "Every 2 years on Mar 5"},
        {fixed(P::Yearly{1, 13, 1}), "Every year on "},
        {RecurrenceMode{AfterCompletionMode{1}}, "Every day after completion"},
        {RecurrenceMode{AfterCompletionMode{7}}, "Every week after completion"},
        {RecurrenceMode{AfterCompletionMode{14}}, "Every 2 weeks after completion"},
        {RecurrenceMode{AfterCompletionMode{10}}, "Every 10 days after completion"},
    };
    // With no anchor passed, "Every Thursday", "on the 5th" and "on Mar 5" for open patterns come
    // from the default one.
    for (const Case& c : cases) EXPECT_EQ(render(c.mode), c.text);
    // The end date follows the complete text and is shown without its year.
    EXPECT_EQ(render(fixed(P::Daily{1}), ymd(2026, 3, 5), ymd(2026, 3, 20)), "Every day until Mar 20");
    EXPECT_EQ(render(RecurrenceMode{AfterCompletionMode{3}}, ymd(2026, 3, 5), ymd(2026, 4, 1)),
              "Every 3 days after completion until Apr 1");

    RecurrenceRule r{fixed(P::Weekly{1, {}}), std::nullopt, ""};
    render_repeat(r, ymd(2026, 3, 5));
    // Rendering changes the rule as well as its text: the empty weekday list now holds 4, the
    // anchor's Thursday. Code that renders a rule must expect its pattern to be filled in.
    EXPECT_EQ(std::get<P::Weekly>(std::get<FixedScheduleMode>(r.mode.value).rule.value).days_of_week,
              (std::vector<std::uint8_t>{4}));
}

TEST(RepeatRender, FirstDate) {
    using P = SchedulePattern;
    auto at = [](CivilDate d, unsigned h, unsigned m) { return CivilDateTime{d, time(h, m)}; };
    const auto thu = ymd(2026, 3, 5), mon = ymd(2026, 3, 9);
    // A time equal to the current one counts as past, so 9:00 at 9:00 moves to the next day, while
    // at 8:59 it still fits today.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Daily{1}), at(thu, 9, 0), time(9, 0)), ymd(2026, 3, 6));
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Daily{1}), at(thu, 8, 59), time(9, 0)), thu);
    // Without a time of day, today still counts however late it is; with 9:00 given at 10:00, the
    // next check moves on a full week to the 16th.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Weekly{1, {1}}), at(mon, 10, 0), std::nullopt), mon);
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Weekly{1, {1}}), at(mon, 10, 0), time(9, 0)), ymd(2026, 3, 16));
    // An empty weekday list accepts today instead of finding no date.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Weekly{1, {}}), at(mon, 10, 0), std::nullopt), mon);
    // Day 31 is cut to the length of the month, here 30 April.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Monthly{1, 31}), at(ymd(2026, 4, 10), 8, 0), std::nullopt),
              ymd(2026, 4, 30));
    // The cut applies to each month separately: once 30 April has passed, the rule gives 31 May,
    // not 30 May.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Monthly{1, 31}), at(ymd(2026, 4, 30), 10, 0), time(9, 0)),
              ymd(2026, 5, 31));
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Yearly{1, 2, 29}), at(thu, 8, 0), std::nullopt), thu);
    // 1 March is already over on 5 March, so the date falls in the next year.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Yearly{1, 3, 1}), at(thu, 8, 0), std::nullopt), ymd(2027, 3, 1));
    // First Friday of March 2026 is the 6th; on the 7th the next is April 3.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::MonthlyNth{1, 1, 5, {}}), at(thu, 8, 0), std::nullopt),
              ymd(2026, 3, 6));
    EXPECT_EQ(first_capture_repeat_date(fixed(P::MonthlyNth{1, 1, 5, {}}), at(ymd(2026, 3, 7), 8, 0), std::nullopt),
              ymd(2026, 4, 3));
    // The interval of 3 plays no part in the first date: 7:00 has passed at 8:00, so the result is
    // simply the next day.
    EXPECT_EQ(first_capture_repeat_date(RecurrenceMode{AfterCompletionMode{3}}, at(thu, 8, 0), time(7, 0)),
              ymd(2026, 3, 6));
    // The day after would fall in year 10000, so the date stays on the current day although 9:00
    // has passed.
    EXPECT_EQ(first_capture_repeat_date(fixed(P::Daily{1}), at(ymd(9999, 12, 31), 10, 0), time(9, 0)),
              ymd(9999, 12, 31));
}

TEST(RepeatRender, HorizonAndEnergyWords) {
    EXPECT_EQ(parse_horizon("someday"), 4);
    // Matching is exact and case-sensitive, so callers must lower-case the word first.
    EXPECT_EQ(parse_horizon("Someday"), kNoValue);
    EXPECT_EQ(parse_energy("admin"), 4);
    // Zero is a real energy value, so a missing result has to be tested against kNoValue and not
    // against 0.
    EXPECT_EQ(parse_energy("quick"), 0);
    EXPECT_EQ(parse_energy("Quick"), kNoValue);
    EXPECT_EQ(parse_energy("medium_energy"), 2);
    EXPECT_EQ(parse_energy(""), kNoValue);
}
