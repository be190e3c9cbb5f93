/*
 * Hands out a limited number of slots, counted in free_ under one mutex. try_take refuses at once
 * when none is free, while take waits until give_back or wake rouses it, or its recheck time
 * passes.
 */
#include "orvane/bridge/blocking_slots.hpp"

namespace orvane::bridge {

std::optional<BlockingSlots::Slot> BlockingSlots::try_take() {
    std::lock_guard lock(mutex_);
    if (free_ == 0) return std::nullopt;
    --free_;
    return Slot(this);
}

std::optional<BlockingSlots::Slot> BlockingSlots::take(const std::function<bool()>& give_up,
                                                       std::chrono::milliseconds recheck) {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Giving up wins over a free slot. The callback runs with the mutex held, so it must not
        // call back into this object.
        if (give_up && give_up()) return std::nullopt;
        if (free_ > 0) {
            --free_;
            return Slot(this);
        }
        // The time limit lets give_up be noticed even if nobody calls wake.
        changed_.wait_for(lock, recheck);
    }
}

// Passing through the mutex first means a waiter has either not checked give_up yet or is already
// waiting, so the notification can't fall between the two.
void BlockingSlots::wake() {
    { std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

void BlockingSlots::give_back() {
    {
        std::lock_guard lock(mutex_);
        ++free_;
    }
    changed_.notify_all();
}

}  // namespace orvane::bridge
