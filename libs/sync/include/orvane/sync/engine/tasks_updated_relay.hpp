// Turns the many task changes of a pull into few `tasks-updated` events:
// each signal restarts a 120 ms quiet period, and a burst is told at the
// latest 2 s after its first signal. `CoalesceWindow` is the decision over
// given instants; the relay runs it on its own thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace orvane::sync {

class CoalesceWindow {
public:
    using Instant = std::chrono::steady_clock::time_point;
    explicit CoalesceWindow(std::chrono::milliseconds quiet = std::chrono::milliseconds(120),
                            std::chrono::milliseconds longest = std::chrono::seconds(2))
        : quiet_(quiet), longest_(longest) {}

    void signal(Instant now);
    // When the burst is to be told; none while no signal waits.
    std::optional<Instant> deadline() const;
    // True (and the burst over) when it is to be told at `now`.
    bool take_due(Instant now);

private:
    std::chrono::milliseconds quiet_;
    std::chrono::milliseconds longest_;
    std::optional<Instant> first_;
    Instant last_{};
};

class TasksUpdatedRelay {
public:
    // `tell` runs on the relay's thread, named "sync-updates" (the agents' relay has a name of its own).
    explicit TasksUpdatedRelay(std::function<void()> tell);
    // A burst still waiting is told before the thread ends.
    ~TasksUpdatedRelay();
    // False when the thread could not be started: the caller tells at once.
    bool running() const { return thread_.joinable(); }
    void signal();

private:
    void run();
    std::function<void()> tell_;
    std::mutex mutex_;
    std::condition_variable changed_;
    CoalesceWindow window_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace orvane::sync
