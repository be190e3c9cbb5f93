// Injectable clocks: the system clock for the program (tests have a manual
// one in testing/). Pass a `const Clock&` to whoever reads "now". Safe to
// read from any thread.
#pragma once

#include <chrono>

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

}  // namespace orvane::base
