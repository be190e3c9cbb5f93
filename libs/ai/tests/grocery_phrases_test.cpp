#include <gtest/gtest.h>

#include "orvane/ai/offline/list_categoriser.hpp"

namespace orvane::ai::offline {
namespace {

// Entries that reach each way a keyword matches: whole words and their
// inflected forms, word starts and ends, phrases of several words, compound
// words weighed by their rightmost part, and keywords that share an ending.
TEST(GroceryClassifier, PhrasesAndWordParts) {
    struct Case {
        std::string_view language, entry, category;  // empty: no category in the language's records
    };
    const Case cases[] = {
        {"de", "Tiefkühlerbsen", "Frozen"},
        {"de", "gefrorene Beeren", "Frozen"},
        {"de", "Dosenmais", "Pantry"},
        {"de", "grüne Bohnen", "Produce"},
        {"de", "Bananen", "Produce"},
        {"de", "Hähnchenbrust", "Meat & Seafood"},
        {"de", "Vollkornbrötchen", "Bakery"},
        {"de", "Milchschokolade", "Snacks"},
        {"de", "Zahnpasta", "Personal Care"},
        {"de", "Kaffeefilter", "Household"},
        {"de", "SPÜLMITTEL", "Household"},
        {"de", "Schraubenzieher", ""},
        {"es", "barra de pan", "Bakery"},
        {"es", "pan de molde", "Bakery"},
        {"es", "carne picada", "Meat & Seafood"},
        {"es", "patatas fritas", "Snacks"},
        {"es", "papel higiénico", "Household"},
        {"es", "tomates en conserva", "Pantry"},
        {"es", "helados", "Frozen"},
        {"fr", "crème fraîche", "Dairy & Refrigerated"},
        {"fr", "brosse à dents", "Personal Care"},
        {"fr", "sac poubelle", "Household"},
        {"fr", "steak haché", "Meat & Seafood"},
        {"pt-BR", "pão de forma", "Bakery"},
        {"pt-BR", "peito de frango", "Meat & Seafood"},
        {"pt-BR", "sabão em pó", "Household"},
        {"pt-BR", "creme dental", "Personal Care"},
        {"pt-BR", "água sanitária", "Household"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify_in_language(c.entry, c.language).value_or(""), c.category) << c.language << " " << c.entry;
}

// English keywords match their plural forms, "*" keywords the end of a word,
// and the rightmost match before a cut word weighs most.
TEST(GroceryClassifier, EnglishWordForms) {
    struct Case {
        std::string_view entry, category;
    };
    const Case cases[] = {
        {"strawberries", "Produce"},        {"peaches", "Produce"},          {"tomatoes", "Produce"},
        {"chocolate milk", "Dairy & Refrigerated"}, {"milk chocolate", "Snacks"}, {"whole milk for coffee", "Dairy & Refrigerated"},
        {"frozen peas", "Frozen"},           {"can of beans", "Pantry"},      {"blueberries", "Produce"},
        {"squashes", "Produce"},   {"peanut butter", "Pantry"},     {"dish soap", "Household"},
        {"sourdough bread", "Bakery"},       {"chicken thighs", "Meat & Seafood"}, {"birthday card", "Other"},  {"candies", "Snacks"}, {"green beans", "Produce"},
        {"coffee beans", "Beverages"}, {"jelly beans", "Snacks"}, {"oil filter", "Other"}, {"walnuts", "Snacks"},
        {"handsoap refills", "Household"}, {"fish oil capsules", "Personal Care"},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_english(c.entry).name, c.category) << c.entry;
}

}  // namespace
}  // namespace orvane::ai::offline
