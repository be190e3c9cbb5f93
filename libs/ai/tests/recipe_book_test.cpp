#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "orvane/ai/recipes/recipe_choice.hpp"
#include "orvane/ai/recipes/recipe_index.hpp"

namespace orvane::ai::recipes {
namespace {

constexpr std::array kIds{"atomic",      "call",         "email",    "text",       "follow_up", "bill",
                          "utility",     "bank",         "taxes",    "budget",     "insurance", "school",
                          "form",        "returns",      "appointment", "prescription", "groceries", "hire",
                          "pet",         "dishes",       "laundry",  "appliance",  "clean",     "paperwork",
                          "errand",      "travel",       "workout",  "cook",       "car",       "declutter",
                          "move",        "fix",          "plants",   "event",      "gift",      "cv",
                          "job",         "presentation", "meeting",  "review",     "write",     "research",
                          "project",     "trip",         "pack",     "study",      "order",     "generic"};

std::vector<std::string> ids_of(const std::vector<Recipe>& recipes) {
    std::vector<std::string> ids;
    for (const auto& r : recipes) ids.push_back(r.id);
    return ids;
}

TEST(RecipeBooks, TheEnglishBookHasItsCounts) {
    auto english = read_source_book(embedded_book_text("en"));
    ASSERT_TRUE(english) << english.error().text();
    EXPECT_EQ(ids_of(english->recipes), std::vector<std::string>(kIds.begin(), kIds.end()));
    std::size_t triggers = 0, phrases = 0, verbs = 0, with_verbs = 0, steps = 0, conditional = 0;
    std::array<std::size_t, 6> levels{};
    for (const auto& r : english->recipes) {
        triggers += r.triggers.size();
        for (const auto& t : r.triggers) phrases += recipe_words(t).size() >= 2;
        verbs += r.lead_verbs.size();
        with_verbs += !r.lead_verbs.empty();
        steps += r.steps.size();
        EXPECT_TRUE(r.tip) << r.id;
        EXPECT_TRUE(r.id == "atomic" ? r.steps.size() == 2 : r.steps.size() == 9 || r.steps.size() == 10) << r.id;
        for (const auto& s : r.steps) {
            conditional += s.if_any.has_value();
            ASSERT_LE(s.level, 5) << r.id;
            ++levels[s.level];
            EXPECT_TRUE(s.min >= 1 && s.min <= 60) << r.id;
        }
    }
    EXPECT_EQ(triggers, 912u);
    EXPECT_EQ(phrases, 346u);
    EXPECT_EQ(verbs, 118u);
    EXPECT_EQ(with_verbs, 36u);
    EXPECT_EQ(steps, 436u);
    EXPECT_EQ(conditional, 39u);
    EXPECT_EQ(levels, (std::array<std::size_t, 6>{0, 142, 47, 60, 96, 91}));
    EXPECT_EQ(english->encouragement.at("3"),
              "Structured concrete steps. Momentum comes from taking action, not finishing all at once.");
}

TEST(RecipeBooks, TheQuotedRecipesReadAsWritten) {
    auto english = read_source_book(embedded_book_text("en"));
    ASSERT_TRUE(english);
    const auto& r = english->recipes;
    const auto& email = r[2];
    EXPECT_EQ(email.triggers, (std::vector<std::string>{"email", "e mail", "reply", "respond", "inbox", "inbox zero",
                                                        "gmail", "outlook"}));
    EXPECT_EQ(email.lead_verbs, (std::vector<std::string>{"email", "reply", "respond", "answer"}));
    EXPECT_EQ(email.object_fallback, "them");
    EXPECT_EQ(email.tip, "Opening it is the whole step.");
    EXPECT_EQ(email.steps[1].text, "Reread their last message and note what they asked");
    EXPECT_EQ(email.steps[1].if_any->size(), 9u);
    EXPECT_EQ(email.steps[8].text, "Send it");
    EXPECT_TRUE(r[0].atomic);
    EXPECT_EQ(r[0].triggers.size(), 21u);
    EXPECT_EQ(r[0].steps[1].text, "{task}");
    EXPECT_TRUE(r[47].triggers.empty());
    EXPECT_EQ(r[47].steps[0].text, "Write one line on what done looks like for \u201c{task}\u201d");
    EXPECT_EQ(r[47].steps[5].min, 25u);
    std::size_t own_fallbacks = 0;
    for (const auto& recipe : r) own_fallbacks += recipe.object_fallback != "it";
    EXPECT_EQ(own_fallbacks, 10u);
}

// Every translation follows the source step by step, with the object form
// exactly where the English step is conditional.
TEST(RecipeBooks, TranslationsFollowTheSource) {
    auto english = read_source_book(embedded_book_text("en"));
    ASSERT_TRUE(english);
    struct Counts {
        std::string_view tag;
        std::size_t triggers, verbs, with_verbs;
    };
    for (const auto& [tag, triggers, verbs, with_verbs] :
         {Counts{"es", 1444, 203, 37}, Counts{"fr", 1475, 173, 38}, Counts{"de", 1229, 185, 40},
          Counts{"pt-BR", 1322, 163, 42}}) {
        SCOPED_TRACE(tag);
        auto locale = read_locale_book(embedded_book_text(tag));
        ASSERT_TRUE(locale) << locale.error().text();
        ASSERT_EQ(locale->recipes.size(), 48u);
        std::size_t trigger_count = 0, verb_count = 0, recipes_with_verbs = 0;
        for (const auto& r : locale->recipes) {
            trigger_count += r.triggers.size();
            verb_count += r.lead_verbs.size();
            recipes_with_verbs += !r.lead_verbs.empty();
        }
        EXPECT_EQ(trigger_count, triggers);
        EXPECT_EQ(verb_count, verbs);
        EXPECT_EQ(recipes_with_verbs, with_verbs);
        std::size_t tasks = 0;
        for (std::size_t i = 0; i < 48; ++i) {
            const auto& source = english->recipes[i];
            const auto& translated = locale->recipes[i];
            ASSERT_EQ(translated.id, source.id);
            ASSERT_EQ(translated.steps.size(), source.steps.size()) << source.id;
            EXPECT_FALSE(translated.object_fallback) << source.id;
            for (std::size_t s = 0; s < source.steps.size(); ++s) {
                const bool conditional = std::holds_alternative<ConditionalStep>(translated.steps[s]);
                EXPECT_EQ(conditional, source.steps[s].if_any.has_value()) << source.id << " step " << s;
                const auto& text = conditional ? std::get<ConditionalStep>(translated.steps[s]).text
                                               : std::get<std::string>(translated.steps[s]);
                EXPECT_EQ(text.find("{object}"), std::string::npos) << source.id;
                tasks += text.find("{task}") != std::string::npos;
            }
        }
        EXPECT_EQ(tasks, 3u);
        EXPECT_EQ(locale->encouragement.size(), 6u);
    }
    auto spanish = read_locale_book(embedded_book_text("es"));
    const auto& atomic = spanish->recipes[0];
    EXPECT_EQ(atomic.label, "Tarea peque\u00f1a, de un paso");
    EXPECT_EQ(atomic.triggers.size(), 26u);
    EXPECT_TRUE(atomic.lead_verbs.empty());
    EXPECT_EQ(atomic.tip, "No hace falta preparar nada.");
    EXPECT_EQ(atomic.steps, (std::vector<LocaleStep>{std::string("Pausa lo que est\u00e1s haciendo"), std::string("{task}")}));
}

TEST(RecipeBooks, ReadingRefusesWhatTheFormatForbids) {
    const auto source = [](std::string_view step) {
        return std::string(R"({"encouragement":{},"recipes":[{"id":"a","label":"A","triggers":[],"steps":[)") +
               std::string(step) + "]}]}";
    };
    struct Case {
        std::string text;
        std::string error;  // empty: reads
    };
    const Case cases[] = {
        {source(R"({"text":"x","min":1,"level":255})"), ""},
        {source(R"({"text":"x","min":1,"level":256})"), "invalid value: integer `256`, expected u8"},
        {source(R"({"text":"x","min":4294967296,"level":1})"), "invalid value: integer `4294967296`, expected u32"},
        {source(R"({"text":"x","min":1,"level":1,"min":2})"), "duplicate field `min`"},
        {source(R"({"text":"x","level":1})"), "missing field `min`"},
        {source(R"({"text":"x","min":1,"level":1,"if_any":null})"), ""},
        {R"({"recipes":[]})", "missing field `encouragement`"},
        {R"({"encouragement":{},"recipes":[]} x)", "trailing characters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto book = read_source_book(c.text);
        if (c.error.empty()) {
            EXPECT_TRUE(book) << book.error().text();
        } else {
            ASSERT_FALSE(book);
            EXPECT_NE(book.error().text().find(c.error), std::string::npos) << book.error().text();
        }
    }
    auto odd = read_locale_book(R"({"recipes":[{"id":"a","label":"A","steps":[7]}]})");
    ASSERT_FALSE(odd);
    EXPECT_NE(odd.error().text().find("data did not match any variant of untagged enum LocaleStep"), std::string::npos);
    auto twice = read_locale_book(R"({"encouragement":{"3":"a","3":"b"},"recipes":[]})");
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->encouragement.at("3"), "b");
}

TEST(RecipeBooks, OverlaySettlesMismatchesForTheSource) {
    auto english = read_source_book(R"({"encouragement":{"1":"one","3":"three"},"recipes":[
        {"id":"a","label":"A","triggers":["ay"],"lead_verbs":["do"],"tip":"T","steps":[
            {"text":"first","min":3,"level":1,"if_any":["bank"]},{"text":"second","min":4,"level":2}]},
        {"id":"b","label":"B","triggers":["bee"],"steps":[{"text":"only","min":1,"level":1}]},
        {"id":"c","label":"C","triggers":["see"],"steps":[{"text":"c1","min":1,"level":1}]}]})");
    ASSERT_TRUE(english);
    auto locale = read_locale_book(R"({"locale":"xx","status":"anything","encouragement":{"3":"tres"},"recipes":[
        {"id":"a","label":"old","steps":["x"]},
        {"id":"a","label":"Á","tip":"Consejo","steps":[{"text":"primero","if_any":null},"segundo"]},
        {"id":"b","label":"Be","triggers":["abeja"],"steps":["uno","dos"]},
        {"id":"z","label":"Zed","steps":[]}]})");
    ASSERT_TRUE(locale);
    const auto merged = overlay_locale_book(std::move(*english), std::move(*locale));
    EXPECT_EQ(merged.encouragement, (Encouragement{{"1", "one"}, {"3", "tres"}}));
    ASSERT_EQ(ids_of(merged.recipes), (std::vector<std::string>{"a", "b", "c"}));
    const auto& a = merged.recipes[0];
    EXPECT_EQ(a.label, "\u00c1");
    EXPECT_TRUE(a.triggers.empty());
    EXPECT_TRUE(a.lead_verbs.empty());
    EXPECT_EQ(a.tip, "Consejo");
    EXPECT_EQ(a.steps[0].text, "primero");
    EXPECT_EQ(a.steps[0].if_any, (std::vector<std::string>{"bank"}));
    EXPECT_EQ(a.steps[1].text, "segundo");
    EXPECT_EQ(a.steps[1].min, 4u);
    const auto& b = merged.recipes[1];
    EXPECT_EQ(b.label, "Be");
    EXPECT_EQ(b.triggers, (std::vector<std::string>{"abeja"}));
    EXPECT_EQ(b.steps[0].text, "only");  // step counts differ: English steps stay
    EXPECT_EQ(merged.recipes[2].label, "C");
}

TEST(RecipeIndex, WordsAndKeys) {
    EXPECT_EQ(recipe_words("hasn't replied"), (std::vector<std::string>{"hasn", "t", "replied"}));
    EXPECT_EQ(recipe_words("B&Q e-mail gov.br"), (std::vector<std::string>{"b", "q", "e", "mail", "gov", "br"}));
    auto book = build_recipe_book(
        "es", {Recipe{.id = "call", .label = "C", .triggers = {"llamar", "!!", "llamar de nuevo", "Atemübung"},
                      .lead_verbs = {"Recuérdale", "recuérdale"}},
               Recipe{.id = "x", .label = "X", .triggers = {}, .lead_verbs = {"recuerdale"}}},
        {});
    EXPECT_EQ(book.trigger_words[0][1], std::vector<std::string>{});
    EXPECT_EQ(book.single_word_triggers.at("llamar"), (std::vector<TriggerRef>{{0, 0}}));
    EXPECT_EQ(book.phrase_triggers.at("llamar"), (std::vector<TriggerRef>{{0, 2}}));
    EXPECT_EQ(book.single_word_triggers.at("atemubung"), (std::vector<TriggerRef>{{0, 3}}));
    EXPECT_EQ(book.lead_verb_recipes.at("recuerdale"), (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(book.longest_word, 10u);
    auto english = build_recipe_book("en", {Recipe{.id = "cv", .label = "CV", .triggers = {"résumé"}}}, {});
    EXPECT_EQ(english.longest_word, 6u);
    EXPECT_EQ(recipe_books().size(), 5u);
    EXPECT_EQ(&recipe_book_for("fr-CA"), find_recipe_book("fr"));
    EXPECT_EQ(&recipe_book_for("ja"), find_recipe_book("en"));
}

}  // namespace
}  // namespace orvane::ai::recipes
