/*
 * Pins the lexicon data of five languages (entry counts, kind order, flags, word lists) and then
 * the look-ups, derived queries and index built on it. Words reach a look-up in lower case, which
 * is why raw text goes through token_letters first; accents are folded by the look-up itself.
 * Queries over several lexicons depend on which languages are in the list and in what order. The
 * last test covers the text helpers that prepare such words.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "test_support.hpp"

using namespace orvane::nlp;

namespace {

// Turns "0-2,5" into 0, 1, 2, 5; ranges include both ends. A part must start with its number: the
// first dash is read as the range sign, so "-5" would hand std::stoi an empty string, which
// throws.
std::vector<int> expand(const std::string& ranges) {
    std::vector<int> out;
    std::stringstream ss(ranges);
    std::string part;
    while (std::getline(ss, part, ',')) {
        auto dash = part.find('-');
        int a = std::stoi(part.substr(0, dash));
        int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
        for (int k = a; k <= b; ++k) out.push_back(k);
    }
    return out;
}

// Holds plain pointers to the objects lexicon_for refers to, in the order of ids;
// first_word_of_kind depends on that order.
std::vector<const Lexicon*> lexicons(std::initializer_list<CaptureLanguage> ids) {
    std::vector<const Lexicon*> out;
    for (auto id : ids) out.push_back(&lexicon_for(id));
    return out;
}

// Compares whole kinds, value included. A bare LexTag converts to a LexKind, so it matches only
// the kind made from that tag alone.
bool has(CaptureLanguage lang, std::string_view word, LexKind kind) {
    auto kinds = lexicon_lookup(lexicon_for(lang), word);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

TEST(Lexicon, EntryCountsAndKindOrder) {
    struct Row {
        CaptureLanguage lang;
        std::size_t entries;
        // Numeric LexTag values, so renumbering the enum changes these strings even if the tables
        // stay the same.
        std::string order;
    };
    const Row rows[] = {
        {kLanguageEn, 187, "0-62,66-69,71-81,63-64,82-84,99-102"},
        {kLanguageEs, 154, "0-4,8,10-19,24-25,92,26,89-91,29-30,32,34-37,87,38-39,41-45,47-48,85-86,88,50-62,66-80,65,63-64,82-84,99-102"},
        {kLanguageFr, 163, "0-4,8,10-21,24-25,92,26,89-91,95-96,93,29-30,32,34-37,87,38-39,41-47,97,48,85-86,88,50-62,66-80,63-64,82-84,99-102"},
        {kLanguageDe, 167, "0-4,6-8,10-13,98,14-21,24-25,92,26,89-90,93-96,29-32,34-39,41-47,97,85-86,50-62,66-80,63-64,82-84,99-102"},
        {kLanguagePt, 154, "0-4,8,10-19,24-25,92,26,89-91,29-30,32,34-37,87,38-39,41-45,47-48,85-86,88,50-62,66-80,65,63-64,82-84,99-102"},
    };
    for (const Row& r : rows) {
        const LexiconData& d = lexicon_data_for(r.lang);
        EXPECT_EQ(d.language, r.lang);
        // Stops the whole test at the first wrong count, so later languages are then not checked.
        ASSERT_EQ(d.entries.size(), r.entries) << int(r.lang);
        std::vector<int> seen;
        for (const auto& e : d.entries) {
            int t = static_cast<int>(e.kind.tag);
            // Only neighbouring repeats collapse: tags 3, 3, 5, 3 give 3, 5, 3, so a group split
            // in two shows up in the comparison.
            if (seen.empty() || seen.back() != t) seen.push_back(t);
        }
        EXPECT_EQ(seen, expand(r.order)) << int(r.lang);
    }
}

TEST(Lexicon, FlagsAndWordLists) {
    const auto& en = lexicon_data_for(kLanguageEn);
    const auto& de = lexicon_data_for(kLanguageDe);
    EXPECT_FALSE(en.fold_accents || en.merge_phrases || en.ordinal_dot);
    EXPECT_TRUE(de.fold_accents && de.merge_phrases && de.ordinal_dot && de.decimal_comma);
    EXPECT_FALSE(de.hour_letter_times);
    EXPECT_TRUE(lexicon_data_for(kLanguageFr).hour_letter_times);
    EXPECT_EQ(en.hour_suffixes.size(), 3u);
    EXPECT_EQ(en.inline_separators[0], " and then add ");
    EXPECT_EQ(lexicon_data_for(kLanguageFr).exclusive_words.size(), 37u);
    EXPECT_EQ(lexicon_data_for(kLanguagePt).infinitive_endings.back(), "pôr");
    EXPECT_TRUE(de.plural_suffixes.empty());
}

TEST(Lexicon, LookupsFoldAndKeepEntryOrder) {
    auto before = lexicon_lookup(lexicon_for(kLanguageEn), "before");
    std::vector<LexTag> tags;
    for (auto k : before) tags.push_back(k.tag);
    // Compared as a sequence, so the same five tags in another order would fail.
    EXPECT_EQ(tags, (std::vector<LexTag>{LexTag::Before, LexTag::DueLead, LexTag::DateLead, LexTag::ScheduleLead,
                                         LexTag::Early}));
    EXPECT_TRUE(has(kLanguageDe, "morgen", LexTag::Tomorrow));
    EXPECT_TRUE(has(kLanguageDe, "morgen", LexKind::day_part(DayPartCode::morning)));
    EXPECT_TRUE(has(kLanguageDe, token_letters("Fünf"), LexKind(LexTag::NumberWord, 5)));
    EXPECT_TRUE(has(kLanguageDe, "funf", LexKind(LexTag::NumberWord, 5)));
    EXPECT_TRUE(has(kLanguageDe, "spätestens", LexTag::AtTheLatest));
    // Folding turns ä into a, not ae, so the "ae" spelling is a different key and finds nothing.
    EXPECT_TRUE(has(kLanguageDe, "spaetestens", LexTag::AtTheLatest) == false);
    EXPECT_TRUE(has(kLanguageDe, "einschliesslich", LexTag::Until) == false);  // a phrase key, not a word
    EXPECT_TRUE(has(kLanguageDe, "bis einschließlich", LexTag::Until));
    EXPECT_TRUE(has(kLanguageDe, "bis einschliesslich", LexTag::Until));
    EXPECT_TRUE(has(kLanguageFr, "aujourd\u2019hui", LexTag::Today));
    EXPECT_FALSE(has(kLanguageEn, "don\u2019t", LexTag::Today));
    // The look-up does not lower-case its word; token_letters does, and it also drops the comma in
    // the next check.
    EXPECT_TRUE(lexicon_lookup(lexicon_for(kLanguageEn), "Tomorrow").empty());
    EXPECT_TRUE(has(kLanguageEn, token_letters("Tomorrow,"), LexTag::Tomorrow));
    // The word is the same in both numbers, so the table has to give it both unit forms.
    EXPECT_TRUE(has(kLanguageFr, "mois", LexKind::unit(UnitCode::month, UnitForm::singular)));
    EXPECT_TRUE(has(kLanguageFr, "mois", LexKind::unit(UnitCode::month, UnitForm::plural)));
    EXPECT_TRUE(has(kLanguageEs, "mañanas", LexKind::day_part(DayPartCode::morning)));
    EXPECT_FALSE(has(kLanguageEs, "mañanas", LexTag::Tomorrow));
}

TEST(Lexicon, ExclusiveWordsAndDerivedQueries) {
    auto de_en = lexicons({kLanguageDe, kLanguageEn});
    auto en = lexicons({kLanguageEn});
    // "die" is exclusive to German, so English is left out for it, while "tomorrow" keeps both
    // lexicons.
    EXPECT_EQ(lexicons_for_word(de_en, "die").size(), 1u);
    EXPECT_EQ(lexicons_for_word(de_en, "tomorrow").size(), 2u);
    EXPECT_TRUE(lexicon_contains(de_en, "also", LexTag::StopWord) == false);  // "also" is only German here
    EXPECT_TRUE(lexicon_contains(en, "also", LexTag::StopWord));
    EXPECT_FALSE(word_has_tag(en, "die", LexTag::Article));
    EXPECT_TRUE(word_has_tag(de_en, "die", LexTag::Article));
    // The English lexicon is passed over here, so "today" finds nothing although English is in the
    // list.
    EXPECT_TRUE(lexicon_contains_non_english(de_en, "heute", LexTag::Today));
    EXPECT_FALSE(lexicon_contains_non_english(de_en, "today", LexTag::Today));

    EXPECT_EQ(weekday_of_word(de_en, "montags"), 0);
    // Weekdays count from Monday as 1, so "mi" gives 3 and "fri" gives 5; the 0 for "montags" lies
    // outside that range.
    EXPECT_EQ(weekday_of_word(de_en, "mi"), 3);
    EXPECT_EQ(weekday_of_word(en, "fri"), 5);
    EXPECT_EQ(month_of_word(en, "sept"), 9u);
    EXPECT_EQ(month_of_word(lexicons({kLanguageDe}), "marz"), 3u);
    EXPECT_FALSE(month_of_word(en, "tomorrow"));

    const UnitForm abbr[] = {UnitForm::abbreviation};
    // 255 means that no unit matched in the accepted forms; with the same filter Spanish knows "h"
    // and gives 1.
    EXPECT_EQ(unit_of_word(en, "h", abbr), 255);
    EXPECT_EQ(unit_of_word(lexicons({kLanguageEs}), "h", abbr), 1);
    const UnitForm any[] = {UnitForm::singular, UnitForm::plural, UnitForm::abbreviation, UnitForm::letter};
    EXPECT_EQ(unit_of_word(en, "weeks", any), 3);

    // The list order decides: Spanish comes first, so its phrase wins over the English one.
    EXPECT_EQ(first_word_of_kind(lexicons({kLanguageEs, kLanguageEn}), LexTag::EndOfDay), "fin del día");
    EXPECT_EQ(first_word_of_kind(en, LexTag::DayOrdinal), std::nullopt);
    EXPECT_EQ(first_word_of_kind(en, std::nullopt), std::nullopt);
}

TEST(Lexicon, IndexShape) {
    const auto& en = lexicon_for(kLanguageEn).index();
    EXPECT_TRUE(en.phrases.empty());  // English joins no phrases
    EXPECT_GE(en.max_word_chars, std::string_view("wednesday").size());
    const auto& es = lexicon_for(kLanguageEs).index();
    ASSERT_FALSE(es.phrases.empty());
    // Phrases are ordered by word count, longest first, so a scan from the front meets a longer
    // phrase before a shorter one.
    for (std::size_t i = 1; i < es.phrases.size(); ++i) EXPECT_GE(es.phrases[i - 1].size(), es.phrases[i].size());
    const auto& eod = en.kind_table.at(LexTag::EndOfDay);
    EXPECT_EQ(eod.front().words.size(), 4u);  // "end of the day" before the shorter phrases
    EXPECT_EQ(eod.front().joined, "end of the day");
    EXPECT_EQ(eod.back().words.size(), 1u);
    // The map holds positions into phrases, so reordering phrases without rebuilding the map would
    // break this link.
    for (const auto& [first, at] : es.phrases_by_first)
        for (std::size_t i : at) EXPECT_EQ(es.phrases[i][0], first);
}

TEST(WordKeys, Helpers) {
    // Folding keeps the case: ß becomes "ss" and its capital form "SS".
    EXPECT_EQ(fold_for_lexicon("Straße café naïve \u1E9E"), "Strasse cafe naive SS");
    EXPECT_EQ(fold_for_lexicon("l\u02BCan"), "l'an");
    EXPECT_EQ(token_letters("(15%)"), "");
    EXPECT_EQ(trim_to_alphanumeric("(15%)"), "15");
    // token_letters drops digits even inside a word, whereas trim_to_alphanumeric only strips the
    // edges and keeps "14h30" whole.
    EXPECT_EQ(token_letters("14h30"), "h");
    EXPECT_EQ(trim_to_alphanumeric("14h30"), "14h30");
    EXPECT_EQ(token_letters("don't"), "don't");
    // An apostrophe survives between letters, as in "don't", but not at the end.
    EXPECT_EQ(token_letters("d'"), "d");
    EXPECT_EQ(token_letters("ÉTÉ!"), "été");
    EXPECT_TRUE(is_punctuation_only("...\u2026"));
    // Empty text does not count as punctuation.
    EXPECT_FALSE(is_punctuation_only(""));
    EXPECT_FALSE(is_punctuation_only("(a)"));
    // Characters are counted, not bytes: the emoji takes four bytes in UTF-8 but adds one.
    EXPECT_EQ(count_text_chars("año🎉"), 4u);
    EXPECT_EQ(uppercase_count("ÀbC"), 2u);
    for (std::string_view s : {"5$", "5€", "5\u20B8", "5\u20BA", "5\u20B9", "5\u20BD", "5£", "5¥", "5\u20A9"})
        EXPECT_TRUE(ends_with_currency_symbol(s)) << s;
    EXPECT_FALSE(ends_with_currency_symbol("5¢"));
    // Zero stands for the last one, not for a position before the first.
    EXPECT_EQ(ordinal_text(0), "last");
    EXPECT_EQ(ordinal_text(1), "1st");
    EXPECT_EQ(ordinal_text(12), "12th");
    EXPECT_EQ(ordinal_text(22), "22nd");
    // The last two digits decide for the teens: 113 ends in 13 and takes "th", while 22 takes
    // "nd".
    EXPECT_EQ(ordinal_text(113), "113th");
    std::vector<std::string> items{"Mon", "Wed", "Fri"};
    EXPECT_EQ(join_with_and(items), "Mon, Wed and Fri");
    EXPECT_EQ(join_with_and(std::span(items).first(1)), "Mon");
    EXPECT_EQ(join_with_and({}), "");
}
