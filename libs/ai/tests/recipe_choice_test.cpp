/*
 * Checks how a task title and its request become a recipe choice, a list of steps, a model prompt
 * and finally JSON. The tests build on one another: word matching comes first, then ranking and
 * choice over the embedded books, then the steps a reading renders for a level, and last the
 * prompt and the written breakdown. Most of them are tables of literal cases run against the real
 * books, so editing a book's triggers, step texts or recipe order can change the results expected
 * here.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "orvane/ai/recipes/recipe_choice.hpp"
#include "orvane/ai/recipes/task_breakdown.hpp"
#include "orvane/ai/recipes/task_reading.hpp"

namespace orvane::ai::recipes {
namespace {

// The second argument is a word from a title and the third a form from a book, and the tag decides
// which endings may differ. English accepts a dropped "e" ("baking" for "bake") and a doubled
// consonant ("planned" for "plan"), but not "caller" for "call". Spanish accepts the plural
// "llamadas" but refuses "yas" for the two-letter "ya". German alone of the two tags tried lets a
// compound match by its tail: "steuererklarung" ends in "erklarung", and the same pair fails under
// "fr".
TEST(RecipeChoice, WordForms) {
    struct Case {
        std::string_view tag, word, form;
        bool matches;
    };
    const Case cases[] = {
        {"en", "bake", "bake", true},      {"en", "baked", "bake", true},        {"en", "baking", "bake", true},
        {"en", "bakes", "bake", true},     {"en", "plans", "plan", true},        {"en", "planned", "plan", true},
        {"en", "planning", "plan", true},  {"en", "filed", "file", true},        {"en", "filing", "file", true},
        {"en", "fild", "file", false},     {"en", "stopping", "stop", true},     {"en", "calls", "call", true},
        {"en", "caller", "call", false},   {"en", "ringd", "ring", false},
        {"es", "llamadas", "llamada", true}, {"es", "llamaremos", "llamar", false}, {"es", "yas", "ya", false},
        {"es", "llame", "llame", true},    {"de", "steuererklarung", "erklarung", true},
        {"fr", "steuererklarung", "erklarung", false}, {"de", "akte", "akte", true}, {"de", "ake", "make", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(word_matches(c.tag, c.word, c.form), c.matches) << c.tag << " " << c.word << " ~ " << c.form;
    // Folding depends on the language. Spanish loses its accents and German turns "ß" into "ss",
    // which is why the German forms in the table above are written without umlauts, while English
    // keeps the accents and only lowers the case.
    EXPECT_EQ(book_words("es", "Llamé"), std::vector<std::string>{"llame"});
    EXPECT_EQ(book_words("de", "Straße"), std::vector<std::string>{"strasse"});
    EXPECT_EQ(book_words("en", "Résumé"), std::vector<std::string>{"résumé"});
}

// The embedded books, through the choice a breakdown makes.
TEST(RecipeChoice, ChoosesInEveryLanguage) {
    // The recipe is what the whole request leads to; title_recipe is what the title alone points
    // at. They part when the request overrides the title, and title_recipe is empty when the title
    // matches nothing, even if the list name did.
    struct Case {
        std::string_view language, title;
        RecipeRequest request;
        std::string_view recipe, source;
        std::optional<std::string_view> title_recipe;
    };
    // A picked id, a learned step kind and a small estimate each beat what the title says: "Email
    // the team" becomes call, text or atomic in turn. The estimate rule stops at five minutes, so
    // 6 goes back to email, and 0 counts as no estimate rather than a tiny one. A picked id is
    // trimmed but compared with its case, so "  call " works and "Call" falls through to the
    // fallback.
    const Case cases[] = {
        {"en", "remember to call mom", {}, "call", "matched", "call"},
        {"en", "please please call", {}, "call", "matched", "call"},
        {"en", "Reply to the landlord about the deposit", {}, "email", "matched", "email"},
        {"en", "asdf qwer", {.list_name = "Groceries"}, "groceries", "matched", std::nullopt},
        {"en", "Email the team", {.recipe_id = "  call "}, "call", "picked", "email"},
        {"en", "Email the team", {.step_kind = "text"}, "text", "learned", "email"},
        {"en", "Email the team", {.estimated_minutes = 5}, "atomic", "small", "email"},
        {"en", "Email the team", {.estimated_minutes = 6}, "email", "matched", "email"},
        {"en", "Email the team", {.estimated_minutes = 0}, "email", "matched", "email"},
        {"en", "zzz", {}, "generic", "fallback", std::nullopt},
        {"en", "zzz", {.recipe_id = "Call"}, "generic", "fallback", std::nullopt},
        {"en", "", {}, "generic", "fallback", std::nullopt},
        {"es", "Tengo que llamar al dentista", {}, "call", "matched", "call"},
        {"es", "Llamé al banco", {}, "call", "matched", "call"},  // "llame" and "banco": book order
        {"es", "Hacer una transferencia desde la cuenta bancaria", {}, "bank", "matched", "bank"},
        {"es", "Hacer la compra del mercado", {}, "groceries", "matched", "groceries"},
        {"fr", "Il faut appeler le plombier", {}, "call", "matched", "call"},
        {"fr", "Faire la vaisselle", {}, "dishes", "matched", "dishes"},
        {"de", "Steuererklärung machen", {}, "taxes", "matched", "taxes"},
        {"de", "Noch Zahnarzt Termin buchen", {}, "appointment", "matched", "appointment"},
        {"de", "Wäsche waschen", {}, "laundry", "matched", "laundry"},
        {"pt-BR", "Preciso ligar pro médico", {}, "call", "matched", "call"},
        {"pt-BR", "Lavar a louça", {}, "dishes", "matched", "dishes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + std::string(c.title));
        // The table leaves the language out of the request, so a copy is completed here; without
        // this step the request would not carry the row's language.
        auto request = c.request;
        request.language = c.language;
        const auto choice = choose_recipe_for_request(c.title, request);
        EXPECT_EQ(choice.recipe.id, c.recipe);
        EXPECT_EQ(kind_source_name(choice.kind_source), c.source);
        EXPECT_EQ(choice.title_recipe_id, c.title_recipe);
        // Only the fallback counts as unmatched. A picked, learned or small choice reports matched
        // as true even where the title had no part in it.
        EXPECT_EQ(choice.matched, c.source != "fallback");
        // This has to be an ASSERT, because front() on an empty vector is undefined. It leaves the
        // whole test at the first failure, so later rows would not run. Generic rows are exempt,
        // since a title that matches nothing may have no candidates to offer.
        if (choice.recipe.id != "generic") { ASSERT_FALSE(choice.candidates.empty()); }
        // The chosen recipe leads the candidates even when it went against the title: with "call"
        // picked for "Email the team", call comes first and not email.
        if (choice.recipe.id != "generic") { EXPECT_EQ(choice.candidates.front().id, choice.recipe.id); }
        EXPECT_LE(choice.candidates.size(), 3u);
        // Generic is a last resort and must not be offered as an alternative, whichever way the
        // choice was made.
        for (const auto& candidate : choice.candidates) EXPECT_NE(candidate.id, "generic");
    }
}

// Everyday titles in each language, with the recipe the ranking rules give
// on the embedded books when worked by hand. A tie keeps book order, so
// "Buy a birthday present for mum" is groceries (the lead verb "buy")
// before gift (two triggers): the books lead there.
TEST(RecipeChoice, EverydayTitlesAsTheRulesRankThem) {
    struct Case {
        std::string_view language, title, recipe;
    };
    // The ids record what the ranking returns, so the same errand can land on different recipes:
    // booking a flight is appointment in English, German, French and Spanish but travel in
    // Brazilian Portuguese. After a change to a book, work a failing row through the ranking rules
    // before changing its expected id.
    const Case cases[] = {
        {"en", "Buy a birthday present for mum", "groceries"},
        {"en", "Buy milk and bread", "groceries"},
        {"en", "Call the dentist", "call"},
        {"en", "Pay the electricity bill", "bill"},
        {"en", "Book a flight to Lisbon", "appointment"},
        {"en", "Wrap the christmas presents", "gift"},
        {"en", "Clean the bathroom", "clean"},
        {"en", "Water the plants", "plants"},
        {"en", "Renew my passport", "form"},
        {"en", "Get a haircut", "groceries"},
        {"en", "Prepare the presentation for Monday", "presentation"},
        {"en", "Return the shoes to the shop", "returns"},
        {"en", "Get birthday card for Sam", "groceries"},
        {"en", "Do the laundry", "laundry"},
        {"de", "Geburtstagsgeschenk für Mama kaufen", "gift"},
        {"de", "Milch und Brot kaufen", "groceries"},
        {"de", "Zahnarzt anrufen", "call"},
        {"de", "Stromrechnung bezahlen", "bill"},
        {"de", "Flug nach Lissabon buchen", "appointment"},
        {"de", "Bad putzen", "clean"},
        {"de", "Pflanzen gießen", "plants"},
        {"de", "Präsentation für Montag vorbereiten", "presentation"},
        {"de", "Geschenk für Oma besorgen", "gift"},
        {"de", "Wäsche waschen", "laundry"},
        {"fr", "Acheter un cadeau d'anniversaire pour maman", "groceries"},
        {"fr", "Acheter du lait et du pain", "groceries"},
        {"fr", "Appeler le dentiste", "call"},
        {"fr", "Payer la facture d'électricité", "bill"},
        {"fr", "Réserver un vol pour Lisbonne", "appointment"},
        {"fr", "Nettoyer la salle de bain", "clean"},
        {"fr", "Arroser les plantes", "plants"},
        {"fr", "Préparer la présentation de lundi", "presentation"},
        {"fr", "Faire la lessive", "cook"},
        {"es", "Comprar un regalo de cumpleaños para mamá", "groceries"},
        {"es", "Comprar leche y pan", "groceries"},
        {"es", "Llamar al dentista", "call"},
        {"es", "Pagar la factura de la luz", "bill"},
        {"es", "Reservar un vuelo a Lisboa", "appointment"},
        {"es", "Limpiar el baño", "clean"},
        {"es", "Regar las plantas", "plants"},
        {"es", "Preparar la presentación del lunes", "presentation"},
        {"es", "Poner la lavadora", "dishes"},
        {"pt-BR", "Comprar um presente de aniversário para a mãe", "groceries"},
        {"pt-BR", "Comprar leite e pão", "groceries"},
        {"pt-BR", "Ligar para o dentista", "call"},
        {"pt-BR", "Pagar a conta de luz", "bill"},
        {"pt-BR", "Reservar um voo para Lisboa", "travel"},
        {"pt-BR", "Limpar o banheiro", "clean"},
        {"pt-BR", "Regar as plantas", "plants"},
        {"pt-BR", "Preparar a apresentação de segunda", "presentation"},
        {"pt-BR", "Lavar a roupa", "dishes"},
    };
    // Only the recipe id is compared here. The request carries nothing but the language, so no
    // pick, estimate, list or notes can sway the result and the title decides alone.
    for (const auto& c : cases) {
        RecipeRequest request;
        request.language = c.language;
        EXPECT_EQ(choose_recipe_for_request(c.title, request).recipe.id, c.recipe) << c.language << ": " << c.title;
    }
}

// The translated books: lead verbs, word forms, conditional steps and the
// small-task rule, each in its own language.
TEST(TaskReading, TranslatedBooks) {
    // The level sets how finely the task is split, and holds says whether the step text must be
    // present or must be absent.
    struct Case {
        std::string_view language, title;
        std::uint8_t level;
        RecipeRequest request;
        std::string_view recipe;
        std::string_view step;  // a step the reading must hold
        bool holds = true;
    };
    // The account number step shows how conditional steps work: at level 3 "banco" in the title
    // brings it in, "mamá" does not, and "mamá" with "cuenta" in the notes does, so notes count as
    // much as the title. In German "Bad" brings the sink and toilet step and "Küche" leaves it
    // out. An estimate of 2 minutes turns the plants title into atomic, and a picked "pack" wins
    // over a title that says nothing.
    const Case cases[] = {
        {"es", "Llamar al banco", 3, {}, "call", "Ten a mano tu número de cuenta o referencia"},
        {"es", "Llamar a mamá", 3, {}, "call", "Ten a mano tu número de cuenta o referencia", false},
        {"es", "Llamar a mamá", 3, {.notes = "por la cuenta del seguro"}, "call",
         "Ten a mano tu número de cuenta o referencia"},
        {"es", "Regar las plantas", 1, {.estimated_minutes = 2}, "atomic", "Pausa lo que estás haciendo"},
        {"fr", "Appelle le médecin", 1, {}, "call", "Trouvez le numéro de la personne"},
        {"fr", "Faire les courses", 1, {}, "groceries", "Regardez dans le frigo et les placards"},
        {"de", "Einkaufsliste für Samstag", 1, {}, "groceries", "Schau in Kühlschrank und Schränke"},
        {"de", "Bad putzen", 3, {}, "clean", "Schrubb Waschbecken und Toilette"},
        {"de", "Küche putzen", 3, {}, "clean", "Schrubb Waschbecken und Toilette", false},
        {"pt-BR", "Ligue para o dentista", 1, {}, "call", "Ache o número da pessoa"},
        {"pt-BR", "Pagar o boleto da luz", 1, {}, "bill", "Ache a conta ou o e-mail em que ela veio"},
        {"pt-BR", "Qualquer coisa", 1, {.recipe_id = "pack"}, "pack", "Pegue a mala"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + std::string(c.title));
        // The book is passed in directly, so the request needs no language. Despite its name the
        // call is not given a recipe: it chooses one itself from the title and request, and the
        // result carries the id.
        const auto reading = read_task_for_recipe(recipe_book_for(c.language), c.title, c.level, c.request);
        EXPECT_EQ(reading.recipe_id, c.recipe);
        // The whole text is compared, so rewording a step in a book breaks its row. A row with
        // holds set to false proves something only while its text is still the book's exact
        // wording, which the row next to it with the same text and holds true makes sure of.
        const bool holds = std::any_of(reading.steps.begin(), reading.steps.end(),
                                       [&](const RenderedStep& s) { return s.text == c.step; });
        EXPECT_EQ(holds, c.holds);
    }
}

TEST(RecipeChoice, LeadVerbsOutrankSingleHits) {
    // "text" has the lead verb, "email" one trigger: 3 against 1.
    const auto& book = recipe_book_for("en");
    // The ranking holds positions in book.recipes, best first, not ids, so each entry has to be
    // looked up in the same book it was made from.
    const auto ranking = rank_recipes(book, "text about the inbox");
    ASSERT_GE(ranking.size(), 2u);
    EXPECT_EQ(book.recipes[ranking[0]].id, "text");
    // The title alone speaks for email, yet the picked call is put in front of the recipes the
    // title suggests. The list is still cut to three after that.
    const auto picked = choose_recipe(book, "Email mom about the dentist appointment", {.recipe_id = "call"});
    EXPECT_EQ(picked.candidates.front().id, "call");
    EXPECT_EQ(picked.candidates.size(), 3u);
    // Picking generic on purpose differs from falling back to it: the source is "picked" and
    // matched is true. Because generic never enters the candidates, the list starts with the
    // title's own best recipe instead.
    const auto generic = choose_recipe(book, "Email the bank", {.recipe_id = "generic"});
    EXPECT_EQ(generic.recipe.id, "generic");
    EXPECT_EQ(kind_source_name(generic.kind_source), "picked");
    EXPECT_TRUE(generic.matched);
    EXPECT_EQ(generic.candidates.front().id, book.recipes[rank_recipes(book, "Email the bank")[0]].id);
}

TEST(RecipeChoice, TriggerMatchesAndLines) {
    // Each trigger is listed once, in the order it turns up: "call" appears twice in the title but
    // once in the result. Generic and an unknown id both give an empty list rather than an error.
    EXPECT_EQ(recipe_trigger_matches("en", "Call the bank and call back", "call"),
              (std::vector<std::string>{"call", "back"}));
    EXPECT_TRUE(recipe_trigger_matches("en", "Call the bank", "generic").empty());
    EXPECT_TRUE(recipe_trigger_matches("en", "Call the bank", "nope").empty());
    // Encouragement lines are keyed by the level written as text. A level the book lacks, such as
    // "9", gives an empty string.
    EXPECT_EQ(encouragement_for("de", "3"), find_recipe_book("de")->encouragement.at("3"));
    EXPECT_NE(encouragement_for("de", "3"), encouragement_for("en", "3"));
    EXPECT_EQ(encouragement_for("de", "9"), "");
    // Adding a recipe to the English book means raising this count and keeping generic as the last
    // entry.
    EXPECT_EQ(recipe_book_for("en").recipes.size(), 48u);
    EXPECT_EQ(recipe_book_for("en").recipes.back().id, "generic");
}

TEST(TaskReading, EnglishObjects) {
    const auto& book = recipe_book_for("en");
    // The dereference relies on the English book having a "call" recipe; the cases below read the
    // object of that recipe's verb.
    const auto& call = *find_recipe(book, "call");
    struct Case {
        std::string_view title;
        std::optional<std::string> object;
    };
    // The object is what follows the verb once time words and an "about ..." tail are cut off.
    // Family words turn to "your", so both "mom" and "my sister" are addressed to the user, and a
    // bare "plumber" gains "the". A capital marks a name, so "Mike" stands alone, but in an
    // all-capitals title it tells nothing and the result is "the mike". No object comes back when
    // nothing usable follows the verb, or when the verb belongs to another recipe, as in "Email
    // mom".
    const Case cases[] = {
        {"Call mom tomorrow", "your mom"},
        {"remember to call my sister after work", "your sister"},
        {"Call back the dentist at 5pm", "the dentist"},
        {"call plumber 10:30", "the plumber"},
        {"Call Mike", "Mike"},
        {"CALL MIKE TODAY", "the mike"},
        {"Call the bank about my overdraft", "the bank"},
        {"Call", std::nullopt},
        {"Call with", std::nullopt},
        {"Call the people from the new office in town", std::nullopt},
        {"Email mom", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(read_english_object(c.title, call), c.object) << c.title;
    // A clock word needs either am or pm or two digits of minutes, and brackets around it are
    // ignored. A bare "5" or "2024" therefore stays part of the object, as do "5:3" and "123pm".
    for (std::string_view w : {"5pm", "11am", "10:30", "7.45", "9:15pm", "(5pm)"}) EXPECT_TRUE(is_clock_word(w)) << w;
    for (std::string_view w : {"5", "2024", "123pm", "5:3", "5:300", "5pmish"}) EXPECT_FALSE(is_clock_word(w)) << w;
    // The text is trimmed before its first letter is raised. One letter can become two, as "ß"
    // gives "SS", so the result can't be assumed to have as many letters as the input; the "ß"
    // further in is left alone.
    EXPECT_EQ(capitalize_first("  drink water  "), "Drink water");
    EXPECT_EQ(capitalize_first("ßtraße"), "SStraße");
    EXPECT_EQ(capitalize_first(""), "");
}

TEST(TaskReading, StepsFollowLevelAndWords) {
    const auto& en = recipe_book_for("en");
    const auto texts = [](const TaskReading& r) {
        std::vector<std::string> out;
        for (const auto& s : r.steps) out.push_back(s.text);
        return out;
    };
    // Level 5 with a family word shows the object read from the title being placed in a step's
    // text. The tip belongs to the first step only here; the second has none.
    const auto mom = read_task_for_recipe(en, "Call mom tomorrow", 5, {});
    EXPECT_EQ(mom.steps.front().text, "Find the number for your mom");
    EXPECT_EQ(mom.steps.front().minutes, 2u);
    EXPECT_TRUE(mom.steps.front().is_first);
    EXPECT_EQ(mom.steps.front().tip, "Just find the number. You don't have to call yet.");
    EXPECT_FALSE(mom.steps[1].tip);
    // This step needs two things at once: level 3 or more, and a fitting word in the title or
    // notes. Level 5 with "mom" lacks the word, level 2 with "bank" lacks the level, and "them" at
    // level 3 gets the step only through "banks" in the notes.
    const std::string account = "Have your account number or reference ready";
    const auto has = [&](const TaskReading& r) {
        const auto t = texts(r);
        return std::find(t.begin(), t.end(), account) != t.end();
    };
    EXPECT_FALSE(has(mom));
    EXPECT_TRUE(has(read_task_for_recipe(en, "Call the bank", 3, {})));
    EXPECT_FALSE(has(read_task_for_recipe(en, "Call the bank", 2, {})));
    EXPECT_FALSE(has(read_task_for_recipe(en, "Call them", 3, {})));
    EXPECT_TRUE(has(read_task_for_recipe(en, "Call them", 3, {.notes = "about the banks"})));
    // The same title gives three steps at level 1 and eight at level 5, so a higher level adds
    // steps that the lower one leaves out.
    const auto one = read_task_for_recipe(en, "Call them", 1, {});
    for (const auto& s : one.steps) EXPECT_NE(s.text, "Check when they are open");
    EXPECT_EQ(one.steps.size(), 3u);
    EXPECT_EQ(read_task_for_recipe(en, "Call them", 5, {}).steps.size(), 8u);
    // No estimate is given, so the title alone makes this task atomic. Its text, trimmed and
    // capitalised, becomes the second step.
    const auto water = read_task_for_recipe(en, "  drink water  ", 1, {});
    EXPECT_TRUE(water.atomic);
    EXPECT_EQ(texts(water), (std::vector<std::string>{"Pause what you're doing", "Drink water"}));
    // A Spanish reading never reads an object from the title.
    const auto spanish = read_task_for_recipe(recipe_book_for("es"), "Llamar a mamá", 1, {});
    EXPECT_EQ(spanish.recipe_id, "call");
    EXPECT_EQ(spanish.steps.front().text, "Busca el número de la persona");
    EXPECT_EQ(spanish.steps.front().tip, "Solo busca el número. Todavía no tienes que llamar.");
}

}  // namespace
}  // namespace orvane::ai::recipes

namespace orvane::ai::recipes {
namespace {

// Each part of the prompt has its own line and is left out when it has nothing to say: blank
// notes, an estimate of 0 and the generic recipe add no line. The kind comes from the request
// alone, so "Email Sam" without a pick or step kind names none, and its label stays English even
// when the request says "de".
TEST(TaskBreakdownPrompt, NamesWhatTheModelShouldKnow) {
    struct Case {
        std::string_view title;
        RecipeRequest request;
        std::vector<std::string> hints;
        std::string text;
    };
    // Seven hints and 700 letters of notes both go over their limits; the expected prompt keeps
    // the first six hints and the first 600 letters.
    const std::vector<std::string> seven{"a", "b", "c", "d", "e", "f", "g"};
    const std::string long_notes(700, 'n');
    const Case cases[] = {
        {"  Email \"Sam\" ", {}, {}, "Task to break down: \"Email \\\"Sam\\\"\""},
        {"Email Sam", {.recipe_id = "call", .language = "de"}, {}, "Task to break down: \"Email Sam\"\nKind of task: \"Phone call\""},
        {"Email Sam", {.recipe_id = "generic"}, {}, "Task to break down: \"Email Sam\""},
        {"Email Sam", {.step_kind = "text", .list_name = " Work ", .notes = "  "}, {},
         "Task to break down: \"Email Sam\"\nKind of task: \"Text message\"\nList: \"Work\""},
        {"Email Sam", {.estimated_minutes = 0, .notes = long_notes}, seven,
         "Task to break down: \"Email Sam\"\nNotes: \"" + std::string(600, 'n') +
             "\"\nReference steps: [\"a\", \"b\", \"c\", \"d\", \"e\", \"f\"]"},
        {"Email Sam", {.estimated_minutes = 45}, {}, "Task to break down: \"Email Sam\"\nEstimate: 45 minutes"},
    };
    for (const auto& c : cases) EXPECT_EQ(breakdown_user_prompt(c.title, c.request, c.hints), c.text) << c.title;
}

TEST(TaskBreakdownPrompt, TheOfflineAnswerInThePagesForm) {
    auto offline = heuristic_breakdown("Call mom", 1, {.language = "en"});
    offline.reply.steps.resize(1);
    // The text below is compared character by character, so the ids are set to a known value. The
    // step's id and first_step_id must be the same, since the second refers to the first.
    offline.reply.steps[0].id = offline.reply.first_step_id = "00000000-0000-4000-8000-000000000000";
    std::string out;
    base::json::Writer w(out);
    write_task_breakdown(w, offline);
    // Key order counts in this comparison. Empty optional values such as fallback_notice and
    // learned_word are written as null and not dropped, so a reader of the answer finds each key
    // in place.
    EXPECT_EQ(out,
              R"({"original_task_title":"Call mom","spiciness_level":1,"encouragement_notice":"Here is a calm, )"
              R"(high-level map. Take it one milestone at a time.","first_step_id":"00000000-0000-4000-8000-000000000000",)"
              R"("steps":[{"id":"00000000-0000-4000-8000-000000000000","sort_order":1,"title":"Find the number for )"
              R"(your mom","estimated_minutes":2,"is_startable_two_minute_step":true,"tips":"Just find the number. You )"
              R"(don't have to call yet."}],"is_atomic_bypass":false,"provider_used":"heuristic","fallback_notice":null,)"
              R"("recipe_id":"call","matched":true,"candidates":[{"id":"call","label":"Phone call"}],)"
              R"("kind_source":"matched","learned_word":null,"title_recipe_id":"call"})");
}

}  // namespace
}  // namespace orvane::ai::recipes
