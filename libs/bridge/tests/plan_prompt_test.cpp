/*
 * Runs get_plan_prompt on a table of parameters and checks either the refusal's code and message
 * or the answer. A last call looks at the prompt text itself, where the blanks around the request
 * must be gone.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/plan_prompt.hpp"

namespace orvane::bridge {
namespace {

TEST(PlanPrompt, RefusalsAndTheTrimmedTextInItsPlace) {
    std::string at_limit, over_limit;
    // Each step adds one character of two bytes, so at_limit is 2000 characters but 4000 bytes. It
    // is accepted and 2001 characters are refused, which shows that the limit counts characters,
    // not bytes.
    for (int i = 0; i < 2000; ++i) at_limit += "\xc3\xa9";
    over_limit = at_limit + "\xc3\xa9";
    struct Case {
        nlohmann::json params;
        std::string error;  // empty: answered
    } cases[] = {
        {{{"name", "Plan"}, {"arguments", {{"what", "x"}}}}, "There's no prompt by that name. prompts/list names it: plan."},
        {{{"name", "plan"}}, "Say what to plan (what)."},
        {{{"name", "plan"}, {"arguments", {{"what", 5}}}}, "Say what to plan (what)."},
        {{{"name", "plan"}, {"arguments", {{"what", "   "}}}}, "Say what to plan (what)."},
        {{{"name", "plan"}, {"arguments", {{"what", over_limit}}}}, "Keep what to plan under 2000 characters."},
        {{{"name", "plan"}, {"arguments", {{"what", at_limit}}}}, ""},
        {{{"name", "plan"}, {"arguments", {{"what", "  moving house "}, {"extra", true}}}}, ""},
    };
    for (const auto& c : cases) {
        auto got = get_plan_prompt(c.params);
        if (c.error.empty()) {
            ASSERT_TRUE(got) << c.params.dump().substr(0, 80);
            EXPECT_EQ((*got)["description"], "Plan with Orvane");
        } else {
            // Stops the test here if there is an answer, since there would be no error to read
            // below.
            ASSERT_FALSE(got);
            EXPECT_EQ(got.error().code, rpc::kInvalidParams);
            EXPECT_EQ(got.error().message, c.error);
        }
    }
    auto moving = get_plan_prompt({{"name", "plan"}, {"arguments", {{"what", "  moving house "}}}});
    const std::string text = (*moving)["messages"][0]["content"]["text"];
    EXPECT_TRUE(text.starts_with("Plan this with me and save it in Orvane, my to-do list: moving house\n\nUse the"));
}

}  // namespace
}  // namespace orvane::bridge
