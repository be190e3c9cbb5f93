/*
 * Turns classified events into calls on the RealtimeSink, holding back bursts. Each kind of wake
 * has a WakeThrottle of its own, so many of one kind do not delay another. Activity reaches the
 * sink directly, a refusal is just logged, and a closed channel comes back as text for the caller
 * to end the connection with.
 */
#include "orvane/sync/realtime/live_dispatch.hpp"

namespace orvane::sync::live {

// Runs the first call at once and folds those within kSpacing of it into one later run. Were the
// spacing 2 s, calls at 0, 0.5 and 1 s would run at 0 and, after a wait of 1.5 s, at 2. The third
// is dropped, which works because LiveDispatch gives one throttle the same action each time.
void WakeThrottle::run(std::function<void()> action) {
    const auto now = now_();
    std::unique_lock lock(mutex_);
    if (!last_run_ || now - *last_run_ >= kSpacing) {
        last_run_ = now;
        pending_ = false;
        // Released first: action() could call run() again, and std::mutex is not recursive.
        lock.unlock();
        action();
        return;
    }
    if (pending_) return;
    pending_ = true;
    const auto wait = kSpacing - (now - *last_run_);
    lock.unlock();
    schedule_(wait, [this, action = std::move(action)] {
        {
            std::lock_guard woke(mutex_);
            last_run_ = now_();
            pending_ = false;
        }
        action();
    });
}

LiveDispatch::LiveDispatch(RealtimeSink& sink, base::Logger log, std::function<MonoClock::time_point()> now,
                           WakeThrottle::Schedule schedule)
    : sink_(sink), log_(std::move(log)), user_(now, schedule), stream_(now, schedule), link_(now, schedule),
      step_(now, schedule), share_(now, schedule) {}

std::optional<std::string> LiveDispatch::dispatch(const LiveEvent& event, std::string_view own_user_id) {
    if (std::holds_alternative<event::UserChanged>(event)) {
        user_.run([this] { sink_.wake(SyncWake::UserChanged); });
    } else if (std::holds_alternative<event::StreamChanged>(event)) {
        stream_.run([this] { sink_.wake(SyncWake::StreamChanged); });
    } else if (std::holds_alternative<event::Link>(event)) {
        link_.run([this] { sink_.wake(SyncWake::LinkRequest); });
    } else if (std::holds_alternative<event::LinkStep>(event)) {
        step_.run([this] {
            sink_.link_step_signal();
            sink_.wake(SyncWake::LinkStep);
        });
    } else if (std::holds_alternative<event::ShareBegan>(event)) {
        share_.run([this] { sink_.wake(SyncWake::ShareBegan); });
    } else if (const auto* a = std::get_if<event::Activity>(&event)) {
        // This account's own activity, from any of its computers, is never shown.
        if (a->user_id != own_user_id) sink_.member_activity(*a);
    } else if (const auto* r = std::get_if<event::Refused>(&event)) {
        log_.warn("live: a channel was refused", {{"topic", r->topic}, {"reason", r->reason}});
    } else if (const auto* c = std::get_if<event::Closed>(&event)) {
        return c->topic + " was closed";
    }
    return std::nullopt;
}

}  // namespace orvane::sync::live
