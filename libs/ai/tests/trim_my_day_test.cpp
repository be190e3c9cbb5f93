/*
 * Checks the day-trimming code from plain arithmetic up to whole plans, with hand-made tasks and
 * one fixed moment as the current time. The offline planner and the parser of model replies both
 * return a plan, which the tests flatten to title and action pairs and then check for minute
 * totals, protection and reasons. Expected messages come from the same formatter that is passed to
 * the planner, so the tests pin the message key and its arguments, not the wording. The last test
 * covers the prompts that go to a model.
 */
#include <gtest/gtest.h>

#include "orvane/ai/offline/reply_language.hpp"
#include "orvane/ai/offline/trim_my_day.hpp"

namespace orvane::ai::offline {
namespace {

const i18n::MessageFormatter messages;
// A fixed instant keeps the due-date limits below exact on every run.
const domain::Timestamp now = *domain::Timestamp::from_unix(1'800'000'000);

// Each task gets a fresh random id, so a model reply must be built from the ids at run time. No
// minutes means the task has no estimate of its own.
domain::Task task(std::string title, std::optional<std::uint32_t> minutes, bool pinned = false) {
    domain::Task t;
    t.id = *base::Uuid::new_v4();
    t.title = std::move(title);
    t.estimated_minutes = minutes;
    t.is_pinned = pinned;
    return t;
}

// Keeps the plan's order, so one comparison checks both the sequence and the chosen actions.
std::vector<std::string> actions(const TrimPlan& plan) {
    std::vector<std::string> out;
    for (const auto& s : plan.suggestions) out.push_back(s.task_title + ":" + s.action);
    return out;
}

TEST(TrimMyDay, TargetCapacityAndMinutes) {
    // Columns are daily capacity, booked minutes and expected target. A daily value of 0 stands
    // for 330; 300 - 280 = 20 is raised to the floor of 60; 300 - 400 must give the floor too, not
    // wrap round as unsigned; 480 - 60 = 420 passes unchanged.
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t> cases[] = {
        {0, 0, 330}, {300, 280, 60}, {300, 400, 60}, {480, 60, 420},
    };
    for (const auto& [daily, booked, want] : cases) EXPECT_EQ(target_capacity(daily, booked), want);
    // Without an estimate the length comes from the emotional weight: 30 minutes when none is set,
    // 90 for high energy.
    auto t = task("x", std::nullopt);
    EXPECT_EQ(trim_task_minutes(t), 30u);
    t.emotional_weight = domain::EmotionalWeight::high_energy;
    EXPECT_EQ(trim_task_minutes(t), 90u);
}

TEST(TrimMyDay, OfflinePlanProtectsKeepsBreaksDownAndMoves) {
    const std::vector<domain::Task> tasks{task("pinned", 30, true), task("t20", 20), task("t50", 50), task("t90", 90)};
    // The target is 300 - 240 = 60. Pinned 30 plus 20 makes 50; adding t50 would reach 100, so it
    // moves.
    const TrimInputs in{tasks, 300, 240, now, "en", messages};
    const auto plan = offline_trim_plan(in);
    EXPECT_EQ(actions(plan), (std::vector<std::string>{"pinned:keep_today", "t20:keep_today", "t50:move_to_tomorrow",
                                                        "t90:move_to_later"}));
    EXPECT_EQ(plan.total_before_minutes, 190u);
    EXPECT_EQ(plan.total_after_minutes, 50u);
    EXPECT_EQ(plan.target_capacity_minutes, 60u);
    EXPECT_TRUE(plan.suggestions[0].is_protected);
    // The capacity sentence is formatted first and then passed as an argument to the summary.
    EXPECT_EQ(plan.summary_message,
              messages.format_message("en", "ai-trim-summary-trimmed",
                                      {{"after", 50.0}, {"before", 190.0},
                                       {"capacity", messages.format_message("en", "ai-trim-capacity",
                                                                            {{"calendar", 240.0}, {"minutes", 60.0}}, false)}},
                                      false));

    std::vector<domain::Task> big{task("t100", 100), task("t10", 10)};
    // The short task comes first although it was given second. The broken-down one counts only a
    // 15-minute step, so the total is 10 + 15 = 25.
    const auto broken = offline_trim_plan({big, 60, 0, now, "en", messages});
    EXPECT_EQ(actions(broken), (std::vector<std::string>{"t10:keep_today", "t100:break_down"}));
    EXPECT_EQ(broken.suggestions[1].estimated_minutes, 15u);
    EXPECT_EQ(broken.total_after_minutes, 25u);

    const std::vector<domain::Task> none;
    const auto empty = offline_trim_plan({none, 0, 0, now, "en", messages});
    EXPECT_TRUE(empty.suggestions.empty());
    EXPECT_EQ(empty.summary_message, messages.format_message("en", "ai-trim-summary-balanced", {}, false));
}

TEST(TrimMyDay, NearTasksAreProtected) {
    // At 300 minutes each against a target of 60, none of these fits by size, so protection has to
    // come from the due date or the alarm.
    auto soon = task("soon", 300), later = task("later", 300), overdue = task("overdue", 300), alarm = task("alarm", 300);
    soon.due_date = domain::Timestamp::from_unix(now.unix_seconds() + 47 * 3600);
    later.due_date = domain::Timestamp::from_unix(now.unix_seconds() + 49 * 3600);
    overdue.due_date = domain::Timestamp::from_unix(now.unix_seconds() - 3600);
    alarm.is_urgent_alarm = true;
    // The 48 hours end at the instant itself, not at its whole second.
    auto bound = task("bound", 300), past_bound = task("past bound", 300);
    bound.due_date = domain::Timestamp::from_unix(now.unix_seconds() + 48 * 3600);
    // Its whole seconds equal those of the bound; only the half second in nanoseconds puts it
    // outside.
    past_bound.due_date = domain::Timestamp::from_unix(now.unix_seconds() + 48 * 3600, 500'000'000);
    // Short enough to fit, yet a completed task gets no suggestion: seven tasks give six.
    auto done = task("done", 10);
    done.status = domain::TaskStatus::completed;
    const std::vector<domain::Task> tasks{soon, later, overdue, alarm, bound, past_bound, done};
    const auto plan = offline_trim_plan({tasks, 60, 0, now, "en", messages});
    ASSERT_EQ(plan.suggestions.size(), 6u);
    for (const auto& s : plan.suggestions)
        EXPECT_EQ(s.is_protected, s.task_title != "later" && s.task_title != "past bound") << s.task_title;
}

TEST(TrimMyDay, ModelRepliesKeepTheProtectionRules) {
    const std::vector<domain::Task> tasks{task("pinned", 30, true), task("a", 100), task("b", 40), task("c", 20),
                                          task("d", 20)};
    const auto id = [&](int i) { return tasks[static_cast<std::size_t>(i)].id.to_string(); };
    // The entries try, in turn, moving a pinned task, an action in another spelling, an unknown
    // action with an empty reason, a second entry for the same task, a move to a date, and an
    // unknown id. Task d is left out on purpose and must still appear in the plan, kept today.
    const std::string reply = R"({"suggestions":[)"
        R"({"task_id":")" + id(0) + R"(","action":"move_to_later","reason":"move it"},)"
        R"({"task_id":")" + id(1) + R"(","action":"BreakDown","reason":"  smaller steps "},)"
        R"({"task_id":")" + id(2) + R"(","action":"teleport","reason":""},)"
        R"({"task_id":")" + id(2) + R"(","action":"move_to_later","reason":"second"},)"
        R"({"task_id":")" + id(3) + R"(","action":"MoveToDate","reason":"tomorrow"},)"
        R"({"task_id":"nobody","action":"move_to_later","reason":"x"}]})";
    const TrimInputs in{tasks, 330, 0, now, "en", messages};
    auto plan = parse_trim_reply(reply, in, "openai:gpt-6-luna");
    ASSERT_TRUE(plan) << plan.error();
    EXPECT_EQ(actions(*plan), (std::vector<std::string>{"pinned:keep_today", "a:break_down", "b:keep_today",
                                                         "c:move_to_tomorrow", "d:keep_today"}));
    EXPECT_EQ(plan->suggestions[1].reason, "smaller steps");
    // Unlike the offline plan, the suggestion keeps the task's full 100 minutes, while the total
    // below counts 15 for it.
    EXPECT_EQ(plan->suggestions[1].estimated_minutes, 100u);
    EXPECT_EQ(plan->suggestions[2].reason, messages.format_message("en", "ai-trim-reason-model-fallback", {}, false));
    EXPECT_EQ(plan->suggestions[4].reason, messages.format_message("en", "ai-trim-reason-not-mentioned", {}, false));
    EXPECT_EQ(plan->total_before_minutes, 210u);
    // Pinned, the step of a, b and d; c has moved away and adds nothing.
    EXPECT_EQ(plan->total_after_minutes, 30u + 15u + 40u + 20u);
    EXPECT_EQ(plan->provider_used, "openai:gpt-6-luna");
    EXPECT_EQ(parse_trim_reply(R"({"other":[]})", in, "m").error(), "Missing 'suggestions' array in co-planner JSON");
}

TEST(TrimMyDay, PromptsLeaveLockedTitlesOut) {
    auto open_task = task("water plants", std::nullopt);
    open_task.emotional_weight = domain::EmotionalWeight::quick_win;
    auto secret = task("see the lawyer about the divorce", 30);
    secret.is_locked = true;
    const std::vector<domain::Task> tasks{open_task, secret};
    // With no daily capacity set, 330 - 30 gives the 300 in the first line; the quick win without
    // an estimate is sent as 10 minutes.
    const auto prompt = trim_user_prompt({tasks, 0, 30, now, "en", messages});
    EXPECT_TRUE(prompt.starts_with("Effective capacity: 300 minutes. Busy calendar time: 30 minutes.\nActive tasks:\n[\n"))
        << prompt;
    EXPECT_NE(prompt.find(R"("energy": "Quick win")"), std::string::npos);
    EXPECT_NE(prompt.find(R"("estimated_minutes": 10)"), std::string::npos);
    EXPECT_EQ(prompt.find("lawyer"), std::string::npos);
    EXPECT_TRUE(trim_system_prompt("de").ends_with(
        " }]} " + language_instruction("every reason (the user wrote the task titles)", "de")));
}

}  // namespace
}  // namespace orvane::ai::offline
