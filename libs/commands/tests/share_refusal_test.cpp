/*
 * Pins how a refusal reason becomes a code: a SHARE_ prefix, ASCII letters raised, other bytes
 * kept.
 */
#include <gtest/gtest.h>

#include "orvane/commands/share_refusal.hpp"

using orvane::commands::share_reason_code;

TEST(ShareReasonCode, RaisesOnlyAsciiLetters) {
    EXPECT_EQ(share_reason_code("not_owner"), "SHARE_NOT_OWNER");
    EXPECT_EQ(share_reason_code("gône 2 x"), "SHARE_GôNE 2 X");
    EXPECT_EQ(share_reason_code(""), "SHARE_");
}
