/*
 * Feeds small tab-separated texts to read_lexicon_table and checks the parsed fields, then checks
 * that malformed texts give no table.
 */
#include <gtest/gtest.h>

#include "lexicon/lexicon_table.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;

TEST(LexiconTable, ReadsKindsListsRulesAndQuotedEdges) {
    auto d = read_lexicon_table(
        "# comment\nlanguage\tde\nset\tfold_accents\n@inline_separators\t\" und dann \"\tauch\n\n"
        "Today\theute\nWeekday 1\tmo\tmontag\nUnit 0 3\tm\n");
    ASSERT_TRUE(d) << d.error().message;
    EXPECT_EQ(d->language, kLanguageDe);
    EXPECT_TRUE(d->fold_accents);
    EXPECT_FALSE(d->merge_phrases);
    // The quotes are stripped but the spaces inside them stay, which is how a separator can begin
    // or end with a space; the unquoted "auch" is taken as it stands.
    EXPECT_EQ(d->inline_separators, (std::vector<std::string_view>{" und dann ", "auch"}));
    ASSERT_EQ(d->entries.size(), 3u);
    EXPECT_EQ(d->entries[1].kind, LexKind(LexTag::Weekday, 1));
    EXPECT_EQ(d->entries[1].words, (std::vector<std::string_view>{"mo", "montag"}));
    // The numbers after Unit are the code and the form, so "Unit 0 3" reads as minute and letter.
    EXPECT_EQ(d->entries[2].kind, LexKind::unit(UnitCode::minute, UnitForm::letter));
}

TEST(LexiconTable, RejectsWhatItDoesNotKnow) {
    const char* bad[] = {
        "Today\theute\n",                     // no language line
        "language\txx\n",                     // unknown language
        "language\ten\nToday\n",              // kind without words
        "language\ten\nTodai\ttoday\n",       // unknown kind
        "language\ten\nWeekday x\tmon\n",     // bad value
        "language\ten\nset\tfold_everything\n",
        "language\ten\n@suffixes\ts\n",
    };
    for (const char* t : bad) EXPECT_FALSE(read_lexicon_table(t)) << t;
    EXPECT_EQ(lex_kind_named("EnergyTopic 4"), LexKind::energy_topic(Weight::heavy_admin));
    // A name without a number equals the kind built from the tag alone.
    EXPECT_EQ(lex_kind_named("EnergyTopic"), LexKind(LexTag::EnergyTopic));
}
