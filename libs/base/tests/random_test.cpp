#include <gtest/gtest.h>

#include <array>

#include "orvane/base/random.hpp"

using orvane::base::random_bytes;

TEST(RandomBytes, FillsEveryByteAndDiffersEachCall) {
    // 4096 bytes take more than one read on some kernels.
    std::array<std::uint8_t, 4096> a{}, b{};
    ASSERT_TRUE(random_bytes(a));
    ASSERT_TRUE(random_bytes(b));
    EXPECT_NE(a, b);
    EXPECT_NE(a, decltype(a){});
    EXPECT_TRUE(random_bytes({}));
}
