/*
 * Checks the Unicode helpers on UTF-8 text: normalisation, case, white space, truncation,
 * conversion and character classes, then the decoding view, whose scalars and byte offsets must
 * agree with the whole-string functions. Ill-formed input is neither an error nor dropped in the
 * conversions but turns into U+FFFD, while trimming keeps such bytes as they are. Expected values
 * are mostly literal; the name keys are compared in pairs instead, so their exact form is not
 * fixed here.
 */
#include "orvane/base/unicode.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "orvane/base/debug_text.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::base {
namespace {

// The comparison key that name matching builds from these helpers.
std::string key(std::string_view s) { return to_nfc(fold_case(to_nfc(collapse_white_space(s)))); }

// Traced for the second pair: composing CAFE with U+0301 gives CAFÉ, and folding gives café, the
// key of the precomposed side. Folding need not keep text normalised, so the key is composed again
// after it.
TEST(Unicode, NameKeysMatchAcrossCaseFormAndSpacing) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    const Case cases[] = {
        {"Straße", "STRASSE", true},
        {"caf\u00e9", "CAFE\u0301", true},  // composed vs decomposed
        {"Groceries", "  groceries ", true},
        {"Home  Office", "home office", true},
        {"Home\tOffice", "home\u00a0office", true},  // tab, no-break space
        {"HomeOffice", "home office", false},
        {"   ", "", true},
        {"ΣΊΣΥΦΟΣ", "σίσυφος", true},  // final sigma folds to sigma
        {"ﬁle", "FILE", true},         // ligature folds to two letters
        {"Bob", "Rob", false},
    };
    for (const auto& c : cases) EXPECT_EQ(key(c.a) == key(c.b), c.equal) << c.a << " / " << c.b;
}

TEST(Unicode, NormalisationAndCasing) {
    EXPECT_EQ(to_nfc("e\u0301"), "\u00e9");
    EXPECT_EQ(to_nfd("\u00e9"), "e\u0301");
    EXPECT_EQ(fold_case("Straße"), "strasse");
    EXPECT_EQ(to_lower("OFFLINE"), "offline");
    EXPECT_EQ(to_lower("ΟΔΟΣ"), "οδος");  // final sigma in the root locale
    EXPECT_EQ(to_upper("straße"), "STRASSE");
    // Invalid bytes come out as U+FFFD rather than failing.
    EXPECT_EQ(to_lower("A\xff" "B"), "a\uFFFDb");
}

TEST(Unicode, TrimsUnicodeWhiteSpaceOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  x  ", "x"},
        {"\t\r\n x y \n", "x y"},
        {"\u00a0\u2003x\u3000\u2028", "x"},  // no-break, em, ideographic, line separator
        {"\u200bx\u200b", "\u200bx\u200b"},  // zero-width space is not White_Space
        {"\xff x \xff", "\xff x \xff"},      // invalid bytes are kept, never trimmed
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.in), c.out) << c.in;
    EXPECT_EQ(trim_white_space_start("  a "), "a ");
    EXPECT_EQ(trim_white_space_end("  a "), "  a");
    // Runs inside shrink to one space, whichever white space they hold, and the ends lose theirs.
    EXPECT_EQ(collapse_white_space(" a \t\u00a0 b  c "), "a b c");
}

TEST(Unicode, TrimsAsciiSpaceOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {" \t\n\v\f\rx y\r\f\v\n\t ", "x y"},
        {"\u00a0x\u3000", "\u00a0x\u3000"},  // Unicode white space is left
        {"\x85x", "\x85x"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trim_ascii_space(c.in), c.out) << c.in;
    for (char c : std::string_view(" \t\n\v\f\r")) EXPECT_TRUE(is_ascii_space(c)) << int(c);
    // 0x08 and 0x0E sit just outside tab to carriage return, and 0x1F just below space. The bytes
    // above 0x7F are negative where char is signed and must not pass a range check for that.
    for (char c : std::string_view("\x08\x0e\x1fx\x85\xa0")) EXPECT_FALSE(is_ascii_space(c)) << int(c);
}

TEST(Unicode, Utf8ValidityAndRepair) {
    struct Case {
        std::string_view in;
        bool valid;
    };
    const Case cases[] = {
        {"plain", true},          {"\u00e9\U0001F600", true}, {"\xC0\xAF", false},  // overlong
        {"\xED\xA0\x80", false},  // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE2\x82", false},          // cut short
        {"\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_valid_utf8(c.in), c.valid) << testing::PrintToString(c.in);

    // Each maximal ill-formed subpart becomes one U+FFFD.
    EXPECT_EQ(to_valid_utf8("\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64"),
              "a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd");
    EXPECT_EQ(count_scalars("a\u00e9\U0001F600"), 3u);
    EXPECT_EQ(count_scalars("\xE2\x82x"), 2u);
    EXPECT_EQ(decode_utf8("a\U0001F600"), U"a\U0001F600");
    EXPECT_EQ(encode_utf8(U"\u00e9\U0001F600"), "\u00e9\U0001F600");
}

TEST(Unicode, TruncatesAfterWholeScalars) {
    // The limit counts scalars and not bytes: two from éab keep éa, which is 3 bytes long.
    const std::pair<std::pair<std::string_view, std::size_t>, std::string_view> cases[] = {
        {{"éa", 2}, "éa"}, {{"éab", 2}, "éa"}, {{"abc", 0}, ""}, {{"ab", 5}, "ab"}, {{"a😀b", 2}, "a😀"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(truncate_scalars(in.first, in.second), out) << in.first;
    EXPECT_EQ(truncate_scalars("éab", 2).size(), 3u);
}

TEST(Unicode, Utf16Conversion) {
    EXPECT_EQ(utf8_to_utf16("a\U0001F600"), u"a\U0001F600");
    EXPECT_EQ(utf16_to_utf8(u"x\U0001F600"), "x\U0001F600");
    // The surrogate is given as a number because a universal character name may not denote one;
    // the zero ends the array as a C string.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    EXPECT_EQ(utf16_to_utf8(lone), "a\uFFFDb");
}

TEST(Unicode, CharacterClasses) {
    EXPECT_TRUE(is_alphabetic(U'ж'));
    EXPECT_FALSE(is_alphabetic(U'1'));
    EXPECT_TRUE(is_numeric(U'٣'));  // Arabic-Indic three
    EXPECT_TRUE(is_numeric(U'½'));
    EXPECT_TRUE(is_alphanumeric(U'7'));
    EXPECT_TRUE(is_uppercase(U'É'));
    EXPECT_TRUE(is_lowercase(U'ß'));
    EXPECT_TRUE(is_control(U'\t'));
    EXPECT_TRUE(is_mark(U'\u0301'));
    // 0x110000 is one past the last code point, so the lookup must answer false and not fail.
    EXPECT_FALSE(is_white_space(char32_t{0x110000}));
}

// How ill-formed input reads, pinned once for every library that decodes.
TEST(Utf8Decoder, IllFormedInputReadsAsOneReplacementPerMaximalSubpart) {
    struct Case {
        std::string_view bytes;
        std::u32string scalars;
        // Byte position at which each scalar starts; for E1 80 A the mark sits at 0 and A at 2.
        std::vector<std::size_t> offsets;
    };
    // How many marks appear depends on whether the bytes could begin a valid sequence. F0 9F 98
    // could, so it is one; ED A0 could not, since ED takes 80 to 9F next, so ED, A0 and 80 give
    // one each.
    const Case cases[] = {
        {"a\xC3\xA9", U"a\u00E9", {0, 1}},
        {"\x80\x80", U"\uFFFD\uFFFD", {0, 1}},                 // lone continuation bytes
        {"\xE1\x80" "A", U"\uFFFD" "A", {0, 2}},              // truncated three-byte sequence
        {"\xF0\x9F\x98", U"\uFFFD", {0}},                      // truncated at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD", {0, 1}},                 // overlong: C0 never starts a sequence
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", {0, 1, 2}},    // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", {0, 1, 2}},    // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", {0, 1, 2, 3}},  // past U+10FFFF
        {"\xF0\x9F\x98\x80!", U"\U0001F600!", {0, 4}},
        {"abcdefghij\xFF", U"abcdefghij\uFFFD", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // past the 8-byte ASCII run
    };
    for (const Case& c : cases) {
        std::u32string got;
        std::vector<std::size_t> offsets;
        for (const Utf8Char ch : Utf8View(c.bytes)) {
            got += ch.scalar;
            offsets.push_back(ch.byte);
        }
        EXPECT_EQ(got, c.scalars) << debug_quote(c.bytes);
        EXPECT_EQ(offsets, c.offsets) << debug_quote(c.bytes);
        EXPECT_EQ(decode_utf8(c.bytes), c.scalars);
        EXPECT_EQ(to_valid_utf8(c.bytes), encode_utf8(c.scalars));
        // Looking for the mark works as a validity test because no case holds a real U+FFFD; one
        // in the input would be valid and still be found.
        EXPECT_EQ(is_valid_utf8(c.bytes), c.scalars.find(replacement_character) == std::u32string::npos);
    }
}

}  // namespace
}  // namespace orvane::base
