// What an incoming realtime message makes happen: "changed", "link",
// "link-step" and "shared" broadcasts become wake-ups of the sync engine, at
// most one per 2 s per kind (a burst gives one at once and one trailing run); a member's
// activity goes on to the page; a refused join is logged; a closed channel
// ends the connection. Runs inside the channel's task, one event at a time.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/sync/realtime/live_protocol.hpp"

namespace orvane::sync::live {

// ShareBegan: the account is in a new stream, which this computer may not
// know of yet; the engine looks for it at once.
enum class SyncWake { UserChanged, StreamChanged, LinkRequest, LinkStep, ShareBegan };

// Implemented by the sync engine. Every call comes from the channel's thread
// or a throttle's timer and must not block.
class RealtimeSink {
public:
    virtual ~RealtimeSink() = default;
    virtual void wake(SyncWake reason) = 0;
    // The approving side of a link waits on this between its polls.
    virtual void link_step_signal() {}
    // Another member's activity in a shared list; the sink resolves the
    // stream's share and member and tells the page, or drops it.
    virtual void member_activity(const event::Activity&) {}
};

using MonoClock = std::chrono::steady_clock;

// One kind's limit: the action runs at once when 2 s have passed since its
// last run, else once more when they have; calls in between add nothing.
class WakeThrottle {
public:
    using Schedule = std::function<void(MonoClock::duration after, std::function<void()> run)>;
    WakeThrottle(std::function<MonoClock::time_point()> now, Schedule schedule)
        : now_(std::move(now)), schedule_(std::move(schedule)) {}
    void run(std::function<void()> action);

    static constexpr MonoClock::duration kSpacing = std::chrono::seconds(2);

private:
    std::function<MonoClock::time_point()> now_;
    Schedule schedule_;
    std::mutex mutex_;
    std::optional<MonoClock::time_point> last_run_;
    bool pending_ = false;
};

class LiveDispatch {
public:
    LiveDispatch(RealtimeSink& sink, base::Logger log, std::function<MonoClock::time_point()> now,
                 WakeThrottle::Schedule schedule);
    // The error that ends the connection (a closed channel), or none.
    std::optional<std::string> dispatch(const LiveEvent& event, std::string_view own_user_id);

private:
    RealtimeSink& sink_;
    base::Logger log_;
    WakeThrottle user_, stream_, link_, step_, share_;
};

}  // namespace orvane::sync::live
