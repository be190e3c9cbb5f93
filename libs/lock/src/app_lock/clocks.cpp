/*
 * Takes the boot, wall and steady clocks in one reading, so a caller can compare spans measured by
 * different clocks.
 */
#include "orvane/lock/app_lock/clocks.hpp"

#include <time.h>

#include <thread>

namespace orvane::lock {

LockClocks SystemLockClock::read() const {
    LockClocks c;
    timespec boot{};
    // CLOCK_BOOTTIME goes on counting while the machine is suspended.
    if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0)
        c.uptime_ms = std::uint64_t(boot.tv_sec) * 1000 + std::uint64_t(boot.tv_nsec) / 1'000'000;
    c.wall = std::chrono::system_clock::now();
    c.monotonic = std::chrono::steady_clock::now();
    return c;
}

Sleeper thread_sleeper() {
    return [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

std::int64_t unix_ms(std::chrono::system_clock::time_point t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    // A time before 1970 gives 0.
    return ms < 0 ? 0 : ms;
}

}  // namespace orvane::lock
