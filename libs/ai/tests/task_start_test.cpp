/*
 * Checks how free text is divided into tasks: whether a clause opens a new one, whether a misspelt
 * verb still counts, and whether a number begins a date. The answer depends on the clause before
 * and on the languages passed in, so the same words can give different results from row to row.
 * The word helpers and packs behind these decisions are tested at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "offline/brain_dump_words.hpp"
#include "orvane/ai/offline/task_start.hpp"
#include "orvane/platform/spell_service.hpp"

namespace orvane::ai::offline {
namespace {

using nlp::kLanguageDe;
using nlp::kLanguageEn;
using nlp::kLanguageEs;
using nlp::kLanguageFr;
using nlp::kLanguagePt;

TEST(TaskStart, ClausesThatOpenATask) {
    struct Case {
        std::string clause, previous;
        std::vector<nlp::CaptureLanguage> languages;
        bool opens;
    };
    // A verb needs something to act on, so "call", "please call" and "fix it" open nothing. After
    // "buy brushes", "paint the fence" is taken as more shopping, but after "fix the door" it is a
    // new task. German puts the verb last: "Oma anrufen" opens a task after "Milch kaufen", while
    // after a bare "Milch" it does not. The Spanish sentence fails once Spanish is missing from
    // the languages.
    const Case cases[] = {
        {"call mom", "buy milk", {kLanguageEn}, true},
        {"paint the fence", "buy brushes", {kLanguageEn}, false},
        {"paint the fence", "fix the door", {kLanguageEn}, true},
        {"call", "", {kLanguageEn}, false},
        {"please call", "", {kLanguageEn}, false},
        {"fix it", "", {kLanguageEn}, false},
        {"need to call mom", "", {kLanguageEn}, true},
        {"work on the report", "", {kLanguageEn}, true},
        {"work out", "", {kLanguageEn}, false},
        {"don't forget the keys", "", {kLanguageEn}, true},
        {"don't worry", "", {kLanguageEn}, false},
        {"because it leaks", "", {kLanguageEn}, false},
        {"Oma anrufen", "Milch kaufen", {kLanguageDe, kLanguageEn}, true},
        {"Oma anrufen", "Milch", {kLanguageDe, kLanguageEn}, false},
        {"Oma anrufen", "", {kLanguageDe, kLanguageEn}, true},
        {"tengo que llamar al banco", "", {kLanguageEs, kLanguageEn}, true},
        {"y llama a mamá", "", {kLanguageEs, kLanguageEn}, true},
        {"llama y", "", {kLanguageEs, kLanguageEn}, false},
        {"il faut appeler le garage", "", {kLanguageFr, kLanguageEn}, true},
        {"e depois ligue para a mãe", "", {kLanguagePt, kLanguageEn}, true},
        {"tengo que llamar al banco", "", {kLanguageEn}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clause_opens_task(c.clause, c.previous, c.languages, nullptr), c.opens) << c.clause << " / " << c.previous;
}

// Gives the same verdict for every word and suggests nothing, so what tells "cancle" from "cll" in
// the test below is the code's own likeness check and not the speller.
struct ScriptedSpeller final : platform::SpellService {
    platform::SpellVerdict verdict;
    explicit ScriptedSpeller(platform::SpellVerdict v) : verdict(v) {}
    platform::SpellVerdict check_spelling(std::string_view, std::string_view) override { return verdict; }
    std::vector<std::string> suggest_spelling(std::string_view, std::string_view) override { return {}; }
};

TEST(TaskStart, MisspeltVerbsCountWhenTheCheckerAgrees) {
    nlp::CaptureContext context;
    context.languages = {kLanguageEn};
    context.speller = nlp::CaptureSpeller{{}, std::make_shared<ScriptedSpeller>(platform::SpellVerdict::misspelled)};
    // Two things must agree: the checker calls the word misspelled and it resembles a known verb.
    // Without a context there is no checker to ask, so the same clause opens nothing.
    EXPECT_TRUE(clause_opens_task("cancle the gym", "", context.languages, &context));
    EXPECT_FALSE(clause_opens_task("cancle the gym", "", context.languages, nullptr));
    EXPECT_FALSE(clause_opens_task("cll the gym", "", context.languages, &context));  // three letters never count
    EXPECT_FALSE(clause_opens_task("cancle the gym", "buy milk", context.languages, &context));  // not while shopping
    // A checker without a verdict is not taken as a complaint. The likeness check on the next
    // lines is separate and needs no context.
    context.speller->service = std::make_shared<ScriptedSpeller>(platform::SpellVerdict::no_verdict);
    EXPECT_FALSE(word_is_misspelled(context, "cancle"));
    EXPECT_TRUE(looks_like_misspelled_verb("cancle"));
    EXPECT_FALSE(looks_like_misspelled_verb("xyzzy"));
}

TEST(TaskStart, NumbersThatStartADate) {
    struct Case {
        std::string number, text;
        std::vector<nlp::CaptureLanguage> languages;
        bool date;
    };
    // What follows the number decides. An ordinal ending or a small word such as "de" may stand
    // before the month, and a plus sign is accepted, but 32 is no day of a month and "apples" is
    // no month.
    const Case cases[] = {
        {"5", "Mai Oma anrufen", {kLanguageDe}, true},
        {"1", "st May party", {kLanguageEn}, true},
        {"32", "May", {kLanguageEn}, false},
        {"3", "apples", {kLanguageEn}, false},
        {"5", "de mayo pagar", {kLanguageEs}, true},
        {"+7", "of June", {kLanguageEn}, true},
        {"x", "of June", {kLanguageEn}, false},
        {"12", "", {kLanguageEn}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(number_starts_date(c.number, c.text, c.languages), c.date) << c.number << " " << c.text;
}

TEST(TaskStart, WordHelpers) {
    // Five words at most are returned. The lone "--" is stripped to an empty string yet still
    // takes the fifth place, so "ok" is not reached; folded_words drops such a word instead.
    EXPECT_EQ(first_words("  (Call) MOM, now please -- ok extra"),
              (std::vector<std::string>{"call", "mom", "now", "please", ""}));
    EXPECT_EQ(folded_words("Ça   va? --"), (std::vector<std::string>{"ca", "va"}));
    EXPECT_TRUE(word_in_list(std::vector<std::string_view>{"también"}, "TAMBIEN"));
    // A prefix counts only with a blank after it, and that blank stays in the result. The order of
    // the list therefore doesn't matter here, and "stMay" gives no result at all.
    EXPECT_EQ(strip_listed_prefix("st May", {"s", "st"}), " May");  // "s" has no blank after it
    EXPECT_EQ(strip_listed_prefix("st May", {"st", "s"}), " May");
    EXPECT_EQ(strip_listed_prefix("stMay", {"st"}), std::nullopt);
}

// The counts are exact, so adding or removing a word in a list means changing its number here as
// well.
TEST(TaskStart, WordPacksHaveTheirStatedSizes) {
    const auto& e = english_task_words();
    EXPECT_EQ(e.opening.size(), 6u);
    EXPECT_EQ(e.core_verbs.size(), 37u);
    EXPECT_EQ(e.more_verbs.size(), 107u);
    EXPECT_EQ(e.not_a_task.size(), 26u);
    EXPECT_EQ(e.shopping.size(), 6u);
    EXPECT_EQ(e.buyable.size(), 10u);
    struct Sizes {
        nlp::CaptureLanguage language;
        std::size_t verbs, joiners, need, small;
        bool verb_final;
    };
    const Sizes sizes[] = {
        {kLanguageEs, 104, 2, 8, 8, false},
        {kLanguageFr, 81, 2, 7, 6, false},
        {kLanguageDe, 82, 1, 0, 0, true},
        {kLanguagePt, 98, 1, 6, 5, false},
    };
    for (const auto& s : sizes) {
        // English has no pack of this kind and gets a null pointer, as the last check shows, so
        // the pointer must be tested before its lists are read.
        const auto* pack = brain_dump_pack_for(s.language);
        ASSERT_NE(pack, nullptr);
        EXPECT_EQ(pack->action_verbs.size(), s.verbs);
        EXPECT_EQ(pack->joiners.size(), s.joiners);
        EXPECT_EQ(pack->need_phrases.size(), s.need);
        EXPECT_EQ(pack->small_words.size(), s.small);
        EXPECT_EQ(pack->verb_final, s.verb_final);
        for (auto j : pack->joiners) EXPECT_TRUE(j.starts_with(' ') && j.ends_with(' ')) << j;
    }
    EXPECT_EQ(brain_dump_pack_for(kLanguageEn), nullptr);
}

}  // namespace
}  // namespace orvane::ai::offline
