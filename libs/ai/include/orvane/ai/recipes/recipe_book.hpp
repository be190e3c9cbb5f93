// The recipe books of the offline breakdown: the English source book, the
// locale books that translate it recipe by recipe, and the overlay of a
// translation on its own copy of the English book. The books are constant
// data of the library; reading them is the one-time work of the recipe set.
#pragma once

#include <cstdint>
#include <expected>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/json/error.hpp"

namespace orvane::ai::recipes {

struct RecipeStep {
    std::string text;  // may hold "{object}" and "{task}"
    std::uint32_t min = 0;
    std::uint8_t level = 1;
    std::optional<std::vector<std::string>> if_any;
};

struct Recipe {
    std::string id;
    std::string label;
    bool atomic = false;
    std::vector<std::string> triggers;
    std::vector<std::string> lead_verbs;
    std::string object_fallback = "it";
    std::optional<std::string> tip;
    std::vector<RecipeStep> steps;
};

struct ConditionalStep {
    std::string text;
    std::optional<std::vector<std::string>> if_any;
    friend bool operator==(const ConditionalStep&, const ConditionalStep&) = default;
};
using LocaleStep = std::variant<std::string, ConditionalStep>;

struct LocaleRecipe {
    std::string id;
    std::string label;
    std::vector<std::string> triggers;
    std::vector<std::string> lead_verbs;
    std::optional<std::string> object_fallback;
    std::optional<std::string> tip;
    std::vector<LocaleStep> steps;
};

using Encouragement = std::map<std::string, std::string>;

struct SourceBook {
    Encouragement encouragement;
    std::vector<Recipe> recipes;
};

struct LocaleBook {
    Encouragement encouragement;
    std::vector<LocaleRecipe> recipes;
};

inline constexpr std::string_view kSupportedRecipeLocales[] = {"en", "es", "fr", "de", "pt-BR"};

std::expected<SourceBook, base::json::JsonError> read_source_book(std::string_view text);
std::expected<LocaleBook, base::json::JsonError> read_locale_book(std::string_view text);
// The English book with the translation laid over it; mismatches are
// settled silently in the English book's favour.
SourceBook overlay_locale_book(SourceBook english, LocaleBook locale);

// The embedded book text of a tag of kSupportedRecipeLocales; empty for another.
std::string_view embedded_book_text(std::string_view tag);

}  // namespace orvane::ai::recipes
