// The indexed recipe books: per language the merged recipes with every
// trigger split into words and hash maps from a word to the triggers and
// recipes it starts, so a title is read with a few exact lookups. The set of
// five is built once, on first use, and only read afterwards; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvane/ai/recipes/recipe_book.hpp"

namespace orvane::ai::recipes {

// (recipe index, trigger index)
using TriggerRef = std::pair<std::size_t, std::size_t>;

struct RecipeBook {
    std::vector<Recipe> recipes;
    std::vector<std::vector<std::vector<std::string>>> trigger_words;
    std::unordered_map<std::string, std::vector<TriggerRef>> single_word_triggers;
    std::unordered_map<std::string, std::vector<TriggerRef>> phrase_triggers;
    std::unordered_map<std::string, std::vector<std::size_t>> lead_verb_recipes;
    std::size_t longest_word = 0;  // in scalars
    std::string locale;
    Encouragement encouragement;
};

// Lower-cased, every non-alphanumeric a blank, split at white space.
std::vector<std::string> recipe_words(std::string_view text);
// The same words of the lower-cased text folded for the word lists.
std::vector<std::string> folded_recipe_words(std::string_view text);
// How a book of the tag indexes a trigger's words and a lead verb.
std::vector<std::string> trigger_words_for(std::string_view tag, std::string_view trigger);
std::string lead_verb_key(std::string_view tag, std::string_view verb);

RecipeBook build_recipe_book(std::string tag, std::vector<Recipe> recipes, Encouragement encouragement);

// The five books, read and indexed afresh; recipe_books() keeps the one
// set of the process.
std::vector<RecipeBook> build_recipe_books();
// The five books, built on the first call; a book that does not read ends
// the process (the books are part of the program).
const std::vector<RecipeBook>& recipe_books();
// The book of a tag of kSupportedRecipeLocales exactly, or none.
const RecipeBook* find_recipe_book(std::string_view tag);

}  // namespace orvane::ai::recipes
