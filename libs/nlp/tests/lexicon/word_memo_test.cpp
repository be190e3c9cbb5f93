#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lexicon/word_lookup.hpp"
#include "orvane/nlp/extractor.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;

namespace {

// Every kind the consulted lexicons give a word, in the order readers see them.
std::vector<LexKind> kinds_seen(Lexicons lx, std::string_view word, bool skip_english) {
    std::vector<LexKind> out;
    detail::any_kind(lx, word, skip_english, [&](const LexKind& k) {
        out.push_back(k);
        return false;
    });
    return out;
}

}  // namespace

// The memo keys short texts by a few machine words; texts that differ in
// one byte anywhere, or only in length, must stay apart.
TEST(WordMemo, KeepsNearTextsApart) {
    const std::vector<std::string> texts = {
        "", "a", "b", "ab", "ba", "aa", "abc", "axc", "abx", "xbc", "abcd", "abxd", "abcx", "abcde", "abxde",
        "abcdefg", "abcxefg", "abcdefgh", "abcdefgx", "abcdxfgh", "abcdefghi", "abcdxfghi", "abcdefghijklmnop",
        "abcdefgxijklmnop", "abcdefghxjklmnop", "abcdefghijklmnox", std::string("ab\0", 3), std::string("a\0b", 3),
        "mañana", "manana", "ma\xC3\xB1" "ana!"};
    detail::MemoTable<std::string> table;
    std::vector<const std::string*> first;
    for (const std::string& t : texts) {
        const std::string* kept = table.get(t, [](std::string_view s) { return std::string(s); });
        ASSERT_NE(kept, nullptr) << t;
        EXPECT_EQ(*kept, t);
        first.push_back(kept);
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(table.get(texts[i], [](std::string_view) { return std::string("made twice"); }), first[i]) << texts[i];
}

TEST(WordMemo, LongTextsAndAFullTableAreLeftToTheCaller) {
    detail::MemoTable<int, 16> table;
    int made = 0;
    auto make = [&](std::string_view) { return ++made; };
    EXPECT_EQ(table.get("seventeen bytes!!", make), nullptr);
    for (int i = 0; i < 16; ++i) ASSERT_NE(table.get("w" + std::to_string(i), make), nullptr);
    EXPECT_EQ(table.get("one more", make), nullptr);
    ASSERT_NE(table.get("w3", make), nullptr);
    EXPECT_EQ(*table.get("w3", make), 4);
    EXPECT_EQ(made, 16);
}

// Readers get the same answers through a capture's memo as from the
// lexicons themselves: every word of the tables, folded and accented forms,
// exclusive words and words no table knows.
TEST(WordMemo, AnswersAsTheLexiconsDo) {
    for (auto ids : {std::vector<CaptureLanguage>{kLanguageEn}, {kLanguageDe, kLanguageEn}, {kLanguageFr, kLanguageEn},
                     {kLanguageEs, kLanguageEn}, {kLanguagePt, kLanguageEn}, {kLanguageFr, kLanguageDe, kLanguageEn}}) {
        std::vector<const Lexicon*> list;
        for (auto id : ids) list.push_back(&lexicon_for(id));
        const Lexicons plain(list);
        // Texts whose trims differ from their lower case, in ASCII and not.
        std::vector<std::string> words = {"", "item42", "Morgen", "MAÑANA", "manana", "Straße", "strasse",
                                          "a very long word list here", "über", "uber", "(Tomorrow!", "3PM,", "..",
                                          "x1-", "-42-", "ÉTÉ.", "\u00ABNo\u00EBl\u00BB", "a.B", "9"};
        for (const Lexicon* lex : list) {
            for (const LexiconEntry& e : lex->data().entries) words.insert(words.end(), e.words.begin(), e.words.end());
            words.insert(words.end(), lex->data().exclusive_words.begin(), lex->data().exclusive_words.end());
        }
        // A fresh memo for every few words, so that none overflows: the first
        // round fills it, the second reads it.
        for (std::size_t from = 0; from < words.size(); from += 32) {
            detail::WordMemo memo(plain);
            const Lexicons memoised = memo.lexicons();
            const std::size_t to = std::min(words.size(), from + 32);
            for (int round = 0; round < 2; ++round)
                for (std::size_t i = from; i < to; ++i) {
                    const std::string& w = words[i];
                    for (bool skip : {false, true})
                        ASSERT_EQ(kinds_seen(memoised, w, skip), kinds_seen(plain, w, skip)) << w << " skip " << skip;
                    // The memo answers tag questions from sets of tags.
                    const auto seen = kinds_seen(plain, w, false);
                    for (unsigned t = 0; round == 1 && t <= static_cast<unsigned>(LexTag::EnergyTopic); ++t) {
                        const auto tag = static_cast<LexTag>(t);
                        const bool has = std::any_of(seen.begin(), seen.end(), [&](const LexKind& k) { return k.tag == tag; });
                        ASSERT_EQ(word_has_tag(memoised, w, tag), has) << w << " tag " << t;
                        for (bool skip : {false, true})
                            ASSERT_EQ(first_kind_with_tag(memoised, w, tag, skip), first_kind_with_tag(plain, w, tag, skip))
                                << w << " tag " << t << " skip " << skip;
                    }
                    ASSERT_EQ(lexicons_for_word(memoised, w).size(), lexicons_for_word(plain, w).size()) << w;
                    ASSERT_EQ(detail::letters_of(memoised, w), token_letters(w));
                    ASSERT_EQ(detail::alphanumeric_of(memoised, w), trim_to_alphanumeric(w));
                    ASSERT_EQ(detail::lower_of(memoised, w), to_lower(w));
                }
        }
    }
}

TEST(WordMemo, PhraseMatchesAsTheLexiconsDo) {
    const std::vector<std::pair<std::vector<CaptureLanguage>, std::string>> lines = {
        {{kLanguageEn}, "call mom the day after tomorrow at the end of the day"},
        {{kLanguageEn}, "later today and end of month, every other week"},
        {{kLanguageFr, kLanguageEn}, "après-demain en fin de journée tous les jours"},
        {{kLanguageDe, kLanguageEn}, "übermorgen am Ende des Tages jeden zweiten Tag"},
        {{kLanguageEs, kLanguageEn}, "pasado mañana a fin de mes cada dos semanas"},
        {{kLanguagePt, kLanguageEn}, "depois de amanhã no fim do dia toda semana"},
    };
    for (const auto& [ids, line] : lines) {
        std::vector<const Lexicon*> list;
        for (auto id : ids) list.push_back(&lexicon_for(id));
        const Lexicons plain(list);
        detail::WordMemo memo(plain);
        const CaptureTokens tokens = preprocess_tokens(plain, tokenize_capture(line));
        for (const Lexicon* lex : list)
            for (const auto& [kind, phrases] : lex->index().kind_table)
                for (std::size_t pos = 0; pos < tokens.size(); ++pos)
                    for (std::size_t limit : {tokens.size(), pos + 1, pos + 2})
                        ASSERT_EQ(match_phrase_within(memo.lexicons(), kind, tokens, pos, limit),
                                  match_phrase_within(plain, kind, tokens, pos, limit))
                            << line << " at " << pos;
    }
}

// A caller that runs the pre-pass and the extractor on one line through one
// set of look-ups gets what each pass gives on its own.
TEST(WordMemo, OneLineSharesItsLookUpsAcrossPasses) {
    const std::vector<std::pair<std::vector<CaptureLanguage>, std::string>> lines = {
        {{kLanguageEn}, "pay rent on the 1st of every month ~10m remind me 30 minutes before"},
        {{kLanguageFr, kLanguageEn}, "rendez-vous à 14h30 tous les lundis, call sam tomorrow at 6pm"},
        {{kLanguageDe, kLanguageEn}, "am 3. März um halb acht Bahn buchen, every weekday until march 31"},
    };
    const CivilDateTime now{*orvane::domain::new_civil_date(2026, 3, 5), *orvane::domain::new_civil_time(10, 7, 0)};
    const DateOrderContext order{true, false, DottedOrder::none};
    for (const auto& [ids, line] : lines) {
        std::vector<const Lexicon*> list;
        for (auto id : ids) list.push_back(&lexicon_for(id));
        const Lexicons plain(list);
        const LineLookups shared(plain);
        ASSERT_NE(shared.lexicons().memo(), nullptr);
        const CaptureTokens tokens = preprocess_tokens(shared.lexicons(), tokenize_capture(line));
        ASSERT_EQ(tokens, preprocess_tokens(plain, tokenize_capture(line))) << line;
        const ExtractionResult a = extract_mentions(tokens, shared.lexicons(), now, order);
        const ExtractionResult b = extract_mentions(tokens, plain, now, order);
        EXPECT_EQ(a.spans, b.spans) << line;
        EXPECT_EQ(a.claimed, b.claimed) << line;
        ASSERT_EQ(a.dates.size(), b.dates.size()) << line;
        for (std::size_t i = 0; i < a.dates.size(); ++i) {
            EXPECT_EQ(a.dates[i].start, b.dates[i].start) << line;
            EXPECT_EQ(a.dates[i].end, b.dates[i].end) << line;
            EXPECT_EQ(a.dates[i].date, b.dates[i].date) << line;
            EXPECT_EQ(a.dates[i].time, b.dates[i].time) << line;
        }
        ASSERT_EQ(a.repeats.size(), b.repeats.size()) << line;
        for (std::size_t i = 0; i < a.repeats.size(); ++i) EXPECT_EQ(a.repeats[i].rule, b.repeats[i].rule) << line;
    }
}

// While a pass reads a line's tokens the memo finds a token's forms by the
// token's place; a text that only starts where a token's does, and a token
// text changed in place once the reading is over, are read as themselves.
TEST(WordMemo, TokenTextsAreFoundByPlaceOnlyWhileRead) {
    const std::vector<const Lexicon*> list = {&lexicon_for(kLanguageFr), &lexicon_for(kLanguageEn)};
    detail::WordMemo memo{Lexicons(list)};
    const Lexicons memoised = memo.lexicons();
    CaptureTokens tokens = tokenize_capture("Demain (3PM) ÉTÉ, a-word-longer-than-sixteen-bytes x!");
    {
        const detail::ReadingTokens reading(memoised, tokens);
        for (int round = 0; round < 2; ++round)
            for (const CaptureToken& t : tokens) {
                EXPECT_EQ(detail::letters_of(memoised, t.text), token_letters(t.text)) << t.text;
                EXPECT_EQ(detail::alphanumeric_of(memoised, t.text), trim_to_alphanumeric(t.text)) << t.text;
                EXPECT_EQ(detail::lower_of(memoised, t.text), to_lower(t.text)) << t.text;
                const std::string_view head = std::string_view(t.text).substr(0, 2);
                EXPECT_EQ(detail::lower_of(memoised, head), to_lower(head)) << t.text;
            }
    }
    tokens[0].text = "Lundi";  // the same place, another text
    EXPECT_EQ(detail::lower_of(memoised, tokens[0].text), "lundi");
    const detail::ReadingTokens again(memoised, tokens);
    EXPECT_EQ(detail::letters_of(memoised, tokens[0].text), "lundi");
}
