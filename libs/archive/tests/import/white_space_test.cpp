#include "orvane/archive/import/white_space.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "orvane/base/unicode.hpp"

namespace orvane::archive {
namespace {

void expect_same_as_base(std::string_view text) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_EQ(trim_text_start(text), base::trim_white_space_start(text));
    EXPECT_EQ(trim_text_end(text), base::trim_white_space_end(text));
    EXPECT_EQ(trim_text(text), base::trim_white_space(text));
}

TEST(WhiteSpace, TrimsAsTheBaseRulesDo) {
    const std::string_view cases[] = {
        "",
        " ",
        "a",
        "  a b \t\r\n",
        "\v\fx\x1C\x1D\x1E\x1F",
        "\u00A0\u2003title\u3000\u00A0",
        "caf\u00E9",
        "caf\u00E9 \u2028",
        "\u0085x\u0085",
        "x\u200B",  // a zero-width space is not white space
        "emoji \U0001F600  ",
        // Ill-formed bytes: stray continuations, cut sequences, a lead
        // byte before white space, an overlong form, a surrogate.
        "a\x80",
        "a \x80\x80 ",
        "a\xE2\x80",
        "a\xE2\x80 ",
        "\xE2\x80\xA8\x80",
        "\xC2",
        "\xC2\xA0\xC2",
        "x\xC0\xA0",
        "x\xED\xA0\x80 ",
        "\xF0\x9F\x98",
        " \xF4\x90\x80\x80 ",
        "\xE1\x80" "A",
    };
    for (std::string_view text : cases) expect_same_as_base(text);
    for (char32_t c = 0; c < 0x3100; ++c)
        EXPECT_EQ(is_text_white_space(c), base::is_white_space(c)) << static_cast<std::uint32_t>(c);
}

TEST(WhiteSpace, RandomBytesTrimAsTheBaseRulesDo) {
    // Bytes drawn mostly from white space, continuations and lead bytes, so
    // that the ends are often ambiguous.
    std::string alphabet = " \t\na\x80\xA0\xA8\x85\xBF\xC2\xE2\xE3\xF0\x9F\xED\xFF";
    alphabet.push_back('\0');
    std::mt19937 random(43);
    for (int round = 0; round < 20'000; ++round) {
        std::string text;
        const std::size_t length = random() % 9;
        for (std::size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
        expect_same_as_base(text);
    }
}

}  // namespace
}  // namespace orvane::archive
