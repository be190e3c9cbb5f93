#include <gtest/gtest.h>

#include "test_support.hpp"

using namespace orvane::nlp;

TEST(WordKeys, MatchKeys) {
    EXPECT_EQ(first_letter_key("Éclair"), "e");
    EXPECT_EQ(first_letter_key(""), "");
    EXPECT_EQ(alphanumeric_key("Dr. Who's"), "drwhos");
    EXPECT_EQ(alphanumeric_key("e-mail"), "email");
    EXPECT_EQ(alphanumeric_key("2½ cups"), "2½cups");
    EXPECT_EQ(alphanumeric_key("?!."), "");
    EXPECT_EQ(alphanumeric_key("ÉTÉ"), "été");
}
