// Quitting gives the page up to 1.5 s to write what it holds: the wait for
// its flush_done, with the clock and the waiting injectable so that tests
// never sleep. Runs on its own thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "orvane/shell/commands/app_state.hpp"

namespace orvane::shell {

inline constexpr std::chrono::nanoseconds kQuitFlushWait = std::chrono::milliseconds(1500);
// What the stop after the flush wait has at least, for threads that only
// need to see it.
inline constexpr std::chrono::nanoseconds kQuitStopGrace = std::chrono::milliseconds(200);
inline constexpr std::chrono::nanoseconds kRestartPause = std::chrono::milliseconds(1500);
inline constexpr std::chrono::nanoseconds kWindowWatchdogDelay = std::chrono::seconds(4);

class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual std::chrono::steady_clock::time_point now() const = 0;
    // Blocks on `cv` until woken or `deadline`; may wake early.
    virtual void wait_until(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                            std::chrono::steady_clock::time_point deadline) = 0;
};

class SteadyWaitClock final : public WaitClock {
public:
    std::chrono::steady_clock::time_point now() const override { return std::chrono::steady_clock::now(); }
    void wait_until(std::unique_lock<std::mutex>& lock, std::condition_variable& cv,
                    std::chrono::steady_clock::time_point deadline) override {
        cv.wait_until(lock, deadline);
    }
};

// True when the page reported its flush before the time ran out.
bool wait_for_page_flush(QuitSignal& signal, WaitClock& clock);

// At exit: now becomes the user's last activity, so the next start measures
// the absence from here. Only after this run recorded its opening (a run
// that never showed the tasks keeps the absence counting); nothing while
// locked or erasing; a failure is only logged. Blocking (one write).
void note_app_in_use(AppState& state);

}  // namespace orvane::shell
