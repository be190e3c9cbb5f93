// The three clocks the app lock and the passcode throttle read together:
// the uptime since the computer started (it keeps running across restarts
// of the program), the wall clock and a monotonic instant. The system
// source for the program (tests have a manual one in testing/). Any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace orvane::lock {

struct LockClocks {
    // None when the uptime cannot be read.
    std::optional<std::uint64_t> uptime_ms;
    std::chrono::system_clock::time_point wall;
    std::chrono::steady_clock::time_point monotonic;
};

class LockClock {
public:
    virtual ~LockClock() = default;
    virtual LockClocks read() const = 0;
};

// CLOCK_BOOTTIME for the uptime, so time asleep counts too.
class SystemLockClock final : public LockClock {
public:
    LockClocks read() const override;
};

// How a brake waits; the thread sleeps unless a test says otherwise.
using Sleeper = std::function<void(std::chrono::milliseconds)>;
Sleeper thread_sleeper();

// Milliseconds since 1970 UTC, 0 for earlier times.
std::int64_t unix_ms(std::chrono::system_clock::time_point t);

}  // namespace orvane::lock
