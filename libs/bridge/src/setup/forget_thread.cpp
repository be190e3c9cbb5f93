#include "setup/forget_thread.hpp"

namespace orvane::bridge::setup {

bool run_forget_loop(const ForgetLoop& loop) {
    if (loop.locked()) return false;
    if (loop.pass() == ForgetOutcome::done) return true;
    for (int retry = 0; retry < kForgetMostRetries; ++retry) {
        if (!loop.wait(kForgetRetryWait) || loop.locked()) return false;
        if (loop.pass() == ForgetOutcome::done) return true;
    }
    return false;
}

bool ForgetAgentsThread::spawn() {
    std::lock_guard guard(spawn_mutex_);
    if (running_.exchange(true)) return false;
    // A thread that ended has cleared the flag; it is joined here.
    if (thread_.joinable()) thread_.join();
    try {
        thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
    } catch (const std::system_error&) {
        running_.store(false);
        return false;
    }
    return true;
}

void ForgetAgentsThread::stop() {
    std::lock_guard guard(spawn_mutex_);
    if (!thread_.joinable()) return;
    thread_.request_stop();
    woken_.notify_all();
    thread_.join();
}

void ForgetAgentsThread::run(std::stop_token stop) {
    const ForgetLoop loop{parts_.locked, parts_.pass, [&](std::chrono::seconds wait) {
                              std::unique_lock lock(wait_mutex_);
                              woken_.wait_for(lock, stop, wait, [] { return false; });
                              return !stop.stop_requested();
                          }};
    for (;;) {
        const bool completed = run_forget_loop(loop);
        running_.store(false);
        // Ids remembered while this one ran get a pass of their own, here
        // rather than on a thread started from this one.
        if (!completed || stop.stop_requested() || parts_.locked() || !parts_.more_left()) return;
        if (running_.exchange(true)) return;
    }
}

}  // namespace orvane::bridge::setup
