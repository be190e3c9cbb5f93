// The task-change worker: one thread that waits for task-change signals,
// lets a burst settle (300 ms without a further signal), then runs one pass
// (the reminder pass and the widgets refresh) under the signal lock. Signals
// may come from any thread and never block; stop() may be called from any
// thread but the worker's own.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace orvane::commands::tasks {

inline constexpr std::chrono::milliseconds kTaskChangeQuiet{300};

class TaskChangeWorker {
public:
    struct Options {
        std::function<void()> pass;      // required
        std::function<void()> on_start;  // once, on the worker's thread, before any pass
        std::chrono::milliseconds quiet = kTaskChangeQuiet;
        // Off: signals are queued and the thread waits for start().
        bool start_now = true;
    };

    explicit TaskChangeWorker(Options options);
    TaskChangeWorker(const TaskChangeWorker&) = delete;
    TaskChangeWorker& operator=(const TaskChangeWorker&) = delete;
    // Stops and joins.
    ~TaskChangeWorker();

    void start();
    // One signal; dropped once stopped.
    void signal();
    // For the context's reminder wake: a send that outlives nothing it needs
    // (the worker must outlive the context's use of it).
    std::function<void()> sender() {
        return [this] { signal(); };
    }
    // Later signals are dropped; a running pass finishes before this returns
    // and none starts again.
    void stop();

    // Blocks until no signal is waiting and no pass runs or is settling.
    void wait_until_idle();
    std::uint64_t passes() const;

private:
    void run();

    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t pending_ = 0;
    std::uint64_t passes_ = 0;
    bool started_ = false;
    bool stopped_ = false;
    bool busy_ = false;
    // Held for the whole of a pass; stop() takes it to wait one out.
    std::mutex pass_lock_;
    std::thread thread_;
};

}  // namespace orvane::commands::tasks
