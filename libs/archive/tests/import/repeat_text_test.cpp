/*
 * Checks how English repeat phrases become recurrence rules, and which texts are handed to a
 * separate RRULE reader instead. Rules are reduced to a small comparable form, so the table states
 * only the pattern or the number of days after completion. Display text and end date are left out
 * of that form and checked on their own.
 */
#include "orvane/archive/import/repeat_text.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

using domain::PatternDaily;
using domain::PatternMonthly;
using domain::PatternMonthlyNth;
using domain::PatternWeekly;
using domain::PatternYearly;

// One field is set for a rule, pattern for a fixed schedule and after_days for one that counts
// from completion. Both empty means that no rule was read.
struct Expect {
    std::optional<domain::SchedulePattern::Variant> pattern;
    std::optional<std::uint32_t> after_days;
};
Expect fixed(domain::SchedulePattern::Variant p) { return {std::move(p), std::nullopt}; }
Expect after(std::uint32_t days) { return {std::nullopt, days}; }
const Expect kNone{};

// Tries the after-completion mode first; whatever else the rule holds must be a fixed schedule, or
// std::get throws and the test fails.
Expect seen(const std::optional<domain::RecurrenceRule>& rule) {
    if (!rule) return kNone;
    if (auto* a = std::get_if<domain::AfterCompletionMode>(&rule->mode.value)) return after(a->interval_days);
    return fixed(std::get<domain::FixedScheduleMode>(rule->mode.value).rule.value);
}

bool operator==(const Expect& a, const Expect& b) { return a.pattern == b.pattern && a.after_days == b.after_days; }

TEST(RepeatText, EnglishPhrasesAtAnAnchorDay) {
    // Left as an optional, since the loop chooses between it and std::nullopt. The day is a
    // Wednesday, so phrases that name no day take weekday 3, day 5 or month 3 from it.
    const auto wednesday = domain::new_civil_date(2025, 3, 5);
    // Weekdays come out sorted, so "fri, mon" gives 1 and 5. "every 3rd day" means day 3 of the
    // month, not each third day. After completion, a month is 30 days and a year 365, so two years
    // give 730; hours are taken as days, and 0 is raised to 1. 4294967295 weeks would overflow
    // when multiplied by 7, and the result stays at the largest 32-bit value. Without an anchor,
    // "every week" has no day and "monthly" uses day 1.
    struct Case {
        std::string_view text;
        Expect want;
        bool anchored = true;
    } cases[] = {
        {"every monday", fixed(PatternWeekly{1, {1}})},
        {"Every Mon, Wed, Fri", fixed(PatternWeekly{1, {1, 3, 5}})},
        {"every fri, mon", fixed(PatternWeekly{1, {1, 5}})},
        {"every 2 weeks on monday", fixed(PatternWeekly{2, {1}})},
        {"every other monday", fixed(PatternWeekly{2, {1}})},
        {"every 2 weeks", fixed(PatternWeekly{2, {3}})},
        {"every week", fixed(PatternWeekly{1, {}}), false},
        {"every last friday", fixed(PatternMonthlyNth{1, -1, 5, {}})},
        {"every 2nd tuesday", fixed(PatternMonthlyNth{1, 2, 2, {}})},
        {"every first monday and tuesday", kNone},
        {"every 3 months", fixed(PatternMonthly{3, 5})},
        {"every 15th", fixed(PatternMonthly{1, 15})},
        {"every 32nd", kNone},
        {"every 3rd day", fixed(PatternMonthly{1, 3})},
        {"every day at 9am", fixed(PatternDaily{1})},
        {"every morning", fixed(PatternDaily{1})},
        {"every evenings", fixed(PatternDaily{1})},
        {"every! 3 days", after(3)},
        {"ev! 2 weeks", after(14)},
        {"after 1 month", after(30)},
        {"after 2 years", after(730)},
        {"every! week", after(7)},
        {"after 3 hours", after(3)},
        {"after 0 days", after(1)},
        {"every! 4294967295 weeks", after(4294967295u)},
        {"after a week", kNone},
        {"weekly", fixed(PatternWeekly{1, {3}})},
        {"WEEKLY", fixed(PatternWeekly{1, {3}})},
        {"biweekly", fixed(PatternWeekly{2, {3}})},
        {"annually", fixed(PatternYearly{1, 3, 5})},
        {"monthly", fixed(PatternMonthly{1, 1}), false},
        {"every weekday", fixed(PatternWeekly{1, {1, 2, 3, 4, 5}})},
        {"every workday", fixed(PatternWeekly{1, {1, 2, 3, 4, 5}})},
        {"every business-day", fixed(PatternWeekly{1, {1, 2, 3, 4, 5}})},
        {"every weekend", fixed(PatternWeekly{1, {6, 7}})},
        {"everyone", kNone},
        {"every", kNone},
        {"each day", fixed(PatternDaily{1})},
        {"ev monday", fixed(PatternWeekly{1, {1}})},
        {"every 2 yrs", fixed(PatternYearly{2, 3, 5})},
        {"every -2 days", kNone},
        {"", kNone},
        {"  \t ", kNone},
    };
    const RruleReader no_rrule;
    for (const auto& k : cases)
        EXPECT_TRUE(seen(read_rrule(k.text, k.anchored ? wednesday : std::nullopt, no_rrule)) == k.want) << k.text;

    // Outer spaces are removed from the display text, but the user's capitals and commas stay.
    auto rule = read_rrule("  Every Mon, Wed, Fri ", wednesday, no_rrule);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->display_text, "Every Mon, Wed, Fri");
    EXPECT_EQ(rule->until_date, std::nullopt);
}

TEST(RepeatText, RruleTextsGoOnlyToTheRruleReader) {
    std::vector<std::string> seen_texts;
    // Records each text it is given and accepts just one of them, so the test can tell a refused
    // text from one that never arrived.
    RruleReader fake = [&](std::string_view t, std::optional<domain::CivilDate>) -> std::optional<domain::RecurrenceRule> {
        seen_texts.emplace_back(t);
        if (t != "RRULE:FREQ=DAILY") return std::nullopt;
        domain::RecurrenceRule r;
        r.display_text = "Every day";
        return r;
    };
    EXPECT_TRUE(read_rrule(" RRULE:FREQ=DAILY ", std::nullopt, fake));
    // The text starts with a word that would be a phrase by itself, yet FREQ= further on sends all
    // of it to the RRULE reader, whose refusal is final.
    EXPECT_FALSE(read_rrule("daily FREQ=WEEKLY;BYDAY=MO", std::nullopt, fake));  // no phrase reading after
    // An empty reader gives no rule instead of a failed call.
    EXPECT_FALSE(read_rrule("freq=daily", std::nullopt, RruleReader{}));
    // The first text arrives without its outer spaces and the second whole. The lower-case one is
    // absent because it was given another reader.
    EXPECT_EQ(seen_texts, (std::vector<std::string>{"RRULE:FREQ=DAILY", "daily FREQ=WEEKLY;BYDAY=MO"}));
    // A trailing comma and a plural s are accepted, but a two-letter short form is not.
    EXPECT_EQ(english_weekday_number("thurs,"), 4);
    EXPECT_EQ(english_weekday_number("sundays"), 7);
    EXPECT_EQ(english_weekday_number("mo"), std::nullopt);
}

}  // namespace
}  // namespace orvane::archive
