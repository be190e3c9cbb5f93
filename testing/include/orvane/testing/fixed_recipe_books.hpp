// A recipe book with fixed entries per language tag, and the recipe picked
// for a title holding one of some words.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/unicode.hpp"
#include "orvane/commands/tasks/capture_habits.hpp"

namespace orvane::testing {

class FixedRecipeBooks final : public commands::tasks::RecipeBooks {
public:
    using Entry = commands::tasks::StepRecipeEntry;
    std::vector<std::pair<std::string, std::vector<Entry>>> books;  // the first is English
    // Title words and the recipe picked for a title holding one.
    std::vector<std::pair<std::string, std::string>> picks;

    std::vector<Entry> book_for(std::string_view tag) const override {
        if (books.empty()) return {};
        for (const auto& [t, book] : books)
            if (t == tag) return book;
        const auto primary = tag.substr(0, tag.find('-'));
        for (const auto& [t, book] : books)
            if (t == primary) return book;
        return books.front().second;
    }
    std::optional<std::string> match_recipe_for_title(std::string_view title, std::string_view) const override {
        const auto lowered = base::to_lower(title);
        for (const auto& [word, recipe] : picks)
            if (lowered.find(word) != std::string::npos) return recipe;
        return std::nullopt;
    }
};

}  // namespace orvane::testing
