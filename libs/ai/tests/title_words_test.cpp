#include <gtest/gtest.h>

#include "orvane/ai/recipes/recipe_choice.hpp"

namespace orvane::ai::recipes {
namespace {

using Words = std::vector<std::string>;

// Titles that mix plain ASCII with accented letters, letters whose lower case
// depends on their neighbours or spans two characters, and bytes that are
// not UTF-8, as the recipe books read them.
TEST(TitleWords, CaseFoldAndSplit) {
    struct Case {
        std::string_view tag, title;
        Words words;
    };
    const Case cases[] = {
        {"de", "Noch schnell die STEUERERKLÄRUNG für das Finanzamt", {"noch", "schnell", "die", "steuererklarung", "fur", "das", "finanzamt"}},
        {"en", "Café-Besuch, Résumé!", {"café", "besuch", "résumé"}},
        {"fr", "Réserver l'hôtel (Noël)", {"reserver", "l", "hotel", "noel"}},
        {"es", "ÑANDÚ x2", {"nandu", "x2"}},
        {"de", "\u0130STANBUL Reise", {"istanbul", "reise"}},
        {"en", "\u039F\u0394\u039F\u03A3 trip", {"\u03BF\u03B4\u03BF\u03C2", "trip"}},
        {"de", "e\u0301cole Straße", {"ecole", "strasse"}},
        {"en", "\u01C4EMAL", {"\u01C6emal"}},
        {"de", "ab\xFF" "cd ok", {"ab", "cd", "ok"}},
        {"pt-BR", "Lembrar: 3ª reunião", {"lembrar", "3ª", "reuniao"}},
    };
    for (const auto& c : cases) EXPECT_EQ(book_words(c.tag, c.title), c.words) << c.tag << " " << c.title;
}

}  // namespace
}  // namespace orvane::ai::recipes
