// The three clocks the app lock and the passcode throttle read together:
// the uptime since the computer started (it keeps running across restarts
// of the program), the wall clock and a monotonic instant. The system
// source for the program, a manual one for tests. Any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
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

// Stands still until moved. `advance` moves all three clocks; `restart_computer`
// starts the uptime again from `uptime_ms`, as a reboot would.
class ManualLockClock final : public LockClock {
public:
    explicit ManualLockClock(std::uint64_t uptime_ms = 3'600'000,
                             std::chrono::system_clock::time_point wall = std::chrono::system_clock::time_point(
                                 std::chrono::milliseconds(1'760'000'000'000)));
    LockClocks read() const override;
    void advance(std::chrono::milliseconds d);
    void restart_computer(std::uint64_t uptime_ms);
    void set_uptime_readable(bool readable);

private:
    mutable std::mutex mutex_;
    std::uint64_t uptime_ms_;
    bool uptime_readable_ = true;
    std::chrono::system_clock::time_point wall_;
    std::chrono::steady_clock::time_point monotonic_{};
};

// How a brake waits; the thread sleeps unless a test says otherwise.
using Sleeper = std::function<void(std::chrono::milliseconds)>;
Sleeper thread_sleeper();

// Milliseconds since 1970 UTC, 0 for earlier times.
std::int64_t unix_ms(std::chrono::system_clock::time_point t);

}  // namespace orvane::lock
