/*
 * Turns bursts of agent writes into few page events. Callers push their entries and then wake the
 * relay; wake raises a counter, and the thread compares it with the value it last saw to tell news
 * from a spurious wake-up. The counter and the entry queue have separate mutexes that are never
 * held together, and no page callback for a burst runs under either. confirmation_waiting skips
 * the gathering and tells the page at once.
 */
#include "ops/window_relay.hpp"

#include "ops/change_relay.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/threads.hpp"

#include <system_error>

namespace orvane::bridge::ops {

WindowRelay::WindowRelay(RelayPage page, std::chrono::milliseconds quiet, std::chrono::milliseconds longest)
    : page_(std::move(page)), quiet_(quiet), longest_(longest) {}

WindowRelay::~WindowRelay() {
    // A burst being gathered is still sent before join returns, so the page callbacks must work
    // until this destructor is done.
    if (thread_.joinable()) {
        thread_.request_stop();
        woken_.notify_all();
        thread_.join();
    }
}

void WindowRelay::start_thread() {
    // A failed start is remembered, so later wake-ups don't try again or report it again.
    if (thread_.joinable() || no_thread_) return;
    try {
        thread_ = std::jthread([this](std::stop_token stop) {
            base::name_this_thread("bridge-tasks-updated");
            run(stop);
        });
    } catch (const std::system_error& e) {
        // Agents' writes stand; only the page's news of them is lost.
        no_thread_ = true;
        if (page_.no_thread) page_.no_thread(e.what());
    }
}

void WindowRelay::start() {
    std::lock_guard lock(wake_mutex_);
    start_thread();
}

void WindowRelay::wake() {
    // Runs on the caller's thread for each wake-up, ungathered and outside the lock.
    if (page_.tasks_changed) page_.tasks_changed();
    {
        std::lock_guard lock(wake_mutex_);
        // Raised under the lock, so the thread can't check the counter, miss this change and go to
        // sleep.
        ++wakes_;
        start_thread();
    }
    woken_.notify_all();
}

void WindowRelay::confirmation_waiting(const db::AgentConfirmation& request) {
    if (page_.emit_all) {
        std::string out;
        base::json::Writer w(out);
        w.begin_object();
        w.member("id", request.id);
        w.end_object();
        page_.emit_all("bridge-confirmation", std::move(out));
    }
    if (page_.request_waiting) page_.request_waiting(request);
}

bool WindowRelay::is_live() const { return page_.has_windows && page_.has_windows(); }

void WindowRelay::push_changes(std::vector<ChangeEntry> entries) {
    std::lock_guard lock(queue_mutex_);
    queue_.insert(queue_.end(), std::make_move_iterator(entries.begin()), std::make_move_iterator(entries.end()));
}

void WindowRelay::relay_now() {
    if (!page_.emit_all) return;
    // Sent even when no entries are queued, since a wake-up alone means that tasks changed.
    page_.emit_all("tasks-updated", "null");
    std::vector<ChangeEntry> taken;
    {
        std::lock_guard lock(queue_mutex_);
        // The swap keeps the lock short; entries pushed while the events go out wait for the next
        // relay.
        taken.swap(queue_);
    }
    for (const auto& group : group_agent_activity(taken)) page_.emit_all("bridge-activity", activity_group_payload(group));
}

void WindowRelay::run(std::stop_token stop) {
    std::unique_lock lock(wake_mutex_);
    std::uint64_t seen = 0;
    for (;;) {
        woken_.wait(lock, stop, [&] { return wakes_ != seen; });
        if (wakes_ == seen) return;  // stopped while idle
        const auto last_call = std::chrono::steady_clock::now() + longest_;
        // Gather the burst: each wake-up restarts the quiet wait, up to the
        // longest; a stop meanwhile still sends what was gathered.
        while (!stop.stop_requested()) {
            seen = wakes_;
            // With the defaults, a wake-up 1400 ms into the burst would wait until 1700 ms, but
            // last_call cuts that to 1500 ms.
            const auto until = std::min(std::chrono::steady_clock::now() + quiet_, last_call);
            woken_.wait_until(lock, stop, until, [&] { return wakes_ != seen; });
            if (wakes_ == seen || std::chrono::steady_clock::now() >= last_call) break;
        }
        // Everything counted so far is covered by the relay below. A wake-up during relay_now
        // makes the counter differ again, so the next round starts without sleeping.
        seen = wakes_;
        lock.unlock();
        relay_now();
        lock.lock();
        if (stop.stop_requested()) return;
    }
}

}  // namespace orvane::bridge::ops
