/*
 * Checks the reader that accepts a short phrase only when all of it is a repeat or a date, and the
 * order in which languages are tried for it. Each phrase is read against one reference day, and
 * the repeat, date and time of day are compared separately because a phrase may give just some of
 * them.
 */
#include "orvane/archive/import/repeat_phrase.hpp"

#include <gtest/gtest.h>

namespace orvane::archive {
namespace {

TEST(RepeatPhrase, WholePhrasesInTheirLanguage) {
    const auto ref = *domain::new_civil_date(2025, 3, 5);
    struct Case {
        std::string phrase;
        std::optional<std::string> repeat;  // display text
        std::optional<domain::CivilDate> date;
        std::optional<std::string> time;
        bool read = true;
    } cases[] = {
        {"jeden Montag", "Every Monday", {}, {}},
        {"jeden Mo.", "Every Monday", {}, {}},
        {"todos los días a las 9", "Every day", {}, "09:00"},
        {"every monday at 9am", "Every Monday", {}, "09:00"},
        {"chaque lundi", "Every Monday", {}, {}},
        {"toda segunda-feira", "Every Monday", {}, {}},
        {"5 March", {}, domain::new_civil_date(2025, 3, 5), {}},
        {"5 mars à 10h", {}, domain::new_civil_date(2025, 3, 5), "10:00"},
        {"1 March 2025", {}, {}, {}, false},  // before the reference day
        {"tomorrow", {}, {}, {}, false},      // no month word
        {"March", {}, {}, {}, false},         // no digit
        {"every monday #home", {}, {}, {}, false},
        {"every monday @work", {}, {}, {}, false},
        {"buy milk every monday", {}, {}, {}, false},
        {"by 5 March", {}, {}, {}, false},  // a deadline
        {"every monday" + std::string(68, ' '), "Every Monday", {}, {}},
        {"every monday" + std::string(69, ' '), {}, {}, {}, false},
    };
    // Phrases in other languages are read although "en" is passed, and their display text is
    // English. The last two rows mark the length limit: "every monday" has 12 characters, so 68
    // spaces make 80, which is read, and 69 make 81, which is refused although the rest is only
    // white space.
    for (const auto& k : cases) {
        auto r = read_repeat_phrase(k.phrase, "", "en", ref);
        ASSERT_EQ(r.has_value(), k.read) << k.phrase;
        if (!r) continue;
        EXPECT_EQ(r->repeat ? std::optional<std::string>(r->repeat->display_text) : std::nullopt, k.repeat) << k.phrase;
        EXPECT_EQ(r->date, k.date) << k.phrase;
        EXPECT_EQ(r->time_of_day, k.time) << k.phrase;
    }
}

TEST(RepeatPhrase, LanguageOrder) {
    using V = std::vector<std::uint8_t>;
    // The languages named come first, German as 3 and French as 2, followed by the fixed order 0,
    // 3, 1, 2, 4 without removing repeats. An empty or unknown language adds nothing in front.
    EXPECT_EQ(phrase_languages("de-AT", "fr"), (V{3, 2, 0, 3, 1, 2, 4}));
    EXPECT_EQ(phrase_languages("", "it"), (V{0, 3, 1, 2, 4}));
    EXPECT_EQ(phrase_language_index(" PT_br "), 4);
    EXPECT_EQ(phrase_language_index("english"), std::nullopt);
}

}  // namespace
}  // namespace orvane::archive
