// The "forget-agents" thread: while a desktop app runs it may write a
// revoked agent's entry back, so the remembered ids are looked at again
// every minute for about a day, until a pass finds no desktop app running.
// At most one such thread at a time; stopping the bridge ends its wait.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "setup/forget_agents.hpp"

namespace orvane::bridge::setup {

inline constexpr std::chrono::seconds kForgetRetryWait{60};
inline constexpr int kForgetMostRetries = 1439;  // with the first pass, 24 hours

struct ForgetLoop {
    std::function<bool()> locked;                     // the app is locked now
    std::function<ForgetOutcome()> pass;              // one look at the remembered ids
    std::function<bool(std::chrono::seconds)> wait;   // false: the bridge stops
};

// True when a pass was done with the app unlocked; false when it gave up
// (locked, stopped, or a day of running desktop apps).
bool run_forget_loop(const ForgetLoop& loop);

class ForgetAgentsThread {
public:
    struct Parts {
        std::function<bool()> locked;
        std::function<ForgetOutcome()> pass;
        std::function<bool()> more_left;  // ids remembered while it ran
    };
    explicit ForgetAgentsThread(Parts parts) : parts_(std::move(parts)) {}
    ~ForgetAgentsThread() { stop(); }
    ForgetAgentsThread(const ForgetAgentsThread&) = delete;
    ForgetAgentsThread& operator=(const ForgetAgentsThread&) = delete;

    // Starts the thread unless one runs; false when none was started.
    bool spawn();
    // Ends a wait and joins; a later spawn starts afresh.
    void stop();

private:
    void run(std::stop_token stop);

    Parts parts_;
    std::atomic<bool> running_{false};
    std::mutex spawn_mutex_;
    std::mutex wait_mutex_;
    std::condition_variable_any woken_;
    std::jthread thread_;  // last: joined before the rest goes
};

}  // namespace orvane::bridge::setup
