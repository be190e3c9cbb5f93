// The app lock's clocks standing still until the test moves them: `advance`
// moves all three; `restart_computer` starts the uptime again from
// `uptime_ms`, as a reboot would.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "orvane/lock/app_lock/clocks.hpp"

namespace orvane::lock {

// Three readings, uptime, wall and monotonic time, sit behind one mutex, and read() copies them in
// a single locked step, so a reader on another thread cannot see an advance half done. Tests move
// them together, restart the uptime alone or make it unreadable.
class ManualLockClock final : public LockClock {
public:
    explicit ManualLockClock(std::uint64_t uptime_ms = 3'600'000,
                             std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point(
                                 std::chrono::milliseconds(1'760'000'000'000)))
        : uptime_ms_(uptime_ms), wall_(wall) {}

    LockClocks read() const override {
        std::lock_guard lock(mutex_);
        LockClocks c;
        // While the uptime is unreadable, the field keeps the value LockClocks gives it; the
        // stored count still advances underneath.
        if (uptime_readable_) c.uptime_ms = uptime_ms_;
        c.wall = wall_;
        c.monotonic = monotonic_;
        return c;
    }
    void advance(std::chrono::milliseconds d) {
        std::lock_guard lock(mutex_);
        // A negative step works too: the cast wraps and the unsigned sum wraps back, so 5000
        // advanced by -1000 gives 4000.
        uptime_ms_ += std::uint64_t(d.count());
        wall_ += d;
        monotonic_ += d;
    }
    // Wall and monotonic time keep their values, so only the uptime jumps.
    void restart_computer(std::uint64_t uptime_ms) {
        std::lock_guard lock(mutex_);
        uptime_ms_ = uptime_ms;
    }
    void set_uptime_readable(bool readable) {
        std::lock_guard lock(mutex_);
        uptime_readable_ = readable;
    }

private:
    mutable std::mutex mutex_;
    std::uint64_t uptime_ms_;
    bool uptime_readable_ = true;
    std::chrono::system_clock::time_point wall_;
    std::chrono::steady_clock::time_point monotonic_{};
};

}  // namespace orvane::lock
