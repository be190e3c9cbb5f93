#include "budgets/rate_limiter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvane::server {
namespace {

using namespace std::chrono_literals;

TEST(RateLimiter, CountsEachKeyInItsOwnMinute) {
    RateLimiter limiter(3);
    auto t = RateLimiter::Clock::time_point{} + 1h;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.allow_at("a", 1, t));
    EXPECT_FALSE(limiter.allow_at("a", 1, t + 30s));
    EXPECT_TRUE(limiter.allow_at("b", 1, t + 30s));
    EXPECT_TRUE(limiter.allow_at("a", 1, t + 60s));
    EXPECT_FALSE(limiter.allow_at("b", 3, t + 61s)) << "a cost counts as that many requests";
}

// A flood of other keys once cleared every window, the held key's too.
TEST(RateLimiter, AFloodOfOtherKeysNeverFreesAHeldKey) {
    RateLimiter limiter(2, 1000);
    auto t = RateLimiter::Clock::time_point{} + 1h;
    EXPECT_TRUE(limiter.allow_at("held", 2, t));
    EXPECT_FALSE(limiter.allow_at("held", 1, t));
    for (int i = 0; i < 5000; ++i) limiter.allow_at("flood " + std::to_string(i), 1, t + 1s);
    EXPECT_FALSE(limiter.allow_at("held", 1, t + 2s));
    EXPECT_TRUE(limiter.allow_at("a newcomer while full", 1, t + 2s)) << "a full table still counts a newcomer";
    // The table kept 1000 windows: the held one, the newcomer's and the flood's last 998.
    EXPECT_FALSE(limiter.allow_at("flood 4002", 2, t + 2s)) << "a window the table kept";
    EXPECT_TRUE(limiter.allow_at("flood 4001", 2, t + 2s)) << "a window the full table forgot";
    // Once the flood's minute has passed, its windows are forgotten and the table has room again.
    EXPECT_TRUE(limiter.allow_at("held", 1, t + 62s));
    EXPECT_TRUE(limiter.allow_at("a newcomer", 1, t + 62s));
}

TEST(RateLimiter, AWindowStartedAgainIsNotForgottenWithItsOldStart) {
    RateLimiter limiter(1, 10);
    auto t = RateLimiter::Clock::time_point{} + 1h;
    EXPECT_TRUE(limiter.allow_at("k", 1, t));
    EXPECT_TRUE(limiter.allow_at("k", 1, t + 70s));
    EXPECT_FALSE(limiter.allow_at("k", 1, t + 100s)) << "the old start's expiry must not drop the new window";
}

// A table full of windows that have all refused once turned every newcomer away.
TEST(RateLimiter, ATableOfSpentWindowsStillCountsANewcomer) {
    RateLimiter limiter(1, 3);
    auto t = RateLimiter::Clock::time_point{} + 1h;
    for (std::string key : {"a", "b", "c"}) {
        EXPECT_TRUE(limiter.allow_at(key, 1, t));
        EXPECT_FALSE(limiter.allow_at(key, 1, t));
    }
    EXPECT_TRUE(limiter.allow_at("newcomer", 1, t + 1s));
    // Room was made by forgetting the oldest spent window; the next newcomer takes the place of
    // the one below its limit rather than another spent one.
    EXPECT_TRUE(limiter.allow_at("a", 1, t + 2s));
    EXPECT_FALSE(limiter.allow_at("b", 1, t + 2s));
    EXPECT_FALSE(limiter.allow_at("c", 1, t + 2s));
    EXPECT_TRUE(limiter.allow_at("newcomer", 1, t + 2s)) << "the window below its limit was the one forgotten";
}

TEST(RateLimiter, IPv6CallersAreCountedByTheirSlash64) {
    const std::pair<std::string, std::string> cases[] = {
        {"192.0.2.7", "192.0.2.7"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
        {"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"},
        {"::ffff:192.0.2.7", "::ffff:192.0.2.7"},
        {"not an address", "not an address"},
    };
    for (const auto& [address, key] : cases) EXPECT_EQ(rate_key_address(address), key) << address;
}

}  // namespace
}  // namespace orvane::server
