#include "orvane/base/clock.hpp"

namespace orvane::base {

using std::chrono::nanoseconds;
using std::chrono::steady_clock;
using std::chrono::system_clock;

system_clock::time_point SystemClock::now() const { return system_clock::now(); }
steady_clock::time_point SystemClock::steady_now() const { return steady_clock::now(); }

ManualClock::ManualClock(system_clock::time_point start)
    : wall_ns_(std::chrono::duration_cast<nanoseconds>(start.time_since_epoch()).count()) {}

system_clock::time_point ManualClock::now() const {
    return system_clock::time_point(
        std::chrono::duration_cast<system_clock::duration>(nanoseconds(wall_ns_.load())));
}

steady_clock::time_point ManualClock::steady_now() const {
    return steady_clock::time_point(
        std::chrono::duration_cast<steady_clock::duration>(nanoseconds(steady_ns_.load())));
}

void ManualClock::set(system_clock::time_point t) {
    wall_ns_ = std::chrono::duration_cast<nanoseconds>(t.time_since_epoch()).count();
}

void ManualClock::advance(nanoseconds d) {
    wall_ns_ += d.count();
    steady_ns_ += d.count();
}

}  // namespace orvane::base
