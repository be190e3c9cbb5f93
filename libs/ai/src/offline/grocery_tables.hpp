// The constant keyword tables of the grocery classifier. Keyword lists are
// single texts separated by ", " so they read as written; the classifier
// splits and folds them once.
#pragma once

#include <span>
#include <string_view>

namespace orvane::ai::offline {

struct EnglishGroceryEntry {
    std::string_view category;
    std::string_view icon;
    std::string_view keywords;
};

struct GroceryKeywordGroup {
    std::string_view category;  // English name
    std::string_view phrases;
};

struct GroceryLanguage {
    std::string_view language;  // content language
    bool compound = false;      // cut words, word-end matches and rightmost weighing
    std::span<const GroceryKeywordGroup> priority;
    std::span<const std::string_view> suffixes;
    std::span<const std::string_view> cut_words;
    std::span<const GroceryKeywordGroup> keywords;
};

std::span<const EnglishGroceryEntry> english_grocery_table();
std::span<const GroceryLanguage> grocery_language_records();

}  // namespace orvane::ai::offline
