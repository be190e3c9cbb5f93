/*
 * Checks how a shopping entry finds its category, first with the English rules, then with the
 * German, Spanish, French and Brazilian Portuguese records. classify_english falls back to
 * "Other", classify_in_language returns nothing when it finds no match, and classify_grocery_item
 * gives the name in the user's language with an icon. The last test pins the order of the tables,
 * which the English table and the language records have in common.
 */
#include <gtest/gtest.h>

#include "offline/grocery_tables.hpp"
#include "orvane/ai/offline/list_categoriser.hpp"

namespace orvane::ai::offline {
namespace {

TEST(GroceryClassifier, EnglishWeighsFromTheRight) {
    // The last word often decides, so "chocolate milk" is dairy and "apple juice" a drink, but
    // longer phrases can overrule it: "oil" is Pantry, "fish oil" Personal Care and "motor oil"
    // Other. Words that tell how food is kept win over the food itself, as in "frozen peas" and
    // "canned tomatoes". In "soap for dishes" the part before "for" counts.
    const std::pair<std::string, std::string> cases[] = {
        {"peanut butter", "Pantry"},      {"chocolate milk", "Dairy & Refrigerated"},
        {"apple juice", "Beverages"},     {"coffee beans", "Beverages"},
        {"jelly beans", "Snacks"},        {"fish oil", "Personal Care"},
        {"oil change", "Other"},          {"motor oil", "Other"},
        {"oil", "Pantry"},                {"green peppers", "Produce"},
        {"strawberries", "Produce"},      {"blueberries", "Produce"},
        {"pineapple", "Produce"},         {"buttermilk", "Dairy & Refrigerated"},
        {"walnuts", "Snacks"},            {"frozen peas", "Frozen"},
        {"ice cream sandwich", "Frozen"}, {"Icecream", "Frozen"},
        {"canned tomatoes", "Pantry"},    {"a can of beans", "Pantry"},
        {"2 cans of soup", "Pantry"},     {"soap for dishes", "Household"},
        {"for the kids", "Other"},        {"tomatoes", "Produce"},
        {"peaches", "Produce"},           {"eggs", "Dairy & Refrigerated"},
        {"potatos", "Produce"},           {"AA batteries", "Other"},
        {"birthday card", "Other"},       {"2% milk", "Dairy & Refrigerated"},
    };
    for (const auto& [entry, want] : cases) EXPECT_EQ(classify_english(entry).name, want) << entry;
    EXPECT_EQ(classify_english("birthday card").icon, "\U0001F4E6");
}

TEST(GroceryClassifier, LanguageRecords) {
    struct Case {
        std::string tag, entry, english;
    };
    // German compounds go by their ending, as Apfelsaft does by its juice, unless the front tells
    // how the food is kept, as in Tiefkühlpizza and Dosentomaten. Reis must not be taken for Eis,
    // although it ends in the same letters. In the Spanish, French and Portuguese rows the first
    // word leads: "jugo de naranja" is a drink, not fruit. The "bananas" row shows an English word
    // found under "de", and "platano" a word typed without its accent.
    const Case cases[] = {
        {"de", "Tiefkühlpizza", "Frozen"},
        {"de", "Dosentomaten", "Pantry"},
        {"de", "Vollmilch", "Dairy & Refrigerated"},
        {"de", "Apfelsaft", "Beverages"},
        {"de", "Erdnussbutter", "Pantry"},
        {"de", "Milch für Kaffee", "Dairy & Refrigerated"},
        {"de", "Tomaten", "Produce"},
        {"de", "Eis", "Frozen"},
        {"de", "Reis", "Pantry"},
        {"de", "bananas", "Produce"},
        {"es", "jugo de naranja", "Beverages"},
        {"es", "platano", "Produce"},
        {"es", "helado de chocolate", "Frozen"},
        {"es", "lata de atún", "Pantry"},
        {"es", "manzanas", "Produce"},
        {"fr", "lait d'amande", "Dairy & Refrigerated"},
        {"fr", "pommes de terre", "Produce"},
        {"pt-BR", "suco de laranja", "Beverages"},
        {"pt-BR", "pão de forma", "Bakery"},
    };
    // "none" stands in for a missing result, so a failed row prints it beside the expected
    // category.
    for (const auto& c : cases) EXPECT_EQ(classify_in_language(c.entry, c.tag).value_or("none"), c.english) << c.entry;
    EXPECT_FALSE(classify_in_language("Schraubenzieher", "de"));
    // The same word that has no match above gets the German name for "Other" here, and the
    // regional tag "de-AT" is served by the German record.
    EXPECT_EQ(classify_grocery_item("Schraubenzieher", "de-AT"), (GroceryClass{"Sonstiges", "\U0001F4E6"}));
    EXPECT_EQ(classify_grocery_item("Tomaten", "de"), (GroceryClass{"Obst & Gem\u00fcse", "\U0001F34E"}));
}

TEST(GroceryClassifier, TablesHaveTheirStatedShape) {
    const auto english = english_grocery_table();
    // ASSERT, not EXPECT, because the loop below indexes the table and must not run on a shorter
    // one.
    ASSERT_EQ(english.size(), 11u);
    EXPECT_EQ(english.back().category, "Other");
    // "Other" is the fallback and comes last. The language records leave it out, which is why they
    // have ten groups against eleven here.
    const std::vector<std::string_view> order{"Produce", "Dairy & Refrigerated", "Bakery", "Meat & Seafood", "Pantry",
                                              "Frozen", "Beverages", "Snacks", "Household", "Personal Care"};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(english[i].category, order[i]);
    const auto records = grocery_language_records();
    ASSERT_EQ(records.size(), 4u);
    const std::vector<std::string_view> languages{"de", "es", "fr", "pt-BR"};
    for (std::size_t r = 0; r < records.size(); ++r) {
        const auto& rec = records[r];
        EXPECT_EQ(rec.language, languages[r]);
        ASSERT_EQ(rec.keywords.size(), 10u) << rec.language;
        // Position i must name the same category in each record as in the English table.
        for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(rec.keywords[i].category, order[i]);
        // German alone is marked as compound and alone has cut words; a new compound language
        // would need both of these checks widened.
        EXPECT_EQ(rec.compound, rec.language == "de");
        EXPECT_EQ(rec.cut_words.empty(), rec.language != "de");
    }
    EXPECT_EQ(records[0].suffixes.size(), 7u);
    EXPECT_EQ(std::vector<std::string_view>(records[1].suffixes.begin(), records[1].suffixes.end()),
              (std::vector<std::string_view>{"s", "es"}));
    EXPECT_EQ(std::vector<std::string_view>(records[2].suffixes.begin(), records[2].suffixes.end()),
              (std::vector<std::string_view>{"s", "x"}));
    EXPECT_EQ(std::vector<std::string_view>(records[3].suffixes.begin(), records[3].suffixes.end()),
              (std::vector<std::string_view>{"s", "es"}));
}

}  // namespace
}  // namespace orvane::ai::offline
