// Sorting a shopping or errand list into supermarket-style categories, each
// with an emoji: offline by keyword tables (English from the right end of
// an entry, German, Spanish, French and Portuguese by their own records),
// or from a model's reply, where every entry the model left out, renamed or
// made up is settled by the offline classifier. Pure; any thread.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/ai/provider_shapes.hpp"

namespace orvane::ai::offline {

struct CategoryGroup {
    std::string category;
    std::string icon;
    std::vector<std::string> items;
    friend bool operator==(const CategoryGroup&, const CategoryGroup&) = default;
};

struct CategorizedList {
    std::vector<CategoryGroup> groups;
    std::string provider_used;
    std::optional<std::string> fallback_notice;
};

struct GroceryClass {
    std::string name;  // display name in the content language
    std::string icon;
    friend bool operator==(const GroceryClass&, const GroceryClass&) = default;
};

GroceryClass classify_english(std::string_view entry);
GroceryClass classify_grocery_item(std::string_view entry, std::string_view language_tag);
// The English category name of the language engine, or none; `language` is a content language.
std::optional<std::string> classify_in_language(std::string_view entry, std::string_view language);

std::string localized_category_name(std::string_view english, std::string_view content_language);
std::string category_icon(std::string_view name);
int category_rank(std::string_view english);
std::string item_match_key(std::string_view text);
void add_to_groups(std::vector<CategoryGroup>& groups, std::string name, std::string icon,
                   std::vector<std::string> entries);

const ReplySchema& categorized_list_schema();
std::string categorizer_system_prompt(std::string_view language_tag);
std::expected<CategorizedList, std::string> parse_categorization_reply(std::string_view reply,
                                                                       const std::vector<std::string>& entries,
                                                                       std::string_view model_tag,
                                                                       std::string_view language_tag);
CategorizedList categorize_offline(const std::vector<std::string>& entries, std::string_view language_tag);
// The page's JSON form: groups, provider_used, fallback_notice.
std::string write_categorized_list(const CategorizedList& list);

}  // namespace orvane::ai::offline
