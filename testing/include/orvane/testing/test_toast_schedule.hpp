// A reminder schedule as tests and benchmarks set it up and watch it: a store
// counting the writes its commits make, and delivered entries put in place
// through the schedule's own delivery steps. On the thread that runs the passes.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "orvane/shell/reminders/toast_schedule.hpp"

namespace orvane::shell {

// The memory store, counting each commit that found changes to write.
struct CountingToastSchedule : MemoryToastSchedule {
    std::uint64_t persisted = 0;

protected:
    ToastResult persist(const std::vector<ScheduledToast>&, const std::vector<DeliveredToast>&) override {
        ++persisted;
        return {};
    }
};

// Makes `delivered` the schedule's delivered list, in its order: what was
// delivered goes (records only), then each entry is queued, taken due and
// noted shown with its notification and session.
inline ToastResult put_delivered(ToastSchedule& schedule, const std::vector<DeliveredToast>& delivered) {
    constexpr std::int64_t kLongAgo = std::numeric_limits<std::int64_t>::min();
    if (auto cleared = withdraw_delivered(schedule, nullptr, [](const DeliveredToast&) { return true; }); !cleared)
        return cleared;
    for (const auto& d : delivered) {
        if (auto added = schedule.add({.tag = d.tag, .id = "delivered", .group = d.group, .at_seconds = kLongAgo});
            !added)
            return added;
        auto due = schedule.take_due(kLongAgo);
        if (!due) return std::unexpected(due.error());
        schedule.note_shown(d.tag, d.group, d.notification, d.session);
    }
    return schedule.commit();
}

}  // namespace orvane::shell
