// How much a day holds: minutes per task, the day's load against its
// capacity, and the pace of actual against estimated time. Pure; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::domain {

struct DayLoad {
    std::uint32_t total_minutes = 0;
    std::uint32_t capacity_minutes = 0;
    std::uint32_t busy_minutes = 0;
    std::uint32_t available_minutes = 0;
    friend bool operator==(const DayLoad&, const DayLoad&) = default;
};

// Minutes a task without an estimate counts for, by its weight.
std::uint32_t default_task_minutes(std::optional<EmotionalWeight> weight);
DayLoad estimate_day_load(std::span<const Task> tasks, std::uint32_t daily_capacity_minutes,
                          std::uint32_t busy_minutes);

// Median of actual/estimate over the newest samples, clamped to 0.5..3.0;
// none with fewer than five samples.
std::optional<float> estimate_pace_ratio(std::span<const CompletionLogEntry> newest_first);

}  // namespace orvane::domain
