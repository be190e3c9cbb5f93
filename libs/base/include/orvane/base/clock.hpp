// Injectable clocks: the system clock for the program, a manual clock for
// tests. Pass a `const Clock&` to whoever reads "now". Both are safe to read
// from any thread; ManualClock may be moved by one thread while others read.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace orvane::base {

class Clock {
public:
    virtual ~Clock() = default;
    // Wall time (UTC instants), nanosecond resolution.
    virtual std::chrono::system_clock::time_point now() const = 0;
    // Monotonic time for timeouts and idle measures.
    virtual std::chrono::steady_clock::time_point steady_now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::system_clock::time_point now() const override;
    std::chrono::steady_clock::time_point steady_now() const override;
};

// Stands still until set or advanced; advancing moves wall and monotonic time
// together, setting moves the wall time only (as a clock change would).
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point start = {});

    std::chrono::system_clock::time_point now() const override;
    std::chrono::steady_clock::time_point steady_now() const override;

    void set(std::chrono::system_clock::time_point t);
    void advance(std::chrono::nanoseconds d);

private:
    std::atomic<std::int64_t> wall_ns_;
    std::atomic<std::int64_t> steady_ns_{0};
};

}  // namespace orvane::base
