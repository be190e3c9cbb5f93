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

// A reading of a copy of the tokens just read (some marked) keeps the forms
// found for them by place; when another reading or a new line came between,
// those places hold other texts' forms, and every text is found afresh.
TEST(WordMemo, ACopysReadingKeepsOnlyTheFormsOfTheTokensJustRead) {
    const std::vector<const Lexicon*> list = {&lexicon_for(kLanguageFr), &lexicon_for(kLanguageEn)};
    enum class Between { nothing, other_reading, new_line };
    for (Between between : {Between::nothing, Between::other_reading, Between::new_line}) {
        SCOPED_TRACE(static_cast<int>(between));
        detail::WordMemo memo{Lexicons(list)};
        const Lexicons memoised = memo.lexicons();
        const CaptureTokens first = tokenize_capture("Demain MIDI, Réunion!");
        const CaptureTokens other = tokenize_capture("Lundi SOIR; Équipe?");
        ASSERT_EQ(first.size(), other.size());
        auto touch = [&](const CaptureTokens& tokens) {
            for (const CaptureToken& t : tokens) {
                (void)detail::letters_of(memoised, t.text);
                (void)detail::lower_of(memoised, t.text);
            }
        };
        {
            const detail::ReadingTokens reading(memoised, first);
            touch(first);
        }
        if (between == Between::other_reading) {
            const detail::ReadingTokens reading(memoised, other);
            touch(other);
        } else if (between == Between::new_line) {
            memo.reset(Lexicons(list).list());
            touch(other);  // the emptied entries now hold these texts
        }
        CaptureTokens copy = first;
        copy[1].consumed = true;
        const detail::ReadingTokens reading(memoised, copy, first);
        for (const CaptureToken& t : copy) {
            EXPECT_EQ(detail::letters_of(memoised, t.text), token_letters(t.text)) << t.text;
            EXPECT_EQ(detail::lower_of(memoised, t.text), to_lower(t.text)) << t.text;
            EXPECT_EQ(detail::alphanumeric_of(memoised, t.text), trim_to_alphanumeric(t.text)) << t.text;
        }
    }
}

// Lines read one after another on a thread reuse one memo's storage; none
// may see the words an earlier line kept, in other lexicons or the same, nor
// a line read while another is open.
TEST(WordMemo, ALineSeesNoneOfAnEarlierLinesWords) {
    const std::vector<std::string> words = {"mardi", "martes", "Dienstag", "tuesday", "mai", "may",
                                            "demain", "tomorrow", "à", "um", "every", "chaque"};
    const std::vector<std::vector<CaptureLanguage>> runs = {
        {kLanguageFr, kLanguageEn}, {kLanguageEn}, {kLanguageEs, kLanguageEn}, {kLanguageDe, kLanguageEn},
        {kLanguageEn}, {kLanguageFr, kLanguageEn}, {kLanguagePt, kLanguageEn}};
    auto check = [&](const std::vector<const Lexicon*>& list, Lexicons memoised) {
        ASSERT_NE(memoised.memo(), nullptr);
        for (int round = 0; round < 2; ++round)
            for (const std::string& w : words)
                for (bool skip : {false, true})
                    ASSERT_EQ(kinds_seen(memoised, w, skip), kinds_seen(Lexicons(list), w, skip)) << w;
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        std::vector<const Lexicon*> list, inner_list;
        for (auto id : runs[r]) list.push_back(&lexicon_for(id));
        for (auto id : runs[(r + 1) % runs.size()]) inner_list.push_back(&lexicon_for(id));
        const LineLookups line{Lexicons(list)};
        check(list, line.lexicons());
        {
            const LineLookups inner{Lexicons(inner_list)};
            check(inner_list, inner.lexicons());
        }
        check(list, line.lexicons());
    }
}

// A cleared table makes every text afresh, past its first block too.
TEST(WordMemo, ClearedTableForgetsEveryText) {
    detail::MemoTable<std::string> table;
    int made = 0;
    auto fill = [&](const std::string& tag) {
        for (int i = 0; i < 40; ++i) {
            const std::string text = "w" + std::to_string(i);
            const std::string* kept = table.get(text, [&](std::string_view s) {
                ++made;
                return tag + std::string(s);
            });
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(*kept, tag + text);
        }
    };
    fill("a:");
    table.clear();
    fill("b:");
    EXPECT_EQ(made, 80);
}
