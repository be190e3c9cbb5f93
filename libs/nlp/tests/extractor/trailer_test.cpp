/*
 * Checks what may follow a duration. Index 2 points just past "an hour", and the rest must be
 * markers, date or time cues, or nothing.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;
using nlp_test::lexicons;

TEST(Trailer, FollowsOnlyMarkersCuesAndClockTimes) {
    auto en = lexicons({kLanguageEn});
    auto check = [&](std::string_view text, std::size_t a) {
        auto t = tokenize_capture(text);
        return trailer_follows(t, a, t.size(), en);
    };
    EXPECT_TRUE(check("an hour", 2));
    EXPECT_TRUE(check("an hour #errands !low", 2));
    EXPECT_TRUE(check("an hour tomorrow at 5", 2));
    EXPECT_TRUE(check("an hour at 9:30", 2));
    EXPECT_TRUE(check("an hour at noon", 2));
    EXPECT_TRUE(check("an hour, at 5pm", 2));
    // "at" alone is not enough: a clock time must follow it.
    EXPECT_FALSE(check("an hour at the office", 2));
    EXPECT_FALSE(check("an hour with mom", 2));
    EXPECT_FALSE(check("an hour #", 2));
}

