/*
 * Runs a pass on a background thread after tasks change, folding a burst of signals into one pass.
 * signal() raises a count, and the thread waits for a quiet period and then runs the pass without
 * holding mutex_, so signals can still arrive meanwhile and lead to another pass. mutex_ guards
 * the flags and counters, and changed_ announces their changes to both the thread and
 * wait_until_idle.
 */
#include "orvane/commands/tasks/task_change_worker.hpp"

#include <utility>

namespace orvane::commands::tasks {

TaskChangeWorker::TaskChangeWorker(Options options) : options_(std::move(options)) {
    thread_ = std::thread([this] { run(); });
    if (options_.start_now) start();
}

TaskChangeWorker::~TaskChangeWorker() {
    stop();
    if (thread_.joinable()) thread_.join();
}

void TaskChangeWorker::start() {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    changed_.notify_all();
}

void TaskChangeWorker::signal() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        ++pending_;
    }
    changed_.notify_all();
}

void TaskChangeWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
        // Also releases a thread still waiting to be started, which then sees stopped_ and leaves;
        // otherwise the destructor's join would hang.
        started_ = true;
    }
    changed_.notify_all();
    // A pass under way finishes first.
    std::lock_guard wait_out(pass_lock_);
}

void TaskChangeWorker::wait_until_idle() {
    std::unique_lock lock(mutex_);
    // A worker that has not been started does not count as idle, so this waits until a start or a
    // stop.
    changed_.wait(lock, [&] { return stopped_ || (started_ && pending_ == 0 && !busy_); });
}

std::uint64_t TaskChangeWorker::passes() const {
    std::lock_guard lock(mutex_);
    return passes_;
}

void TaskChangeWorker::run() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_; });
    if (stopped_) return;
    if (options_.on_start) {
        lock.unlock();
        options_.on_start();
        lock.lock();
    }
    for (;;) {
        changed_.wait(lock, [&] { return stopped_ || pending_ > 0; });
        if (stopped_) return;
        busy_ = true;
        // Settle: every signal of the burst is taken, until a quiet period
        // passes without one.
        do {
            // Zeroed at the top of each round, so the wait below ends early only for a new signal
            // or a stop.
            pending_ = 0;
        } while (changed_.wait_for(lock, options_.quiet, [&] { return stopped_ || pending_ > 0; }) && !stopped_);
        lock.unlock();
        bool ran = false;
        {
            // stopped_ is read under pass_lock_, so stop() either waits for this pass or is
            // noticed before it begins. mutex_ is taken inside pass_lock_ here, which is why
            // stop() must release mutex_ before it takes pass_lock_: the opposite nesting could
            // deadlock.
            std::lock_guard pass(pass_lock_);
            bool stop_now;
            {
                std::lock_guard check(mutex_);
                stop_now = stopped_;
            }
            if (!stop_now) {
                options_.pass();
                ran = true;
            }
        }
        lock.lock();
        if (ran) ++passes_;
        busy_ = false;
        changed_.notify_all();
        if (stopped_) return;
    }
}

}  // namespace orvane::commands::tasks
