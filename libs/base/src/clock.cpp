/*
 * Answers each call by reading the standard library's wall clock or its monotonic clock afresh.
 */
#include "orvane/base/clock.hpp"

namespace orvane::base {

using std::chrono::steady_clock;
using std::chrono::system_clock;

system_clock::time_point SystemClock::now() const { return system_clock::now(); }
steady_clock::time_point SystemClock::steady_now() const { return steady_clock::now(); }

}  // namespace orvane::base
