/*
 * Checks that title_keywords lists lower-case, singular words first and then neighbouring pairs,
 * with filler words, numbers, very short words and repeats left out.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;

TEST(TitleKeywords, WordsAndPairs) {
    auto en = lexicons({kLanguageEn});
    using V = std::vector<std::string>;
    // Pairs join neighbours after filler words are gone: "about the" stands between office and
    // refund, yet "office refund" is a pair.
    EXPECT_EQ(title_keywords("Call the dentist's office about the refund", en),
              (V{"call", "dentist", "office", "refund", "call dentist", "dentist office", "office refund"}));
    EXPECT_EQ(title_keywords("2024 budget review", en), (V{"budget", "review", "budget review"}));
    EXPECT_EQ(title_keywords("buy berries, buy berries!", en), (V{"buy", "berry", "buy berry", "berry buy"}));
    EXPECT_EQ(title_keywords("Mom's gift-wrap", en), (V{"mom", "gift", "wrap", "mom gift", "gift wrap"}));
    EXPECT_EQ(title_keywords("a b cd", en), V{});
    EXPECT_EQ(title_keywords("", en), V{});
    EXPECT_EQ(title_keywords("Die Steuererklärung machen", lexicons({kLanguageDe, kLanguageEn})),
              (V{"steuererklärung"}));
    // Ten words hit two limits: eight words are kept, then six pairs, so the list holds 14 and
    // ends at "six seven".
    auto many = title_keywords("one two three four five six seven eight nine ten", en);
    EXPECT_EQ(many.size(), 14u);
    EXPECT_EQ(many[7], "eight");
    EXPECT_EQ(many.back(), "six seven");
    EXPECT_EQ(singularize_word("bus"), "bus");
    EXPECT_EQ(singularize_word("class"), "class");
    EXPECT_EQ(singularize_word("status"), "status");
    EXPECT_EQ(singularize_word("ties"), "tie");
    EXPECT_EQ(singularize_word("lists"), "list");
}
