#include <gtest/gtest.h>

#include "orvane/ai/offline/list_categoriser.hpp"
#include "orvane/ai/offline/reply_language.hpp"

namespace orvane::ai::offline {
namespace {

using Groups = std::vector<CategoryGroup>;

TEST(ListCategoriser, OfflineFollowsTheCategoryOrder) {
    const auto english = categorize_offline(
        {"bananas", " whole milk ", "dish soap", "", "   ", "2 cans of beans", "ice cream", "AA batteries"}, "en-US");
    EXPECT_EQ(english.groups, (Groups{{"Produce", "\U0001F34E", {"bananas"}},
                                      {"Dairy & Refrigerated", "\U0001F9C0", {"whole milk"}},
                                      {"Pantry", "\U0001F96B", {"2 cans of beans"}},
                                      {"Frozen", "\U0001F9CA", {"ice cream"}},
                                      {"Household", "\U0001F9F9", {"dish soap"}},
                                      {"Other", "\U0001F4E6", {"AA batteries"}}}));
    EXPECT_EQ(english.provider_used, "heuristic");
    const auto german = categorize_offline({"Klopapier", "Tomaten", "Vollmilch"}, "de");
    EXPECT_EQ(german.groups, (Groups{{"Obst & Gem\u00fcse", "\U0001F34E", {"Tomaten"}},
                                     {"Milchprodukte & K\u00fchlregal", "\U0001F9C0", {"Vollmilch"}},
                                     {"Haushalt", "\U0001F9F9", {"Klopapier"}}}));
    EXPECT_TRUE(categorize_offline({}, "en").groups.empty());
    EXPECT_EQ(write_categorized_list(categorize_offline({"milk"}, "en")),
              R"({"groups":[{"category":"Dairy & Refrigerated","icon":"🧀","items":["milk"]}],)"
              R"("provider_used":"heuristic","fallback_notice":null})");
}

TEST(ListCategoriser, ModelRepliesPlaceOnlyTheUsersEntries) {
    const std::vector<std::string> entries{"  apples ", "APPLES", "milk", "bread"};
    const std::string reply = R"(Sure! ```json
{"groups":[{"category":"Produce","icon":"🍎","items":["Apples","Apples","Apples","kiwi"]},
 {"category":"PRODUCE","icon":"x","items":["milk"]},
 {"icon":"🍎🍎🍎🍎🍎🍎🍎🍎🍎","items":[7]},
 {"category":"  ","items":["bread"]},],}
```)";
    auto out = parse_categorization_reply(reply, entries, "openai:gpt-6-luna", "en");
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(out->groups, (Groups{{"Produce", "\U0001F34E", {"apples", "APPLES", "milk"}},
                                   {"Other", "\U0001F4E6", {"bread"}}}));
    EXPECT_EQ(out->provider_used, "openai:gpt-6-luna");

    // Unplaced entries go to the offline classifier and merge by name.
    auto partial = parse_categorization_reply(R"({"groups":[{"category":"Produce","icon":"🥝","items":["kiwi"]}]})",
                                              {"kiwi", "bananas"}, "m", "en");
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->groups, (Groups{{"Produce", "\U0001F95D", {"kiwi", "bananas"}}}));

    const auto long_name = std::string(60, 'n');
    auto shortened = parse_categorization_reply(R"({"groups":[{"category":")" + long_name + R"(","icon":"12345678","items":["kiwi"]}]})",
                                                {"kiwi"}, "m", "en");
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->groups[0].category, std::string(40, 'n'));
    EXPECT_EQ(shortened->groups[0].icon, "12345678");

    EXPECT_EQ(parse_categorization_reply(R"({"groups":{}})", {"a"}, "m", "en").error(),
              "Missing 'groups' array in categorization JSON");
    EXPECT_TRUE(parse_categorization_reply("nope", {"a"}, "m", "en").error().starts_with("Invalid JSON output from LLM: "));
    auto empty = parse_categorization_reply(R"({"groups":[]})", {"milk"}, "m", "fr");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->groups, (Groups{{"Produits laitiers et frais", "\U0001F9C0", {"milk"}}}));
}

TEST(ListCategoriser, IconsNamesAndPrompt) {
    const std::pair<std::string, std::string> icons[] = {
        {"Hortifr\u00fati", "\U0001F34E"}, {"HORTIFR\u00daTI", "\U0001F34E"}, {"  Hortifr\u00fati ", "\U0001F34E"},
        {"Dairy", "\U0001F9C0"},           {"Office", "\U0001F4CE"},          {"Garden", "\U0001F4E6"},
    };
    for (const auto& [name, icon] : icons) EXPECT_EQ(category_icon(name), icon) << name;
    EXPECT_EQ(localized_category_name("Pantry", "fr"), "\u00c9picerie");
    EXPECT_EQ(localized_category_name("pantry", "fr"), "pantry");
    EXPECT_EQ(category_rank("Other"), 99);
    EXPECT_EQ(category_rank("Garden"), 99);
    EXPECT_EQ(item_match_key("  Whole\t MILK "), "whole milk");

    const auto fr = categorizer_system_prompt("fr-CA");
    EXPECT_NE(fr.find("(e.g., 'Fruits et l\u00e9gumes', 'Produits laitiers et frais', 'Boulangerie', 'Viandes et poissons', "
                      "'\u00c9picerie', 'Surgel\u00e9s', 'Boissons', 'Entretien', 'Hygi\u00e8ne et soins', 'Autres'). RULES: 1."),
              std::string::npos);
    EXPECT_TRUE(fr.ends_with(language_instruction("every category name", "fr-CA")));
    EXPECT_NE(fr.find("use French."), std::string::npos);
    const auto it = categorizer_system_prompt("it");
    EXPECT_NE(it.find("'Produce', 'Dairy & Refrigerated', 'Bakery'"), std::string::npos);
    EXPECT_NE(it.find("use Italian."), std::string::npos);
    EXPECT_NE(it.find("[\"Apples\", \"Kale\"] }]} LANGUAGE: Write every category name"), std::string::npos);
}

}  // namespace
}  // namespace orvane::ai::offline
