#include <gtest/gtest.h>

#include "orvane/base/unicode.hpp"
#include "test_support.hpp"

using namespace orvane::nlp;

// Texts of characters below U+0300 fold character by character from a table;
// a combining mark sends the whole text through NFD instead. Both must agree.
TEST(WordKeys, FoldOfEachCharacterAgreesWithTheFullFold) {
    for (char32_t c = 0x80; c < 0x300; ++c) {
        std::string s = "A";
        orvane::base::append_utf8(s, c);
        s += "b\xE2\x80\x99";  // U+2019
        orvane::base::append_utf8(s, c);
        EXPECT_EQ(fold_for_lexicon(s), fold_for_lexicon(s + "\xCC\x81")) << std::hex << static_cast<std::uint32_t>(c);
    }
}
