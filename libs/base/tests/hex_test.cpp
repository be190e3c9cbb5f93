/*
 * Checks that byte spans and string views become two lowercase hex digits per byte.
 */
#include "orvane/base/hex.hpp"

#include <gtest/gtest.h>

#include <array>

namespace orvane::base {
namespace {

TEST(Hex, TwoLowerCaseDigitsPerByteInOrder) {
    EXPECT_EQ(lower_hex(std::span<const std::uint8_t>{}), "");
    EXPECT_EQ(lower_hex(std::string_view{}), "");
    const std::array<std::uint8_t, 6> bytes{0x00, 0x01, 0x7f, 0xa5, 0xf0, 0xff};
    EXPECT_EQ(lower_hex(bytes), "00017fa5f0ff");
    // Without the length 3, the leading NUL would end the view.
    EXPECT_EQ(lower_hex(std::string_view("\x00\xab\xff", 3)), "00abff");
}

}  // namespace
}  // namespace orvane::base
