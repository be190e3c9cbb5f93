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

TEST(RefusalLog, AFloodThatStopsHasItsCountDueWhenItsMinuteIsOver) {
    RefusalLog log;
    const RefusalLog::Clock::time_point t0{};
    // Only the first refusal held back names when the count is due.
    std::vector<std::optional<RefusalLog::Clock::time_point>> due;
    for (int i = 0; i < 12; ++i) due.push_back(log.note("UNAUTHORIZED", t0 + std::chrono::seconds(i)).count_due);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(due[i], i == 10 ? std::optional(t0 + kRefusalLogWindow) : std::nullopt) << i;
    EXPECT_TRUE(log.ended(t0 + 59s).empty());
    auto ended = log.ended(t0 + 60s);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].kind, "UNAUTHORIZED");
    EXPECT_EQ(ended[0].count, 2u);
    // Told once: neither asking again nor the next refusal tells it twice.
    EXPECT_TRUE(log.ended(t0 + 61s).empty());
    auto next = log.note("UNAUTHORIZED", t0 + 62s);
    EXPECT_TRUE(next.ended.empty());
    EXPECT_TRUE(next.write);
}

}  // namespace
}  // namespace orvane::bridge
