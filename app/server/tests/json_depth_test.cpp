/*
 * Pins the depth and value count json_shape reports for small texts, and holds nests_deeper_than
 * to the same depth, unclosed input included.
 */
#include "listener/json_depth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvane::server {
namespace {

TEST(JsonDepth, BracketsInsideStringsAndEscapesDoNotCount) {
    struct Case {
        std::string text;
        int depth;
        std::size_t values;
    };
    // Expected values fit one plus each opening bracket, comma and colon outside strings:
    // {"a":[1,2]} gives 1+2+1+1 = 5; empty text gives 0.
    const Case cases[] = {
        {"", 0, 0},
        {"7", 0, 1},
        {R"({"a":[1,2]})", 2, 5},
        {R"(["[[[{", "\"]]]"])", 1, 3},
        {R"([[[]]] ]]] [)", 3, 5},
    };
    for (const auto& c : cases) {
        auto shape = json_shape(c.text);
        EXPECT_EQ(shape.depth, c.depth) << c.text;
        EXPECT_EQ(shape.values, c.values) << c.text;
        EXPECT_FALSE(nests_deeper_than(c.text, c.depth)) << c.text;
        // Depth 0 would make the limit -1.
        if (c.depth > 0) {
            EXPECT_TRUE(nests_deeper_than(c.text, c.depth - 1)) << c.text;
        }
    }
}

TEST(JsonDepth, StopsAtTheFirstLevelPastTheLimitOfAnUnclosedText) {
    std::string deep(100000, '[');
    EXPECT_TRUE(nests_deeper_than(deep, kMaxJsonDepth));
    // Unlike the limit check, json_shape counts all levels.
    EXPECT_EQ(json_shape(deep).depth, 100000);
}

}  // namespace
}  // namespace orvane::server
