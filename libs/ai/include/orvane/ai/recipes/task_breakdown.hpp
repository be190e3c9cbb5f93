// The breakdown answer of the page, offline or from a model: the steps, the
// recipe that fits the task and why, and the notice when an offline answer
// stood in for the model's. Also the user text sent to a model, with the
// recipe's steps as hints. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/ai/offline/breakdown_reply.hpp"
#include "orvane/ai/recipes/task_reading.hpp"
#include "orvane/base/json/writer.hpp"

namespace orvane::ai::recipes {

struct TaskBreakdown {
    offline::BreakdownReply reply;
    std::optional<std::string> fallback_notice;
    std::optional<std::string> recipe_id;
    bool matched = false;
    std::vector<std::pair<std::string, std::string>> candidates;  // (id, label)
    KindSource kind_source = KindSource::fallback;
    std::optional<std::string> learned_word;
    std::optional<std::string> title_recipe_id;
};

std::vector<std::pair<std::string, std::string>> copy_text_pairs(const std::vector<RecipeRef>& refs);

// The offline answer from the recipes of the request's language.
TaskBreakdown heuristic_breakdown(std::string_view title, std::uint8_t level, const RecipeRequest& request);
// The choice's recipe fields laid on a model's breakdown.
TaskBreakdown with_choice(offline::BreakdownReply reply, const RecipeChoice& choice);

std::string breakdown_user_prompt(std::string_view title, const RecipeRequest& request,
                                  const std::vector<std::string>& hints);

void write_candidates_field(base::json::Writer& w, const std::vector<std::pair<std::string, std::string>>& candidates);
void write_task_breakdown(base::json::Writer& w, const TaskBreakdown& breakdown);

}  // namespace orvane::ai::recipes
