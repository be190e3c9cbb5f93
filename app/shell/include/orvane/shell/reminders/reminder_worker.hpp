// The reminder worker: after a burst of change signals has been quiet for
// 300 ms it runs one refresh (the reminder pass and the widgets summary)
// under the refresh gate, so a series of quick edits costs one refresh.
// `signal` and `close` may be called from any thread; `run` is the body of
// the worker's own thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include "orvane/shell/windows/quit.hpp"

namespace orvane::shell {

inline constexpr std::chrono::milliseconds kReminderQuietPeriod{300};

class ReminderWorker {
public:
    struct Jobs {
        std::function<void()> write_snapshot;  // once at start, and after each pass
        std::function<void()> refresh;         // the reminder pass
    };
    ReminderWorker(Jobs jobs, WaitClock& clock);

    // Never blocks; dropped once closed.
    void signal();
    // Ends the worker as a closed channel does: a refresh under way, or one
    // still settling, runs to its end first. The erase joins the thread.
    void close();

    void run();

private:
    // Waits for the next signal; false when closed.
    bool wait_signal(std::unique_lock<std::mutex>& lock);

    Jobs jobs_;
    WaitClock& clock_;
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::uint64_t pending_ = 0;
    bool closed_ = false;
};

}  // namespace orvane::shell
