/*
 * Checks how a typed line becomes tokens, how neighbouring tokens are joined into day ordinals and
 * phrases, and how phrases are then looked up over the result. Tables compare a short rendering of
 * the tokens with the expected one, while the span tests compare offsets in characters, bytes and
 * UTF-16 units. Lines go through tokenize_capture first and, where a language's joins matter,
 * through preprocess_tokens before matching. Token positions in the expectations therefore count
 * joined tokens once.
 */
#include <gtest/gtest.h>

#include "orvane/base/unicode.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;

namespace {

// Renders tokens as "text" with "*" for consumed and "!" for punctuation.
std::vector<std::string> show(const CaptureTokens& tokens) {
    std::vector<std::string> out;
    // The marks follow the text, so a punctuation token "!" shows as "!!" and a consumed token
    // with no text shows as a bare "*".
    for (const auto& t : tokens) out.push_back(t.text + (t.consumed ? "*" : "") + (t.punctuation ? "!" : ""));
    return out;
}

std::vector<const Lexicon*> lexicons(std::initializer_list<CaptureLanguage> ids) {
    std::vector<const Lexicon*> out;
    for (auto id : ids) out.push_back(&lexicon_for(id));
    return out;
}

// Characters and UTF-16 units in the text before a byte offset, as base reads them.
std::size_t chars_before(std::string_view text, std::size_t byte) {
    // Recounts the whole prefix for each offset, which is slow but independent of any running
    // count the tokenizer keeps. The byte may equal the text's size but not exceed it, as substr
    // would throw.
    return orvane::base::count_scalars(text.substr(0, byte));
}
std::size_t utf16_units_before(std::string_view text, std::size_t byte) {
    return orvane::base::utf8_to_utf16(text.substr(0, byte)).size();
}

}  // namespace

TEST(Tokenizer, Table) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // Quotes make one consumed token without the quote marks, and an unclosed quote runs to the
    // end of the line. After "#" or "@" the quoted words join the sign and stay unconsumed. A
    // backslash is dropped and marks its word consumed, but a lone one at the end stays as text.
    // Trailing marks split off: "3.," gives "." and "," apart, while ".." and "?!" stay whole. An
    // emoji parts from letters, yet one built with a zero-width joiner is not cut.
    const Case cases[] = {
        {"Buy milk tomorrow!", {"Buy", "milk", "tomorrow", "!!"}},
        {"Call mom \u201Ctomorrow\u201D", {"Call", "mom", "tomorrow*"}},
        {"\\tomorrow", {"tomorrow*"}},
        {"\\ x", {"*", "x"}},
        {"a \\", {"a", "\\"}},
        {"#\u201Chome office\u201D #home", {"#home office", "#home"}},
        {"#\"", {"#"}},
        {"@\"big list", {"@big list"}},
        {"\u201ETermin\u201C \u201CTermin\u201D \u00ABrdv\u00BB", {"Termin*", "Termin*", "rdv*"}},
        {"\"open to the end", {"open to the end*"}},
        {"x \"", {"x", "*"}},
        {"Party🎉!", {"Party", "🎉", "!!"}},
        {"🎉", {"🎉"}},
        {"🎉Party", {"🎉", "Party"}},
        {"Party!🎉", {"Party", "!!", "🎉"}},
        {"👩\u200D💻work", {"👩\u200D💻", "work"}},
        {"3., 3.. ok?!", {"3", ".!", ",!", "3", "..!", "ok", "?!!"}},
        {"(note) ... -", {"(note)", "...!", "-!"}},
        {"e.g. done", {"e.g", ".!", "done"}},
        {"", {}},
        {" \t\u00A0\u3000 ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(show(tokenize_capture(c.text)), c.tokens) << c.text;
}

TEST(Tokenizer, InvalidBytesDoNotBreakIt) {
    auto t = tokenize_capture("a\xff\xfe b \xe2\x82");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "a\xff\xfe");
    // The last token is the cut-off sequence in bytes 6 and 7, so its end is the size of the text.
    EXPECT_EQ(t[2].byte_end, 8u);
}

TEST(Tokenizer, OffsetsOnIllFormedInputAgreeWithBase) {
    // "\xE1\x80" is one maximal subpart, so one U+FFFD; "\x80\x80" is two.
    const std::string text = "x\xE1\x80 tomorrow \x80\x80 y";
    auto t = tokenize_capture(text);
    ASSERT_EQ(t.size(), 4u);
    // In characters, "x" is 0, the U+FFFD 1 and the space 2, so "tomorrow" covers 3 to 11,
    // although it starts at byte 4.
    EXPECT_EQ(std::tie(t[1].start, t[1].end), std::make_tuple(3u, 11u));
    EXPECT_EQ(t[3].start, 15u);
    for (const auto& tok : t) {
        EXPECT_EQ(tok.start, chars_before(text, tok.byte_start)) << tok.text;
        EXPECT_EQ(tok.end, chars_before(text, tok.byte_end)) << tok.text;
        EXPECT_EQ(tok.u16_start, utf16_units_before(text, tok.byte_start)) << tok.text;
        EXPECT_EQ(tok.u16_end, utf16_units_before(text, tok.byte_end)) << tok.text;
    }
}

// Lines of any length, short or far longer than a typed one, keep their
// offsets: every token's characters and UTF-16 units agree with base.
TEST(Tokenizer, LongLinesKeepTheirOffsets) {
    for (std::size_t words : {1u, 20u, 21u, 22u, 40u, 200u}) {
        std::string text;
        // The pieces make the three counts drift apart: "año " is 5 bytes, 4 characters and 4
        // units, and the emoji piece is 7 bytes, 4 characters and 5 units.
        for (std::size_t w = 0; w < words; ++w) text += w % 3 == 0 ? "año " : w % 3 == 1 ? "🎉x, " : "b ";
        const auto t = tokenize_capture(text);
        ASSERT_FALSE(t.empty()) << words;
        // Each piece ends in one space, which belongs to no token, so the last token ends one byte
        // before the text does.
        EXPECT_EQ(t.back().byte_end, text.size() - 1) << words;
        for (const auto& tok : t) {
            // This equality holds because the line has no quotes or backslashes; a quoted token's
            // span is wider than its text.
            EXPECT_EQ(tok.text, text.substr(tok.byte_start, tok.byte_end - tok.byte_start)) << words;
            EXPECT_EQ(tok.start, chars_before(text, tok.byte_start)) << words;
            EXPECT_EQ(tok.end, chars_before(text, tok.byte_end)) << words;
            EXPECT_EQ(tok.u16_start, utf16_units_before(text, tok.byte_start)) << words;
            EXPECT_EQ(tok.u16_end, utf16_units_before(text, tok.byte_end)) << words;
        }
    }
}

TEST(Tokenizer, SpansInCharsBytesAndUtf16) {
    auto t = tokenize_capture("año \u201C🎉x\u201D b");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "año");
    EXPECT_EQ(std::tie(t[0].start, t[0].end, t[0].byte_start, t[0].byte_end), std::make_tuple(0u, 3u, 0u, 4u));
    // The quoted token covers its quotes; 🎉 is one char, 4 bytes, 2 UTF-16 units.
    EXPECT_EQ(t[1].text, "🎉x");
    EXPECT_TRUE(t[1].consumed);
    EXPECT_EQ(std::tie(t[1].start, t[1].end), std::make_tuple(4u, 8u));
    // Each curly quote takes 3 bytes, so the span is 3 + 4 + 1 + 3 = 11 bytes, from 5 to 16.
    EXPECT_EQ(std::tie(t[1].byte_start, t[1].byte_end), std::make_tuple(5u, 16u));
    EXPECT_EQ(std::tie(t[1].u16_start, t[1].u16_end), std::make_tuple(4u, 9u));
    EXPECT_EQ(std::tie(t[2].start, t[2].u16_start, t[2].byte_start), std::make_tuple(9u, 10u, 17u));
    EXPECT_EQ(t[2].source_start, t[2].start);
    EXPECT_EQ(t[2].source_end, t[2].end);
}

TEST(Preprocess, JoinsDayOrdinalsAndPhrases) {
    struct Case {
        std::vector<CaptureLanguage> langs;
        std::string text;
        std::vector<std::string> tokens;
    };
    // A period joins the number before it only under German, when it touches the number and the
    // number can be a day: 3 joins, 32 does not. Phrases join if any given language knows them,
    // whatever their case or accents, and keep the typed spelling. A quoted word or a leading "#"
    // prevents the join.
    const Case cases[] = {
        {{kLanguageDe}, "am 3. Mai", {"am", "3.", "Mai"}},
        {{kLanguageDe}, "am 3 . Mai", {"am", "3", ".!", "Mai"}},
        {{kLanguageDe}, "am 32. Mai", {"am", "32", ".!", "Mai"}},
        {{kLanguageEn}, "am 3. Mai", {"am", "3", ".!", "Mai"}},
        {{kLanguageEs}, "el fin de semana", {"el", "fin de semana"}},
        {{kLanguageEs}, "Fin Del Dia, ok", {"Fin Del Dia", ",!", "ok"}},
        {{kLanguageEs}, "fin \"del\" día", {"fin", "del*", "día"}},
        {{kLanguageEn}, "the day after tomorrow", {"the", "day", "after", "tomorrow"}},
        {{kLanguageEn, kLanguageDe}, "heute Abend um 8", {"heute Abend", "um", "8"}},
        {{kLanguageFr}, "#fin de journée", {"#fin", "de", "journée"}},
        {{kLanguageDe}, "bis einschliesslich Freitag", {"bis einschliesslich", "Freitag"}},
    };
    for (const Case& c : cases) {
        // Built by hand because the lexicons helper takes an initializer_list, which a vector
        // cannot be passed as.
        std::vector<const Lexicon*> lex;
        for (auto id : c.langs) lex.push_back(&lexicon_for(id));
        EXPECT_EQ(show(preprocess_tokens(lex, tokenize_capture(c.text))), c.tokens) << c.text;
    }
    auto joined = preprocess_tokens(lexicons({kLanguageEs}), tokenize_capture("x fin de  semana"));
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[1].text, "fin de semana");
    // The joined text has single spaces, 13 characters, but the span still covers the double space
    // of the source, 2 to 16.
    EXPECT_EQ(std::tie(joined[1].start, joined[1].end, joined[1].byte_start, joined[1].byte_end),
              std::make_tuple(2u, 16u, 2u, 16u));
}

TEST(PhraseMatch, MatchesOverTokensAndJoinedTokens) {
    auto en = lexicons({kLanguageEn});
    auto es = lexicons({kLanguageEs});
    auto t_en = tokenize_capture("by end of the day and end of day");
    // The answer is the number of tokens matched: "end of the day" takes 4 from index 1, and "end
    // of day" takes 3 from index 6. An index past the end gives no match instead of reading there.
    EXPECT_EQ(match_phrase_at(en, LexTag::EndOfDay, t_en, 1), 4u);
    EXPECT_EQ(match_phrase_at(en, LexTag::EndOfDay, t_en, 6), 3u);
    EXPECT_EQ(match_phrase_at(en, LexTag::EndOfDay, t_en, 0), std::nullopt);
    EXPECT_EQ(match_phrase_at(en, LexTag::EndOfDay, t_en, 99), std::nullopt);
    auto t_es = preprocess_tokens(es, tokenize_capture("hasta fin del día"));
    // Preprocessing has already made "fin del día" one token, so the match length is 1.
    EXPECT_EQ(match_phrase_at(es, LexTag::EndOfDay, t_es, 1), 1u);

    auto t = tokenize_capture("call tonight this week");
    // Ranges leave out their end: {0, 2} is "call tonight" and {2, 4} is "this week". The answer
    // is an index into all the tokens, not into the range, hence 2 for the second item.
    std::vector<TokenRange> items{{0, 2}, {2, 4}, {3, 4}};
    EXPECT_EQ(find_tonight_or_this(t, en, items, 0), 1u);
    EXPECT_EQ(find_tonight_or_this(t, en, items, 1), 2u);
    EXPECT_EQ(find_tonight_or_this(t, en, items, 2), std::nullopt);
    auto t2 = preprocess_tokens(es, tokenize_capture("esta mañana"));
    std::vector<TokenRange> one{{0, 1}};
    EXPECT_EQ(find_tonight_or_this(t2, es, one, 0), 0u);
    // Tokens 1 to 4 are taken, as the end index is left out; an empty range gives an empty string.
    EXPECT_EQ(tokens_text(t_en, 1, 5), "end of the day");
    EXPECT_EQ(tokens_text(tokenize_capture("ok!"), 0, 2), "ok!");
    EXPECT_EQ(tokens_text(t_en, 2, 2), "");
}
