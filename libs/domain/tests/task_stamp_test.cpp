/*
 * Checks that touch_task moves a task's version, update time and hlc_timestamp forward together,
 * with one task touched three times under a clock that stands still.
 */
#include "orvane/domain/task_stamp.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/testing/manual_clock.hpp"

using namespace orvane::domain;

namespace {

TEST(TouchTask, StampsVersionAndClock) {
    orvane::base::ManualClock clock(std::chrono::system_clock::time_point{std::chrono::milliseconds{1'700'000'000'123}});
    Task t;
    t.version = 4;
    // The stored 900 lies behind the clock, so the clock's milliseconds replace it, the counter
    // goes from 0003 back to 0000, and "home" is kept.
    t.hlc_timestamp = "900:0003:home";
    touch_task(t, clock);
    EXPECT_EQ(t.version, 5u);
    EXPECT_EQ(t.updated_at.unix_millis(), 1'700'000'000'123);
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0000:home");

    // A full version stays at its maximum and does not wrap to 0. An empty stamp yields one
    // without a third part.
    t.version = std::numeric_limits<std::uint64_t>::max();
    t.hlc_timestamp = "";
    touch_task(t, clock);
    EXPECT_EQ(t.version, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0000");
    touch_task(t, clock);  // same millisecond: the counter moves
    EXPECT_EQ(t.hlc_timestamp, "1700000000123:0001");
}

}  // namespace
