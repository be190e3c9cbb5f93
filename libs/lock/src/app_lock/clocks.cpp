#include "orvane/lock/app_lock/clocks.hpp"

#include <time.h>

#include <thread>

namespace orvane::lock {

LockClocks SystemLockClock::read() const {
    LockClocks c;
    timespec boot{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0)
        c.uptime_ms = std::uint64_t(boot.tv_sec) * 1000 + std::uint64_t(boot.tv_nsec) / 1'000'000;
    c.wall = std::chrono::system_clock::now();
    c.monotonic = std::chrono::steady_clock::now();
    return c;
}

ManualLockClock::ManualLockClock(std::uint64_t uptime_ms, std::chrono::system_clock::time_point wall)
    : uptime_ms_(uptime_ms), wall_(wall) {}

LockClocks ManualLockClock::read() const {
    std::lock_guard lock(mutex_);
    LockClocks c;
    if (uptime_readable_) c.uptime_ms = uptime_ms_;
    c.wall = wall_;
    c.monotonic = monotonic_;
    return c;
}

void ManualLockClock::advance(std::chrono::milliseconds d) {
    std::lock_guard lock(mutex_);
    uptime_ms_ += std::uint64_t(d.count());
    wall_ += d;
    monotonic_ += d;
}

void ManualLockClock::restart_computer(std::uint64_t uptime_ms) {
    std::lock_guard lock(mutex_);
    uptime_ms_ = uptime_ms;
}

void ManualLockClock::set_uptime_readable(bool readable) {
    std::lock_guard lock(mutex_);
    uptime_readable_ = readable;
}

Sleeper thread_sleeper() {
    return [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

std::int64_t unix_ms(std::chrono::system_clock::time_point t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    return ms < 0 ? 0 : ms;
}

}  // namespace orvane::lock
