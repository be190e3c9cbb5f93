#include <gtest/gtest.h>

#include "orvane/bridge/refusal_log.hpp"

namespace orvane::bridge {
namespace {

using namespace std::chrono_literals;

TEST(RefusalLog, TheFirstOfAKindInAMinuteAreWrittenThenHowManyMore) {
    RefusalLog log;
    const RefusalLog::Clock::time_point t0{};
    std::size_t written = 0;
    for (int i = 0; i < 25; ++i) written += log.note("UNAUTHORIZED", t0 + std::chrono::milliseconds(i)).write;
    EXPECT_EQ(written, kRefusalLinesPerWindow);
    // Another kind has lines of its own.
    EXPECT_TRUE(log.note("RATE_LIMITED", t0 + 30s).write);
    // A minute on, the next refusal of any kind brings the count of those held back, once.
    auto next = log.note("RATE_LIMITED", t0 + 61s);
    ASSERT_EQ(next.ended.size(), 1u);
    EXPECT_EQ(next.ended[0].kind, "UNAUTHORIZED");
    EXPECT_EQ(next.ended[0].count, 15u);
    EXPECT_TRUE(next.write);
    EXPECT_TRUE(log.note("UNAUTHORIZED", t0 + 62s).write);  // a new minute of its own
    // A minute with no more than its first few leaves nothing to tell.
    EXPECT_TRUE(log.note("RATE_LIMITED", t0 + 200s).ended.empty());
}

}  // namespace
}  // namespace orvane::bridge
