// Reading a task title against a language's recipe book: the word forms a
// title word may take of a trigger or lead verb, the ranking of the recipes
// a text points to, and the choice of the one recipe a breakdown uses with
// its alternatives and the reason. Pure readers of the immutable books; any
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/recipes/recipe_index.hpp"

namespace orvane::ai::recipes {

struct RecipeRequest {
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<std::string_view> recipe_id;
    std::optional<std::string_view> step_kind;
    std::optional<std::string_view> list_name;
    std::optional<std::string_view> notes;
    std::optional<std::string_view> language;
};

enum class KindSource { picked, learned, small, matched, fallback };
std::string_view kind_source_name(KindSource source);

// Borrowed from a book, which lives for the whole process.
struct RecipeRef {
    std::string_view id;
    std::string_view label;
    friend bool operator==(const RecipeRef&, const RecipeRef&) = default;
};

struct RecipeChoice {
    std::vector<RecipeRef> candidates;  // at most 3
    RecipeRef recipe;
    std::optional<std::string_view> title_recipe_id;
    bool matched = false;
    KindSource kind_source = KindSource::fallback;
};

// The book of a language tag (reduced to one of the five), else English.
const RecipeBook& recipe_book_for(std::string_view tag);
std::vector<std::string> book_words(std::string_view tag, std::string_view text);
std::size_t leading_filler_count(std::string_view tag, const std::vector<std::string>& words);
bool english_word_matches(std::string_view word, std::string_view form);
bool word_matches(std::string_view tag, std::string_view word, std::string_view form);
// Recipe indices, best first; "generic" never among them.
std::vector<std::size_t> rank_recipes(const RecipeBook& book, std::string_view text);
std::optional<std::string> recipe_context_text(const RecipeRequest& request);
RecipeChoice choose_recipe(const RecipeBook& book, std::string_view title, const RecipeRequest& request);
RecipeChoice choose_recipe_for_request(std::string_view title, const RecipeRequest& request);
// The title words the recipe's triggers and lead verbs account for, each once.
std::vector<std::string> recipe_trigger_matches(std::optional<std::string_view> language, std::string_view title,
                                                std::string_view recipe_id);
std::string encouragement_for(std::string_view language, std::string_view key);
// The recipe of the book with this id exactly, or none.
const Recipe* find_recipe(const RecipeBook& book, std::string_view id);

}  // namespace orvane::ai::recipes
