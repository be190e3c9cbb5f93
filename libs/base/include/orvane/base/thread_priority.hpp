// Background work that may wait while the user waits for the window.
#pragma once

namespace orvane::base {

// Puts the calling thread (and only it) behind every other thread of the
// program for CPU and disk: the lowest nice value and the lowest disk
// priority of its class, for the rest of its life. False when the system
// refused (the thread runs on as it was).
bool lower_this_thread();

}  // namespace orvane::base
