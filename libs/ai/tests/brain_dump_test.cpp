/*
 * Checks the planner that sorts brain dump lines into horizons without a model, and the offline
 * path that first splits raw text into lines. Both get a fixed date and time from context(), so
 * words such as "tomorrow" give the same result on each run. The cases cover the limits for today,
 * a horizon or title set by the user, and estimates written inside the text.
 */
#include <gtest/gtest.h>

#include "orvane/ai/offline/brain_dump.hpp"

namespace orvane::ai::offline {
namespace {

nlp::CaptureContext context() {
    nlp::CaptureContext c;
    c.languages = {nlp::kLanguageEn};
    c.reference.zone = "UTC";
    c.reference.date = *domain::new_civil_date(2026, 12, 18);
    c.reference.time = *domain::new_civil_time(9, 0, 0);
    return c;
}

// Makes lines without overrides; a test that needs one adds it to the returned line.
std::vector<BrainDumpLine> lines(std::initializer_list<std::string> texts) {
    std::vector<BrainDumpLine> out;
    for (const auto& t : texts) out.push_back({t, {}});
    return out;
}

const i18n::MessageFormatter messages;
// These must equal the planner's English reasoning texts exactly.
const std::string fits = "Fits today's plan.";
const std::string waits = "Parked in Later until you have room.";

TEST(BrainDumpPlanner, TodayHoldsThreeLinesAndThreeHundredThirtyMinutes) {
    struct Case {
        std::vector<BrainDumpLine> lines;
        std::vector<std::string> horizons;
        std::uint32_t count, minutes;
    };
    // In the first case a fourth line would bring only 180 minutes, so it is the limit of three
    // lines that sends it to later. In the second, 200 + 140 = 340 passes 330 minutes, so the
    // second line waits. The third shows that exactly 330 still fits. Upcoming and someday lines
    // add nothing to today's count or minutes.
    const Case cases[] = {
        {lines({"write report ~45m", "plan trip ~45m", "sort photos ~45m", "clean garage ~45m", "fix bike ~45m"}),
         {"today", "today", "today", "later", "later"}, 3, 135},
        {lines({"write report ~200m", "paint fence ~140m"}), {"today", "later"}, 1, 200},
        {lines({"deep work ~330m"}), {"today"}, 1, 330},
        {lines({"pay rent tomorrow"}), {"upcoming"}, 0, 0},
        {lines({"clean the attic someday"}), {"someday"}, 0, 0},
    };
    for (const auto& c : cases) {
        const auto plan = plan_brain_dump(c.lines, context(), messages, "en-US");
        std::vector<std::string> got;
        for (const auto& t : plan.tasks) got.push_back(t.target_horizon);
        EXPECT_EQ(got, c.horizons) << c.lines.front().text;
        EXPECT_EQ(plan.suggested_today_count, c.count) << c.lines.front().text;
        EXPECT_EQ(plan.suggested_today_duration_minutes, c.minutes) << c.lines.front().text;
        EXPECT_EQ(plan.provider_used, "heuristic");
    }
    // Four lines of 45 minutes: the first gets the text for a line that fits, the fourth the one
    // for a line that waits.
    const auto five = plan_brain_dump(lines({"a1 ~45m", "a2 ~45m", "a3 ~45m", "a4 ~45m"}), context(), messages, "en-US");
    EXPECT_EQ(five.tasks[0].reasoning, fits);
    EXPECT_EQ(five.tasks[3].reasoning, waits);
    EXPECT_NE(five.tasks[0].temp_id, five.tasks[1].temp_id);
    // 36 characters is the length of a UUID in its usual text form.
    EXPECT_EQ(five.tasks[0].temp_id.size(), 36u);
}

TEST(BrainDumpPlanner, ChosenHorizonAndEmptyPlan) {
    auto chosen = lines({"a1 ~45m", "a2 ~45m", "a3 ~45m", "a4 ~45m", "a5 ~45m"});
    // The user's choice goes past the limit of three, so four lines count for today, while the
    // fifth, which has no override, still goes to later.
    chosen[3].overrides.set.push_back({"horizon", "today"});
    const auto plan = plan_brain_dump(chosen, context(), messages, "en-US");
    EXPECT_EQ(plan.tasks[3].target_horizon, "today");
    EXPECT_EQ(plan.tasks[3].reasoning, "You chose this.");
    EXPECT_EQ(plan.suggested_today_count, 4u);
    EXPECT_EQ(plan.tasks[4].target_horizon, "later");

    // No lines is a valid input: the plan has no tasks and a greeting of its own.
    const auto empty = plan_brain_dump({}, context(), messages, "en-US");
    EXPECT_EQ(empty.gentle_greeting, "Nothing to sort yet. Write down whatever is on your mind.");
    EXPECT_EQ(empty.suggested_today_count, 0u);
    EXPECT_TRUE(empty.tasks.empty());
}

TEST(BrainDumpOffline, SplitsAndPlans) {
    // Covers three ways to separate items: a dash bullet, a sentence end within one line, and a
    // numbered line. The markers and full stops are gone from the source text.
    const auto plan = brain_dump_offline("- Call mom. Buy milk.\n2) pay rent tomorrow", context(), messages, "en-US");
    ASSERT_EQ(plan.tasks.size(), 3u);
    EXPECT_EQ(plan.tasks[0].source_text, "Call mom");
    EXPECT_EQ(plan.tasks[1].source_text, "Buy milk");
    EXPECT_EQ(plan.tasks[2].target_horizon, "upcoming");
    EXPECT_NE(plan.gentle_greeting.find("3 items"), std::string::npos) << plan.gentle_greeting;
    EXPECT_FALSE(plan.fallback_notice);
}

// The words that led in to an estimate the parser took out go with it,
// with the comma before them; a title the user wrote stays as written.
TEST(BrainDumpOffline, AnEstimateTakesItsLeadInWordsOutOfTheTitle) {
    struct Case {
        nlp::CaptureLanguage language;
        std::string text, title;
        std::uint32_t minutes;
    };
    const Case cases[] = {
        {nlp::kLanguageEn, "i need to renew the car insurance, takes about 45 minutes", "i need to renew the car insurance", 45},
        {nlp::kLanguageEn, "renew the car insurance, takes 45 minutes", "renew the car insurance", 45},
        {nlp::kLanguageEn, "write the report - should take around 2 hours", "write the report", 120},
        {nlp::kLanguageEn, "read about 30 minutes", "read", 30},
        {nlp::kLanguageEn, "think about the garden", "think about the garden", 0},
        {nlp::kLanguageDe, "Ich muss die Autoversicherung verlängern, dauert etwa 45 Minuten",
         "Ich muss die Autoversicherung verlängern", 45},
        {nlp::kLanguageDe, "Steuer machen, dauert 2 Stunden", "Steuer machen", 120},
    };
    for (const auto& c : cases) {
        auto ctx = context();
        // Only the capture language changes; the message locale stays en-US.
        ctx.languages = {c.language};
        const auto plan = brain_dump_offline(c.text, ctx, messages, "en-US");
        ASSERT_EQ(plan.tasks.size(), 1u) << c.text;
        EXPECT_EQ(plan.tasks[0].title, c.title) << c.text;
        // Zero marks a case without an estimate, where the minutes are not checked.
        if (c.minutes) {
            EXPECT_EQ(plan.tasks[0].estimated_minutes, c.minutes) << c.text;
        }
    }
    auto own = lines({"renew the car insurance, takes 45 minutes"});
    // The title set by the user ends in a lead-in word on purpose, to show that it is not trimmed.
    own[0].overrides.set.push_back({"title", "renew the car insurance, takes"});
    EXPECT_EQ(plan_brain_dump(own, context(), messages, "en-US").tasks[0].title, "renew the car insurance, takes");
}

}  // namespace
}  // namespace orvane::ai::offline
