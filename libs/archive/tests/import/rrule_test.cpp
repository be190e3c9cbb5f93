/*
 * Checks how RRULE texts are turned into a schedule pattern, an English display text and an end
 * date. Each rule is parsed with an optional anchor day, which fills in a weekday, month or day
 * the rule leaves out and is the day a COUNT starts from. The parser either refuses the rule or
 * returns a fixed schedule, and all three parts are then compared.
 */
#include "orvane/archive/import/rrule.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

using domain::SchedulePattern;
using D = domain::PatternDaily;
using W = domain::PatternWeekly;
using M = domain::PatternMonthly;
using Nth = domain::PatternMonthlyNth;
using Days = domain::PatternMonthlyDays;
using Work = domain::PatternMonthlyWorkday;
using Y = domain::PatternYearly;

domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
// The reference date shares its month and day with what a yearly rule without an anchor gets in
// the table, 1 January.
const ImportLocaleHints kHints{.reference_date = day(2025, 1, 1)};

// In the table, an empty optional around this struct means the rule is refused, while an empty
// until means it is read but has no end date.
struct Expected {
    SchedulePattern pattern;
    std::string text;
    std::optional<domain::CivilDate> until;
};

TEST(ParseRrule, ShapesTextsAndUntil) {
    const auto wednesday = day(2025, 3, 5);
    // BYDAY is sorted, but BYMONTHDAY keeps its order and repeats. A workday BYSETPOS is brought
    // into range, 0 to 1 and 9 to 5. Two different weekdays in one month fit no pattern, so the
    // rule falls back to the anchor's day, or day 1. A month day of 0, 32 or nothing refuses the
    // rule, even a daily one, whereas BYMONTH=13 is ignored and the anchor's July is used. An
    // INTERVAL of 0, x or 4294967296, one more than 32 bits hold, counts as 1.
    struct Case {
        std::string_view rule;
        std::optional<domain::CivilDate> anchor;
        std::optional<Expected> expected;
    } cases[] = {
        {"RRULE:FREQ=WEEKLY;BYDAY=TH,MO", {}, Expected{{W{1, {1, 4}}}, "Every week", {}}},
        {"rrule:freq=weekly;byday=th,mo", {}, Expected{{W{1, {1, 4}}}, "Every week", {}}},
        {"FREQ=WEEKLY", wednesday, Expected{{W{1, {3}}}, "Every week", {}}},
        {"FREQ=WEEKLY;INTERVAL=2", {}, Expected{{W{2, {}}}, "Every 2 weeks", {}}},
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", {}, Expected{{Work{1, -1}}, "Every last workday", {}}},
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=0", {}, Expected{{Work{1, 1}}, "Every workday no. 1 of the month", {}}},
        {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=9", {}, Expected{{Work{1, 5}}, "Every workday no. 5 of the month", {}}},
        {"FREQ=MONTHLY;BYMONTHDAY=-1", {}, Expected{{Days{1, {-1}}}, "Every last day of the month", {}}},
        {"FREQ=MONTHLY;BYMONTHDAY=15,1,15", {}, Expected{{Days{1, {15, 1, 15}}}, "Every month on several days", {}}},
        {"FREQ=MONTHLY;BYMONTHDAY=15", {}, Expected{{M{1, 15}}, "Every month", {}}},
        {"FREQ=MONTHLY;INTERVAL=2;BYDAY=-1FR", {}, Expected{{Nth{2, -1, 5, {}}}, "Every 2 months on the last Friday", {}}},
        {"FREQ=MONTHLY;BYDAY=2MO,4MO", {}, Expected{{Nth{1, 2, 1, {4}}}, "Every 2nd Monday", {}}},
        {"FREQ=MONTHLY;BYDAY=+3WE", {}, Expected{{Nth{1, 3, 3, {}}}, "Every 3rd Wednesday", {}}},
        {"FREQ=MONTHLY;BYDAY=FR;BYSETPOS=-2", {}, Expected{{Nth{1, -1, 5, {}}}, "Every last Friday", {}}},
        {"FREQ=MONTHLY;BYDAY=1MO,1WE", wednesday, Expected{{M{1, 5}}, "Every month", {}}},
        {"FREQ=MONTHLY;BYDAY=1MO,1WE", {}, Expected{{M{1, 1}}, "Every month", {}}},
        {"FREQ=MONTHLY;BYMONTHDAY=0", {}, {}},
        {"FREQ=DAILY;BYMONTHDAY=1,32", {}, {}},
        {"FREQ=WEEKLY;BYMONTHDAY=", {}, {}},
        {"FREQ=HOURLY", {}, {}},
        {"INTERVAL=2;BYDAY=MO", {}, {}},
        {"", {}, {}},
        {"FREQ=DAILY;INTERVAL=0", {}, Expected{{D{1}}, "Every day", {}}},
        {"FREQ=DAILY;INTERVAL=3", {}, Expected{{D{3}}, "Every 3 days", {}}},
        {"FREQ=DAILY;INTERVAL=x;INTERVAL=4294967296", {}, Expected{{D{1}}, "Every day", {}}},
        {"FREQ=YEARLY;BYMONTH=13;BYMONTHDAY=5", day(2025, 7, 20), Expected{{Y{1, 7, 5}}, "Every year", {}}},
        {"FREQ=YEARLY;INTERVAL=4", {}, Expected{{Y{4, 1, 1}}, "Every 4 years", {}}},
        {"FREQ=DAILY;COUNT=5", day(2025, 3, 1), Expected{{D{1}}, "Every day", day(2025, 3, 5)}},
        {"FREQ=DAILY;COUNT=1", day(2025, 3, 1), Expected{{D{1}}, "Every day", day(2025, 3, 1)}},
        {"FREQ=DAILY;COUNT=5", {}, Expected{{D{1}}, "Every day", {}}},
        {"FREQ=DAILY;COUNT=5000", day(2025, 1, 1), Expected{{D{1}}, "Every day", day(2027, 9, 27)}},
        {"FREQ=DAILY;UNTIL=20250131T235959Z;COUNT=3", day(2025, 1, 1), Expected{{D{1}}, "Every day", day(2025, 1, 31)}},
        {"FREQ=DAILY;UNTIL=2025-02-03", {}, Expected{{D{1}}, "Every day", day(2025, 2, 3)}},
        {"FREQ=DAILY;UNTIL=2025", {}, Expected{{D{1}}, "Every day", {}}},
        // A step past the supported years ends the count early, no overflow.
        {"FREQ=YEARLY;INTERVAL=4294967295;COUNT=3", day(2025, 1, 1), Expected{{Y{4294967295u, 1, 1}}, "Every 4294967295 years", day(2025, 1, 1)}},
        {"FREQ=DAILY;INTERVAL=4000000000;COUNT=9", day(9999, 12, 30), Expected{{D{4000000000u}}, "Every 4000000000 days", day(9999, 12, 30)}},
    };
    // COUNT becomes an end date by stepping from the anchor, which is itself the first occurrence:
    // 5 from 1 March ends on 5 March, and 1 ends on the anchor. Stepping stops at 1,000
    // occurrences, so 5000 from 1 January 2025 ends 999 days later, on 27 September 2027. Without
    // an anchor there is no end date. UNTIL wins over COUNT, and its time of day is dropped.
    for (const auto& k : cases) {
        auto rule = parse_rrule(k.rule, k.anchor, kHints);
        // Both sides must agree on whether there is a rule, so once a refused one is skipped,
        // k.expected can be dereferenced below.
        ASSERT_EQ(rule.has_value(), k.expected.has_value()) << k.rule;
        if (!rule) continue;
        // std::get throws if the rule counts from completion, so each accepted row also proves
        // that the schedule is fixed.
        const auto& fixed = std::get<domain::FixedScheduleMode>(rule->mode.value);
        EXPECT_EQ(fixed.rule, k.expected->pattern) << k.rule;
        EXPECT_EQ(rule->display_text, k.expected->text) << k.rule;
        EXPECT_EQ(rule->until_date, k.expected->until) << k.rule;
    }
}

}  // namespace
}  // namespace orvane::archive
