/*
 * Folds bursts of change signals into single calls of a callback made on a background thread.
 * signal() stamps the window under the mutex and wakes run(), which sleeps until the window's
 * deadline and then calls tell_ with the mutex released. The destructor sets stopping_ and joins,
 * and run() delivers a burst that is still open before it returns.
 */
#include "orvane/sync/engine/tasks_updated_relay.hpp"

#include <algorithm>
#include <system_error>

#include "orvane/base/threads.hpp"

namespace orvane::sync {

void CoalesceWindow::signal(Instant now) {
    if (!first_) first_ = now;
    last_ = now;
}

std::optional<CoalesceWindow::Instant> CoalesceWindow::deadline() const {
    if (!first_) return std::nullopt;
    // Steady signals can't postpone the deadline forever: with quiet_ at 200 ms and longest_ at
    // 1000 ms, signals at 0, 100 and so on to 900 ms give min(1100, 1000) = 1000.
    return std::min(last_ + quiet_, *first_ + longest_);
}

bool CoalesceWindow::take_due(Instant now) {
    auto d = deadline();
    if (!d || now < *d) return false;
    first_.reset();
    return true;
}

TasksUpdatedRelay::TasksUpdatedRelay(std::function<void()> tell) : tell_(std::move(tell)) {
    try {
        thread_ = std::thread([this] {
            base::name_this_thread("sync-updates");
            run();
        });
    } catch (const std::system_error&) {
        // No relay: the caller tells each change itself.
    }
}

TasksUpdatedRelay::~TasksUpdatedRelay() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TasksUpdatedRelay::signal() {
    {
        std::lock_guard lock(mutex_);
        window_.signal(std::chrono::steady_clock::now());
    }
    changed_.notify_all();
}

void TasksUpdatedRelay::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) {
            // The last burst is not lost at the end.
            if (window_.deadline()) {
                lock.unlock();
                tell_();
            }
            return;
        }
        if (window_.take_due(std::chrono::steady_clock::now())) {
            // take_due has already closed the window, so a signal that arrives while tell_ runs
            // opens a new one and is told in a later round.
            lock.unlock();
            tell_();
            lock.lock();
            continue;
        }
        if (auto d = window_.deadline()) changed_.wait_until(lock, *d);
        else changed_.wait(lock);
    }
}

}  // namespace orvane::sync
