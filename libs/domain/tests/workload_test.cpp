/*
 * Pins down the arithmetic of the day-load and pace-ratio estimates on small hand-built records.
 * Local lambdas fill in just the fields that matter, so everything else keeps its default. The
 * expected values fix the fallbacks, floors and limits, so changing one of those in the estimators
 * means changing the numbers here.
 */
#include "orvane/domain/workload.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"

using namespace orvane::domain;

namespace {

TEST(DayLoad, CountsActiveTasksWithDefaults) {
    auto task = [](TaskStatus s, std::optional<std::uint32_t> est, std::optional<EmotionalWeight> w, bool del = false) {
        Task t;
        t.status = s;
        t.estimated_minutes = est;
        t.emotional_weight = w;
        t.is_deleted = del;
        return t;
    };
    // The four active, undeleted tasks make up the whole total of 130; the completed task and the
    // deleted one would each add 100 if they were counted.
    std::vector<Task> tasks{
        task(TaskStatus::active, std::nullopt, EmotionalWeight::quick_win),
        task(TaskStatus::active, std::nullopt, EmotionalWeight::high_energy),
        task(TaskStatus::active, std::nullopt, std::nullopt),
        task(TaskStatus::active, 0, EmotionalWeight::heavy_admin),
        task(TaskStatus::completed, 100, std::nullopt),
        task(TaskStatus::active, 100, std::nullopt, true),
    };
    // A first argument of 0 falls back to 330 minutes, and with nothing used all 330 remain.
    EXPECT_EQ(estimate_day_load(tasks, 0, 0), (DayLoad{130, 330, 0, 330}));
    // 300 - 280 leaves 20, but the last field is held at a floor of 60.
    EXPECT_EQ(estimate_day_load(tasks, 300, 280), (DayLoad{130, 300, 280, 60}));
    // Here 300 - 900 would be negative, which unsigned arithmetic would wrap to a huge value; the
    // floor of 60 still applies.
    EXPECT_EQ(estimate_day_load(tasks, 300, 900), (DayLoad{130, 300, 900, 60}));

    // The sum must saturate: in 32 bits, 4294967295 + 5 would wrap to 4.
    std::vector<Task> huge{task(TaskStatus::active, 4294967295u, std::nullopt),
                           task(TaskStatus::active, 5, std::nullopt)};
    EXPECT_EQ(estimate_day_load(huge, 0, 0).total_minutes, 4294967295u);
    EXPECT_EQ(default_task_minutes(EmotionalWeight::low_energy), 20u);
    EXPECT_EQ(default_task_minutes(EmotionalWeight::medium_energy), 45u);
}

TEST(PaceRatio, MedianOfValidSamples) {
    auto entry = [](std::optional<std::uint32_t> est, std::optional<std::uint32_t> act) {
        CompletionLogEntry e;
        e.estimated_minutes = est;
        e.actual_minutes = act;
        return e;
    };
    auto ratio = [&](std::vector<CompletionLogEntry> v) { return estimate_pace_ratio(v); };

    // Four samples are one short of the minimum, so there is no ratio.
    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20)}), std::nullopt);
    // Sorted, the ratios of actual to estimate are 1, 1, 2, 2, 2, and the middle one is 2.
    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20), entry(10, 20)}), 2.0f);
    // The raw median is 10 / 40 = 0.25, raised to the lower bound of 0.5.
    EXPECT_EQ(ratio({entry(40, 10), entry(40, 10), entry(40, 10), entry(40, 10), entry(40, 10)}), 0.5f);
    // An even count averages the two middle ratios.
    EXPECT_EQ(ratio({entry(10, 10), entry(10, 10), entry(10, 20), entry(10, 20), entry(10, 30), entry(10, 30)}),
              2.0f);
    // Not samples: actual over 480, over four times the estimate, zero or missing values.
    EXPECT_EQ(ratio({entry(200, 481), entry(10, 50), entry(0, 10), entry(10, 0), entry(std::nullopt, 10),
                     entry(10, 10), entry(10, 10), entry(10, 10), entry(10, 10)}),
              std::nullopt);
    // Only the newest 60 samples count.
    std::vector<CompletionLogEntry> many(60, entry(10, 30));
    // Entries run newest first, so these 100 are the older ones. Counting all 160 would give a
    // median of 1.0 instead of 3.0.
    many.insert(many.end(), 100, entry(10, 10));
    EXPECT_EQ(ratio(many), 3.0f);
}

}  // namespace
