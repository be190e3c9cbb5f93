/*
 * Checks which calendar date a task counts for, whether that date passes the horizon test for a
 * given day, and whether a task is near. Each test changes one `Task` step by step, so later
 * expectations depend on the assignments before them.
 */
#include "orvane/domain/task_dates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

using namespace orvane::domain;

namespace {

Timestamp at(std::int64_t seconds) { return Timestamp::from_unix(seconds).value(); }
CivilDate day(int y, int m, int d) { return new_civil_date(y, m, d).value(); }

// 2024-03-01T23:30:00Z
constexpr std::int64_t kMarch1Late = 1709335800;

TEST(TaskDates, EffectiveDateAndHorizonTest) {
    const auto* plus_one = orvane::base::find_time_zone("Europe/Paris");  // UTC+1 in March
    // A null zone is a legal argument that means UTC below, so a failed lookup has to stop the
    // test here.
    ASSERT_NE(plus_one, nullptr);

    Task t;
    t.horizon = Horizon::inbox;
    t.due_date = at(kMarch1Late);
    // 23:30 UTC is already 00:30 on March 2 in Paris. The task's own zone wins over the one passed
    // in, and an unknown zone name falls back to it.
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 2));
    EXPECT_EQ(task_effective_date(t, nullptr), day(2024, 3, 1));
    t.time_zone = "UTC";
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 1));
    t.time_zone = "Not/AZone";
    EXPECT_EQ(task_effective_date(t, plus_one), day(2024, 3, 2));

    t.do_date = day(2024, 5, 1);
    EXPECT_EQ(task_effective_date(t, nullptr), day(2024, 5, 1));
    // The do date now outranks the due date, and it must lie strictly after the given day.
    EXPECT_TRUE(task_horizon_date_test(t, day(2024, 4, 30), nullptr));
    EXPECT_FALSE(task_horizon_date_test(t, day(2024, 5, 1), nullptr));

    t.horizon = Horizon::someday;
    EXPECT_EQ(task_effective_date(t, nullptr), std::nullopt);
    EXPECT_FALSE(task_horizon_date_test(t, day(2000, 1, 1), nullptr));

    Task bare;
    bare.horizon = Horizon::upcoming;
    EXPECT_TRUE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    bare.due_date = at(0);  // the due date plays no part for upcoming
    EXPECT_TRUE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    bare.horizon = Horizon::inbox;
    bare.due_date.reset();
    EXPECT_FALSE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
    bare.horizon = Horizon::today;
    bare.do_date = day(2030, 1, 1);
    EXPECT_FALSE(task_horizon_date_test(bare, day(2024, 1, 1), nullptr));
}

TEST(TaskDates, NearWithinFortyEightHours) {
    Task t;
    EXPECT_FALSE(task_is_near(t, at(0)));
    // 172800 seconds are 48 hours. The limit is inclusive: seen from one second earlier, the task
    // is not yet near.
    t.due_date = at(172800);
    EXPECT_TRUE(task_is_near(t, at(0)));
    EXPECT_FALSE(task_is_near(t, at(-1)));
    EXPECT_TRUE(task_is_near(t, at(10'000'000)));  // overdue
    Task urgent;
    urgent.is_urgent_alarm = true;
    EXPECT_TRUE(task_is_near(urgent, at(0)));
    t.due_date = Timestamp::max();
    EXPECT_TRUE(task_is_near(t, Timestamp::max()));
}

}  // namespace
