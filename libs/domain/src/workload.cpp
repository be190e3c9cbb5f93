/*
 * Estimates how full a day is and how a person's actual times compare with their estimates. The
 * load adds up the minutes of active tasks, using a default by emotional weight where a task has
 * no estimate, and the pace is a median of actual over estimated minutes.
 */
#include "orvane/domain/workload.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace orvane::domain {

std::uint32_t default_task_minutes(std::optional<EmotionalWeight> weight) {
    if (!weight) return 30;
    switch (*weight) {
        case EmotionalWeight::quick_win: return 10;
        case EmotionalWeight::low_energy: return 20;
        case EmotionalWeight::medium_energy: return 45;
        case EmotionalWeight::high_energy: return 90;
        case EmotionalWeight::heavy_admin: return 30;
    }
    return 30;
}

DayLoad estimate_day_load(std::span<const Task> tasks, std::uint32_t daily_capacity_minutes,
                          std::uint32_t busy_minutes) {
    std::uint64_t total = 0;
    for (const Task& t : tasks) {
        if (t.status != TaskStatus::active || t.is_deleted) continue;
        total += t.estimated_minutes ? *t.estimated_minutes : default_task_minutes(t.emotional_weight);
    }
    DayLoad load;
    // The 64-bit sum is capped here, since a plain cast would wrap a huge total to a small one.
    load.total_minutes = static_cast<std::uint32_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint32_t>::max()));
    load.capacity_minutes = daily_capacity_minutes == 0 ? 330 : daily_capacity_minutes;
    load.busy_minutes = busy_minutes;
    // Guards the unsigned subtraction; the next line then grants at least 60 minutes, so capacity
    // 330 with 300 busy gives 60, not 30.
    const std::uint32_t left = load.capacity_minutes > busy_minutes ? load.capacity_minutes - busy_minutes : 0;
    load.available_minutes = std::max<std::uint32_t>(60, left);
    return load;
}

std::optional<float> estimate_pace_ratio(std::span<const CompletionLogEntry> newest_first) {
    std::vector<float> ratios;
    for (const auto& e : newest_first) {
        // Counts accepted ratios, so skipped entries don't use up the 60 places.
        if (ratios.size() == 60) break;
        if (!e.estimated_minutes || !e.actual_minutes) continue;
        const std::uint64_t est = *e.estimated_minutes;
        const std::uint64_t act = *e.actual_minutes;
        // With an estimate of 30, an actual of 120 is kept and 121 is skipped.
        if (est == 0 || act == 0 || act > 480 || act > 4 * est) continue;
        ratios.push_back(static_cast<float>(act) / static_cast<float>(est));
    }
    if (ratios.size() < 5) return std::nullopt;
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    float median = n % 2 ? ratios[n / 2]
                         : static_cast<float>((static_cast<double>(ratios[n / 2 - 1]) + ratios[n / 2]) / 2.0);
    return std::clamp(median, 0.5f, 3.0f);
}

}  // namespace orvane::domain
