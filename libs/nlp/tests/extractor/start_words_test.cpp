/*
 * Guards a shortcut: plain_word_without says that a word cannot begin a date or a repeat, so the
 * readers need not be tried there. One test fixes the answer for chosen words. The other walks the
 * vocabulary of five languages, runs the readers at every word passed over, and fails if they find
 * something. A word that starts a mention but lacks its start tag would show up there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extractor/repeat_rules.hpp"
#include "lexicon/start_words.hpp"
#include "lexicon/word_lookup.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;
using nlp_test::time;
using nlp_test::ymd;

namespace {

const CivilDateTime kNow{ymd(2026, 3, 5), time(10, 7)};
const DateOrderContext kOrder{true, false, DottedOrder::none};

// English is put behind every other language, and is not listed twice when it is the language
// itself.
std::vector<const Lexicon*> pair_of(CaptureLanguage lang) {
    return lang == kLanguageEn ? lexicons({kLanguageEn}) : lexicons({lang, kLanguageEn});
}

}  // namespace

TEST(StartWords, PlainWordsWithoutStartTags) {
    // With the union, a word is passed over only if it can start neither a date nor a repeat.
    const LexTagSet both = detail::tag_union(kMentionStartTags, detail::kRepeatStartTags);
    struct Case {
        CaptureLanguage lang;
        std::string word;
        bool passed_over;
    };
    // Digits inside a word do no harm, so "item12" and "x5pm" pass, but a word that begins with a
    // digit, a sign or a brace is kept for the readers, and so is the hyphenated "mid-march".
    const Case cases[] = {
        {kLanguageEn, "call", true},       {kLanguageEn, "Mom", true},        {kLanguageEn, "item12", true},
        {kLanguageEn, "x5pm", true},       {kLanguageDe, "Zahnarzt", true},   {kLanguageEs, "mamá", true},
        {kLanguageEn, "tomorrow", false},  {kLanguageEn, "Tomorrow", false},  {kLanguageEn, "sunday", false},
        {kLanguageEn, "every", false},     {kLanguageEn, "daily", false},     {kLanguageEn, "the", false},
        {kLanguageEn, "minutes", false},   {kLanguageEn, "3pm", false},       {kLanguageEn, "12:30", false},
        {kLanguageEn, "mid-march", false}, {kLanguageEn, "{friday", false},   {kLanguageEn, "+3", false},
        {kLanguageEn, "eod", false},       {kLanguageDe, "halb", false},      {kLanguageDe, "März", false},
        {kLanguageEs, "mañana", false},    {kLanguageFr, "à", false},         {kLanguagePt, "amanhã", false},
        // "end" begins "end of day" without a kind of its own.
        {kLanguageEn, "end", false},
    };
    for (const Case& c : cases) {
        const auto lex = pair_of(c.lang);
        const auto tokens = tokenize_capture(c.word);
        ASSERT_EQ(tokens.size(), 1u) << c.word;
        EXPECT_EQ(detail::plain_word_without(lex, tokens[0], both), c.passed_over) << c.word;
    }
}

// Every word of every lexicon, as written and capitalised, alone and before
// words that finish a date, a time or a repeat: wherever a word is passed
// over, the readers would have found nothing there.
TEST(StartWords, ReadersFindNothingAtAWordPassedOver) {
    // The tails complete what a word may only begin, as " monday" does for "last". The empty one
    // tests the word alone.
    const std::vector<std::string> tails = {"", " 5", " 3pm", " next week", " of march", " 15th", " at 5 morning",
                                            " day", " monday"};
    std::size_t checked = 0;
    for (CaptureLanguage lang : {kLanguageEn, kLanguageEs, kLanguageFr, kLanguageDe, kLanguagePt}) {
        const auto lex = pair_of(lang);
        std::vector<std::string> words = {"call", "item12", "x5pm", "Zahnarzt", "mamá", "rendez"};
        for (const Lexicon* l : lex)
            for (const LexiconEntry& e : l->data().entries)
                for (std::string_view w : e.words) {
                    // A mention starts at the first word of an entry, so "end of day" contributes
                    // "end". Without a space, find returns npos and substr keeps the whole word.
                    std::string first(w.substr(0, w.find(' ')));
                    words.push_back(first);
                    // Subtracting 32 capitalises ASCII letters only, 'a' (97) to 'A' (65), which
                    // is why words that start with an accented letter are left out.
                    if (!first.empty() && first[0] >= 'a' && first[0] <= 'z')
                        words.push_back(static_cast<char>(first[0] - 32) + first.substr(1));
                }
        for (const std::string& w : words)
            for (const std::string& tail : tails) {
                const std::string line = w + tail;
                const auto tokens = preprocess_tokens(lex, tokenize_capture(line));
                detail::WordMemo memo(lex);
                const Lexicons with = memo.lexicons();
                // Every position is tried, so the words of the tail are checked as well.
                for (std::size_t p = 0; p < tokens.size(); ++p) {
                    const TokenView run(tokens, p);
                    if (detail::plain_word_without(with, tokens[p], kMentionStartTags)) {
                        ++checked;
                        auto m = parse_date_mention(run, kNow, kOrder, with);
                        // A mention that ends at 0 covers no token and counts as nothing found.
                        EXPECT_TRUE(!m || m->end == 0) << line << " @" << p;
                    }
                    if (detail::plain_word_without(with, tokens[p], detail::kRepeatStartTags)) {
                        EXPECT_FALSE(detail::read_repeat(run, p, tokens, kNow, kOrder, with)) << line << " @" << p;
                    }
                }
            }
    }
    // Without this the test would also pass if no word were ever passed over, since the date check
    // would then never run.
    EXPECT_GT(checked, 1000u);
}
