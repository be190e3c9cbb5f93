/*
 * Checks that UTF-16 offsets become character offsets one end at a time, so past-end values clamp
 * and a reversed span stays reversed.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;

TEST(TextSpans, Utf16SpansToCharacters) {
    std::vector<TextSpan> spans{{0, 1}, {2, 3}, {4, 9}, {3, 1}};
    EXPECT_EQ(char_offset_table("a\U0001F600b", spans),
              (std::vector<TextSpan>{{0, 1}, {1, 2}, {3, 3}, {2, 1}}));
    EXPECT_EQ(char_offset_table("", {{0, 5}}), (std::vector<TextSpan>{{0, 0}}));
    EXPECT_TRUE(char_offset_table("abc", {}).empty());
}
