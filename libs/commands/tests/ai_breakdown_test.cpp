// The breakdown's use of what capture learned: a step kind taught for a
// title word chooses the recipe and names the word, unless the user picked
// a recipe; with learning off the word teaches nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "commands_fixture.hpp"

namespace orvane::commands::testing {
namespace {

using nlohmann::json;

struct AiBreakdown : CommandsFixture {};

TEST_F(AiBreakdown, ATaughtStepKindChoosesUnlessARecipeIsPicked) {
    EXPECT_EQ(call("ai_breakdown_task", {{"title", "Clear inbox"}, {"spicinessLevel", 2}}).error(), "ORVANE_LOCKED");
    auto database = open_database();
    const std::vector<std::string> word{"inbox"};
    ASSERT_TRUE(database.record_capture_signal(word, "step_kind", "text", 3, 0));
    struct Case {
        json args;
        std::string recipe, source;
        json word;
    };
    const Case cases[] = {
        {{{"title", "Clear inbox"}, {"spicinessLevel", 2}}, "text", "learned", "inbox"},
        {{{"title", "Clear inbox"}, {"spicinessLevel", 2}, {"recipeId", "call"}}, "call", "picked", nullptr},
        {{{"title", "Clear inbox"}, {"spicinessLevel", 2}, {"estimatedMinutes", 3}}, "text", "learned", "inbox"},
        {{{"title", "Water the plants"}, {"spicinessLevel", 2}}, "plants", "matched", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.dump());
        auto reply = call("ai_breakdown_task", c.args);
        ASSERT_TRUE(reply) << reply.error();
        const auto answer = json::parse(*reply);
        EXPECT_EQ(answer.at("recipe_id"), c.recipe);
        EXPECT_EQ(answer.at("kind_source"), c.source);
        EXPECT_EQ(answer.at("learned_word"), c.word);
        EXPECT_EQ(answer.at("steps").at(0).at("title").get<std::string>().empty(), false);
    }
    ASSERT_TRUE(database.update_settings([](db::AppSettings& s) { s.capture_learning = false; }));
    const auto off = json::parse(*call("ai_breakdown_task", {{"title", "Clear inbox"}, {"spicinessLevel", 2}}));
    EXPECT_EQ(off.at("recipe_id"), "email");
    EXPECT_EQ(off.at("learned_word"), nullptr);
}

}  // namespace
}  // namespace orvane::commands::testing
