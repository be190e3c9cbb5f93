/*
 * Runs the reminder jobs on the thread that calls run, folding a burst of signals into one
 * refresh. signal and close change state under the mutex and wake run, which waits until
 * kReminderQuietPeriod passes without a signal, then refreshes and writes a snapshot.
 */
#include "orvane/shell/reminders/reminder_worker.hpp"

namespace orvane::shell {

ReminderWorker::ReminderWorker(Jobs jobs, WaitClock& clock) : jobs_(std::move(jobs)), clock_(clock) {}

void ReminderWorker::signal() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        ++pending_;
    }
    cv_.notify_all();
}

void ReminderWorker::close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    cv_.notify_all();
}

bool ReminderWorker::wait_signal(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        // Pending signals are checked before closed_, so one given before close still gets its
        // refresh.
        if (pending_) {
            pending_ = 0;
            return true;
        }
        if (closed_) return false;
        clock_.wait_until(lock, cv_, clock_.now() + std::chrono::hours(24));
    }
}

void ReminderWorker::run() {
    if (jobs_.write_snapshot) jobs_.write_snapshot();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!wait_signal(lock)) return;
        // Each further signal starts the quiet period again.
        auto deadline = clock_.now() + kReminderQuietPeriod;
        // Closing cuts the quiet period short.
        while (!closed_) {
            if (pending_) {
                pending_ = 0;
                deadline = clock_.now() + kReminderQuietPeriod;
                continue;
            }
            if (clock_.now() >= deadline) break;
            clock_.wait_until(lock, cv_, deadline);
        }
        // The jobs run without the lock, so signal never waits for them; a signal given meanwhile
        // is counted and starts another round.
        lock.unlock();
        if (jobs_.refresh) jobs_.refresh();
        if (jobs_.write_snapshot) jobs_.write_snapshot();
        lock.lock();
    }
}

}  // namespace orvane::shell
