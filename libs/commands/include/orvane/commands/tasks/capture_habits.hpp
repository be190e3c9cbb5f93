// What quick capture learned, as the user sees and forgets it: the labelled
// habits of the learning list (step-kind signals grouped into habits), the
// forget bodies, the step kind a title taught, and the step recipe list.
// The recipe books come through an interface (the real ones live with the
// AI features). Bodies block: run them through offload.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/db/store/store_records.hpp"

namespace orvane::commands::tasks {

struct StepRecipeEntry {
    std::string id;
    std::string label;
    friend bool operator==(const StepRecipeEntry&, const StepRecipeEntry&) = default;
};

// The embedded breakdown recipes. Safe from any thread.
class RecipeBooks {
public:
    virtual ~RecipeBooks() = default;
    // The book of a language tag (the English one for a tag without its own).
    virtual std::vector<StepRecipeEntry> book_for(std::string_view language_tag) const = 0;
    // The recipe the breakdown engine picks for a title; none without an engine.
    virtual std::optional<std::string> match_recipe_for_title(std::string_view title,
                                                              std::string_view language_tag) const {
        (void)title;
        (void)language_tag;
        return std::nullopt;
    }
};

struct StepKindHabit {
    std::string kind;
    std::string leading;
    std::vector<std::string> features;
    float accepted = 0;
    float rejected = 0;
    float strength = 0;
    friend bool operator==(const StepKindHabit&, const StepKindHabit&) = default;
};

// The step-kind rows of each kind, single words joined by the phrases that
// hold several of them; each group led by its strongest single word.
std::vector<StepKindHabit> group_step_kind_habits(const std::vector<db::CaptureSignal>& rows);

struct LearnedItem {
    std::string feature;
    std::string field;
    std::string value;
    std::string label;
    float accepted = 0;
    float rejected = 0;
    std::vector<std::string> features;
    friend bool operator==(const LearnedItem&, const LearnedItem&) = default;
};

// The label of a row shown by its field; none drops the row.
std::optional<std::string> learned_label(const db::CaptureSignal& row, const std::vector<domain::List>& lists);

Answer<std::vector<LearnedItem>> list_learned_habits_body(TaskContext& ctx);
void write_learned_items(base::json::Writer& w, const std::vector<LearnedItem>& items);
Answer<void> forget_capture_habit_body(TaskContext& ctx, std::string_view feature, std::string_view field,
                                       std::string_view value);
Answer<void> forget_capture_learning_body(TaskContext& ctx);

// The lower Wilson bound (z = 1) of `accepted` out of accepted, rejected and
// `competing` (the best count of another value of the same word).
double taught_choice_score(double accepted, double rejected, double competing);

struct TaughtStepKind {
    std::string recipe_id;
    std::string keyword;
    friend bool operator==(const TaughtStepKind&, const TaughtStepKind&) = default;
};
// Never fails: every failure reads as none.
std::optional<TaughtStepKind> find_taught_step_kind(const RecipeBooks* books, const db::Database& db,
                                                    std::string_view title);

// The recipes of the interface language.
std::vector<StepRecipeEntry> list_step_recipes_body(TaskContext& ctx);

}  // namespace orvane::commands::tasks
