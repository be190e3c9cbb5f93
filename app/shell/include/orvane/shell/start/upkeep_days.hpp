// The vault upkeep (damage check, retention purge, the day's backup) once a
// local day for as long as the program runs: as soon as the app's lock is
// open, then whenever an hourly look at the clock finds a new day. Runs on
// its own thread until `sleep` says stop; the clock, the lock's state and
// the sleep are injected so tests never wait.
#pragma once

#include <chrono>
#include <functional>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::shell {

inline constexpr std::chrono::hours kUpkeepLook{1};
// How often a run waiting for the lock to open looks again.
inline constexpr std::chrono::seconds kUnlockLook{1};

// Sleeps that long; false when the thread is to end.
using UpkeepSleep = std::function<bool(std::chrono::milliseconds)>;

void run_upkeep_each_day(const std::function<domain::CivilDate()>& today,
                         const std::function<void(domain::CivilDate)>& upkeep, const UpkeepSleep& sleep,
                         const std::function<bool()>& lock_open);

}  // namespace orvane::shell
