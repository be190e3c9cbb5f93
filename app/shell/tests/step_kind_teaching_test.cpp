// Saving a task's steps with the kind the user chose in the step suggestions
// teaches quick capture that kind for the title's words, through the running
// program's command tables, once per task, and only as a correction.
#include <gtest/gtest.h>

#include <map>

#include "orvane/commands/tasks/capture_habits.hpp"
#include "orvane/testing/fixed_recipe_books.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using testing::json;

TEST(StepKindTeaching, AChosenKindIsStoredForTheTitlesWordsOnce) {
    testing::TempFolder folder;
    base::SystemClock clock;
    orvane::testing::FixedRecipeBooks books;
    books.books = {{"en", {{"errand", "Errand"}, {"call", "Phone call"}}}};
    books.picks = {{"dentist", "call"}};
    InstallationOptions installation;
    installation.recipe_books = &books;
    testing::ProgramRun run(folder.path(), clock, {.installation = std::move(installation)});

    auto save = [&](std::string title) {
        return run.ok("save_task", {{"payload", {{"title", std::move(title)}}}})["id"].get<std::string>();
    };
    auto teach = [&](const std::string& id, json kind) {
        run.ok("set_subtasks", {{"taskId", id}, {"steps", json::array()}, {"stepKind", std::move(kind)}});
    };
    // Rows by value and field: accepted, rejected, summed over the words.
    auto learned = [&] {
        std::map<std::string, std::pair<float, float>> out;
        const auto rows = run.database().capture_signals().value();
        for (const auto& r : rows) {
            auto& [a, b] = out[r.field + " " + r.value];
            a += r.accepted;
            b += r.rejected;
        }
        return out;
    };

    const auto same = save("plan the errand run");
    teach(same, {{"chosen", "generic"}});
    teach(same, {{"chosen", "not a recipe"}});
    EXPECT_TRUE(learned().empty()) << "no correction, nothing to learn";

    const auto id = save("book the dentist appointment");
    teach(id, {{"chosen", " errand "}, {"shown", "call"}, {"shown_source", "recipe"}});
    const auto words = learned();
    ASSERT_TRUE(words.contains("step_kind errand")) << "the chosen kind is taught";
    const auto [accepted, none] = words.at("step_kind errand");
    EXPECT_GE(accepted, 2.0f) << "one acceptance per word";
    EXPECT_EQ(none, 0.0f);
    EXPECT_EQ(words.at("step_kind call").first, 0.0f);
    EXPECT_EQ(words.at("step_kind call").second, accepted) << "the engine's pick is turned down per word";
    EXPECT_EQ(words.at("taught_step_kind errand"), (std::pair{1.0f, 0.0f})) << "the task is marked";

    teach(id, {{"chosen", "errand"}});
    EXPECT_EQ(learned(), words) << "a task teaches once";
}

}  // namespace
}  // namespace orvane::shell
