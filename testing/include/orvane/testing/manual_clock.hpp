// A clock that stands still until the test sets or advances it: advancing
// moves wall and monotonic time together, setting moves the wall time only
// (as a clock change would). May be moved by one thread while others read.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "orvane/base/clock.hpp"

namespace orvane::base {

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::chrono::system_clock::time_point start = {})
        : wall_ns_(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()) {}

    std::chrono::system_clock::time_point now() const override {
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(wall_ns_.load())));
    }
    std::chrono::steady_clock::time_point steady_now() const override {
        return std::chrono::steady_clock::time_point(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(steady_ns_.load())));
    }

    void set(std::chrono::system_clock::time_point t) {
        wall_ns_ = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    }
    void advance(std::chrono::nanoseconds d) {
        wall_ns_ += d.count();
        steady_ns_ += d.count();
    }

private:
    std::atomic<std::int64_t> wall_ns_;
    std::atomic<std::int64_t> steady_ns_{0};
};

}  // namespace orvane::base
