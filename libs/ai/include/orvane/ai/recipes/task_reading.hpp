// Turning a chosen recipe into the steps of one task: the steps that suit
// the detail level and the task's words, with "{object}" (read from an
// English title: "Call mom" is about "your mom") and "{task}" filled in.
// Pure over the immutable books; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/recipes/recipe_choice.hpp"

namespace orvane::ai::recipes {

struct RenderedStep {
    std::string text;
    std::uint32_t minutes = 0;
    bool is_first = false;
    std::optional<std::string> tip;
};

struct TaskReading {
    std::vector<RenderedStep> steps;
    std::vector<RecipeRef> candidates;
    std::string recipe_id;
    std::optional<std::string> title_recipe_id;
    bool atomic = false;
    bool matched = false;
    KindSource kind_source = KindSource::fallback;
};

TaskReading read_task_for_recipe(const RecipeBook& book, std::string_view title, std::uint8_t level,
                                 const RecipeRequest& request);
// Trimmed, first character in its full upper case.
std::string capitalize_first(std::string_view text);
// The object phrase of an English title for the recipe, or none.
std::optional<std::string> read_english_object(std::string_view title, const Recipe& recipe);
bool is_clock_word(std::string_view word);

}  // namespace orvane::ai::recipes
