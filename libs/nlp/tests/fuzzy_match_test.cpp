/*
 * Checks the repair of misspelt date words, from the distance between two words up to the pass
 * that changes the tokens of a line. The pass takes the preprocessed tokens, the lexicons and an
 * optional speller, edits the tokens in place and returns what it changed. The speller here is
 * built from a short word list, so the outcome does not depend on installed dictionaries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "capture_support.hpp"
#include "orvane/testing/word_list_speller.hpp"

using namespace orvane::nlp;

TEST(FuzzyMatch, EditDistanceAndCloseMatch) {
    struct Case {
        std::string a, b;
        std::size_t d;
    };
    // Swapping two neighbours costs 1, but the swapped pair cannot be edited again, so "abc" to
    // "ca" is 3. An accented letter counts as one letter although it takes two bytes, and a change
    // of case costs 1.
    const Case cases[] = {
        {"ab", "ba", 1}, {"abc", "ca", 3}, {"", "abc", 3}, {"tomorow", "tomorrow", 1},
        {"caf\xC3\xA9", "cafe", 1}, {"Monday", "monday", 1}, {"mrach", "march", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(edit_distance(c.a, c.b), c.d) << c.a << " / " << c.b;

    EXPECT_TRUE(is_close_match("\xC3\x89picerie", "epice"));
    // Both weekday pairs are two edits apart, yet only this one matches, so distance alone does
    // not decide.
    EXPECT_TRUE(is_close_match("tuesday", "thursday"));
    EXPECT_FALSE(is_close_match("monday", "sunday"));
    EXPECT_FALSE(is_close_match("", "x"));
    EXPECT_TRUE(differs_by_one_substitution("marcx", "march"));
    // A swap changes two positions, so it is not a single substitution.
    EXPECT_FALSE(differs_by_one_substitution("mrach", "march"));
}

TEST(FuzzyMatch, DayOfMonthWords) {
    auto en = nlp_test::lexicons({kLanguageEn});
    auto en_fr = nlp_test::lexicons({kLanguageEn, kLanguageFr});
    auto es = nlp_test::lexicons({kLanguageEs});
    struct Case {
        const char* word;
        bool english, with_french;
    };
    // Days run from 1 to 31, and a number too large for 32 bits must be refused too. "1er" needs
    // the French lexicon, while the English ending is not matched to its number, so "2st" passes.
    const Case cases[] = {
        {"15", true, true}, {"15th", true, true}, {"31.", true, true}, {"32", false, false}, {"0", false, false},
        {"15h", false, false}, {"first", true, true}, {"1er", false, true}, {"2st", true, true},
        {"99999999999", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_day_of_month_word(c.word, en), c.english) << c.word;
        EXPECT_EQ(is_day_of_month_word(c.word, en_fr), c.with_french) << c.word;
    }
    EXPECT_TRUE(is_day_of_month_word("primero", es));
}

// The repairs of date words, with and without a speller that flags the
// misspelt word. Each line shows its repairs as typed>shown, or "-".
TEST(FuzzyMatch, TypoPass) {
    using orvane::platform::WordList;
    auto speller = std::make_shared<orvane::platform::WordListSpeller>(
        std::vector<WordList>{{"en", {"call", "mom", "meeting", "Paris", "5th"}, {}}});
    struct Case {
        const char* text;
        bool with_speller;
        const char* expect;
    };
    // At the start of a line "tomorow" is repaired only if the speller flags it, and a capital
    // keeps it as typed. A cue such as "on" or "due" allows a repair without a speller. Before
    // "5th" the swapped "mrach" is mended either way, but "marcx", with a wrong letter, is not.
    const Case cases[] = {
        {"tomorow call mom", true, "tomorow>Tomorrow"},
        {"tomorow call mom", false, "-"},
        {"Tomorow call mom", true, "-"},
        {"call Tomorow", true, "-"},
        {"meeting on wendesday", false, "wendesday>Wednesday"},
        {"wendesday meeting", true, "-"},
        {"mrach 5th", true, "mrach>March"},
        {"mrach 5th", false, "mrach>March"},
        {"marcx 5th", false, "-"},
        {"todya call", true, "-"},
        {"due todya", false, "todya>Today"},
        {"monday's mondays tmrw 2morrow", true, "-"},
        {"\"tomorow\" call", true, "-"},
        {"on paris", true, "-"},
    };
    auto lex = nlp_test::lexicons({kLanguageEn});
    for (const auto& c : cases) {
        CaptureTokens tokens = preprocess_tokens(lex, tokenize_capture(c.text));
        std::optional<CaptureSpeller> sp;
        if (c.with_speller) sp = CaptureSpeller{{}, speller};
        auto repairs = fix_known_typos(tokens, lex, {kLanguageEn}, sp);
        std::string got;
        for (const auto& r : repairs) got += (got.empty() ? "" : " ") + r.typed + ">" + r.fixed;
        EXPECT_EQ(got.empty() ? "-" : got, c.expect) << c.text << (c.with_speller ? " (speller)" : "");
        // The repair is reported with a capital for display, while the token gets the lower-case
        // form: "Tomorrow" and "tomorrow".
        for (const auto& r : repairs) EXPECT_EQ(tokens[r.token].text, to_lower(r.fixed));
    }
}

TEST(FuzzyMatch, TypoPassSpanishKeepsStoredSpelling) {
    auto lex = nlp_test::lexicons({kLanguageEs});
    CaptureTokens tokens = preprocess_tokens(lex, tokenize_capture("el miercoles"));
    auto repairs = fix_known_typos(tokens, lex, {kLanguageEs}, std::nullopt);
    // "miercoles" folds to the stored word, so nothing needs repairing.
    EXPECT_TRUE(repairs.empty());
    tokens = preprocess_tokens(lex, tokenize_capture("el mierkoles"));
    repairs = fix_known_typos(tokens, lex, {kLanguageEs}, std::nullopt);
    ASSERT_EQ(repairs.size(), 1u);
    // The accent of the stored word comes back with the repair, and unlike the English weekdays it
    // stays in lower case.
    EXPECT_EQ(repairs[0].fixed, "mi\xC3\xA9rcoles");
}
