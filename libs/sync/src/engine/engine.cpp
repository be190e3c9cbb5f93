/*
 * Turns wake-ups into sync cycles and paces them. Each turn() books the wake into timers and flags
 * (apply), judges whether a cycle may run now (due), runs it against the host (run_cycle),
 * publishes the status through the SyncCenter and lets settle() pick the next hold-off;
 * next_deadline() gives the earliest time at which something falls due. The timers, failure count
 * and caches belong to the thread that calls turn(), while the center's atomics are shared with
 * other threads. A link made during a turn changes the identity the cycle ran as, so that turn's
 * outcome is set aside.
 */
#include "orvane/sync/engine/engine.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <thread>
#include <utility>

#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/sync/busy_store.hpp"

namespace orvane::sync {

namespace {

using namespace std::chrono_literals;
using Kind = SyncWake::Kind;

// Adds in 64 bits and clamps, so a full counter stays at its top and does not wrap to a small
// number: 4294967290 + 10 gives 4294967295.
std::uint32_t saturating_add(std::uint32_t a, std::uint64_t b) {
    const std::uint64_t sum = static_cast<std::uint64_t>(a) + b;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, std::numeric_limits<std::uint32_t>::max()));
}

bool is_transport(const SyncError& e, TransportKind kind) {
    const TransportError* t = e.transport_error();
    return e.kind == SyncError::Kind::Transport && t && t->kind == kind;
}

// A store still busy once SQLite's own wait (five seconds a statement) ran
// out is tried again within the turn after these pauses.
constexpr std::array<std::chrono::milliseconds, 2> kBusyPauses = {300ms, 900ms};

// A removed computer lists itself as removed, whatever its last read of the
// account's devices said: its sign-in may no longer read them.
void listed_as_removed(std::vector<SyncDeviceEntry>& devices) {
    for (auto& d : devices)
        if (d.this_device) d.revoked = true;
}

// The debug line's one-field form of a cycle's report.
std::string report_text(const CycleReport& r) {
    std::string text = "pushed=" + std::to_string(r.pushed) + " parked=" + std::to_string(r.parked) +
                       " pulled=" + std::to_string(r.pulled) + " echoed=" + std::to_string(r.echoed) +
                       " applied=" + std::to_string(r.applied) + " refused=" + std::to_string(r.refused) +
                       " skipped_sig=" + std::to_string(r.skipped_sig) +
                       " skipped_unreadable=" + std::to_string(r.skipped_unreadable) +
                       " share_pulled=" + std::to_string(r.share.pulled) + " touched=" + (r.touched ? "1" : "0");
    if (r.first_device) text += " first_device=1";
    return text;
}

// The delay comes as fractional seconds, which the clock's integer ticks do not take without the
// cast.
Steady after(Steady now, std::chrono::duration<double> d) {
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(d);
}

}  // namespace

EngineCore::EngineCore(Parts parts) : p_(std::move(parts)) {
    // The first wait ends at once: the first turn runs a cycle with the
    // share pass.
    hold_off_ = p_.clock->steady_now();
    next_share_pass_ = hold_off_;
}

// hold_off_ is always set, so there is always a deadline. The link poll counts here but not in
// due(): a timer wake at the poll's time alone runs no cycle, and turn() just moves the poll on.
Steady EngineCore::next_deadline() const {
    Steady next = hold_off_;
    if (debounce_) next = std::min(next, *debounce_);
    if (link_poll_) next = std::min(next, *link_poll_);
    return next;
}

// Changes timers and flags but runs nothing. It must come before due(), which reads the hold_off_,
// debounce_ and failures_ written here.
void EngineCore::apply(const SyncWake& w, Steady now) {
    const auto poll_unfocused = p_.center->realtime_connected.load() ? 120s : 60s;
    switch (w.kind) {
    case Kind::WindowFocus:
        focused_ = w.focused;
        p_.center->focused.store(w.focused);
        if (w.focused) {
            share_pending_ = true;
            if (last_ok_) link_poll_ = now;
        } else if (last_ok_) {
            link_poll_ = now + poll_unfocused;
        }
        break;
    case Kind::LocalChange: {
        if (!first_unsynced_) first_unsynced_ = now;
        // Each edit moves the cycle to 400 ms after itself, but never past 3 s after the first
        // unsynced one. With edits at 0 s, 0.3 s and 2.8 s the time goes to 0.4 s, 0.7 s and then
        // 3.0 s, not 3.2 s.
        Steady d = std::min(now + 400ms, *first_unsynced_ + 3s);
        // A back-off is not cut short by an edit.
        if (failures_ > 0 && d < hold_off_) d = hold_off_;
        debounce_ = d;
        break;
    }
    case Kind::SignedIn:
    case Kind::SyncSettingChanged:
        share_pending_ = true;
        setup_done_ = false;
        failures_ = 0;
        linking_ = false;
        p_.center->link_sessions.fetch_add(1);
        // Arming lets a new linking status replace a failed link still on show;
        // publish_sync_status drops it otherwise.
        p_.center->link_armed.store(true);
        break;
    case Kind::SignedOut:
        share_pending_ = true;
        setup_done_ = false;
        linking_ = false;
        last_ok_ = false;
        link_poll_.reset();
        // With the id cleared, even the same account signing in again counts as another one in
        // follow_account, so its counters start over too.
        user_id_.clear();
        p_.center->link_sessions.fetch_add(1);
        p_.center->link_armed.store(true);
        break;
    case Kind::DevicesChanged: counters_.request_rebuild(); [[fallthrough]];
    case Kind::StreamChanged: share_pending_ = true; break;
    case Kind::SyncNow:
        share_pending_ = true;
        p_.center->link_armed.store(true);
        break;
    case Kind::LinkRequestChanged:
        if (last_ok_) link_poll_ = now;
        break;
    case Kind::LinkStep:
        // While linking, an ended hold-off makes due() true in this same turn, so the cycle runs
        // at once. After a good cycle only the link poll is brought forward.
        if (linking_) hold_off_ = now;
        else if (last_ok_) link_poll_ = now;
        break;
    case Kind::AccountChanged:
    case Kind::Timer: break;
    }
}

// The first four kinds run a cycle even during a back-off. Focus, account and stream wakes run at
// once only while failures_ is 0, which includes the wait after an offline outcome, as that raises
// no count. The rest, such as Timer and LinkStep, wait for the hold-off or the debounce.
bool EngineCore::due(const SyncWake& w, Steady now) const {
    const bool time_up = now >= hold_off_ || (debounce_ && now >= *debounce_);
    switch (w.kind) {
    case Kind::SignedIn:
    case Kind::SyncSettingChanged:
    case Kind::DevicesChanged:
    case Kind::SyncNow: return true;
    case Kind::WindowFocus:
    case Kind::AccountChanged:
    case Kind::StreamChanged: return failures_ == 0 || time_up;
    default: return time_up;
    }
}

// False tells the caller to end the loop and comes only for an erase. Each return after that check
// lowers turn_running first, because stop_for_erase waits on it.
bool EngineCore::turn(SyncWake w) {
    if (p_.center->erase.load() || p_.host->erasing()) {
        p_.log.info("the sync loop ended for an erase");
        return false;
    }
    p_.center->turn_running.store(true);
    // Read before the cycle, so the turn answers only requests made before it began. If 4 is read
    // here and request 5 comes during the cycle, served rises to 4 and the caller of 5 waits for
    // another turn.
    const std::uint64_t seen = p_.center->sync_now_requests.load();
    links_at_start_ = p_.center->links_made.load();
    // Here and not on the link's thread: the caches are this thread's alone.
    if (links_at_start_ != std::exchange(links_forgotten_, links_at_start_)) p_.host->identity_changed();
    const Steady now = p_.clock->steady_now();
    apply(w, now);
    auto served = [&] {
        if (EngineHandle* h = p_.center->handle()) h->served.raise_to(seen);
    };
    if (w.kind == Kind::SignedOut) {
        SyncStatus s = status_in(SyncState::signed_out);
        s.skipped = skipped_;
        p_.center->publish_sync_status(std::move(s));
        served();
        p_.center->turn_running.store(false);
        return true;
    }
    // An edit has only set the debounce, and the cycle follows at that deadline. Neither wake
    // raises served, since nothing was synced for a waiting caller.
    if (w.kind == Kind::LocalChange || (w.kind == Kind::WindowFocus && !w.focused)) {
        p_.center->turn_running.store(false);
        return true;
    }
    // A sync-now whose request a turn begun after it has answered already:
    // a second cycle for it would only send, unasked, what the user wrote
    // since that answer.
    if (w.kind == Kind::SyncNow && w.ticket != 0)
        if (EngineHandle* h = p_.center->handle(); h && h->served.wait_at_least(w.ticket, Steady::duration::zero())) {
            p_.center->turn_running.store(false);
            return true;
        }
    const bool is_due = due(w, now);
    // A poll time that has passed must move on even when no cycle is due, or next_deadline() would
    // keep returning a time in the past.
    if (last_ok_ && link_poll_ && now >= *link_poll_)
        link_poll_ = now + (focused_ ? 15s : p_.center->realtime_connected.load() ? 120s : 60s);
    if (!is_due) {
        p_.center->turn_running.store(false);
        return true;
    }
    // This cycle covers the edits known so far. One made while it runs arrives as a later wake and
    // opens a new 3 s window.
    debounce_.reset();
    first_unsynced_.reset();

    // Sharing work waiting in the database forces the pass too, but is asked for only once the
    // database is known to be usable.
    const bool share_pass = share_pending_ || now >= next_share_pass_ ||
                            (p_.host->database_usable() && p_.host->pending_shared_ops());
    SyncStatus status;
    bool publish = true;
    Outcome outcome = run_cycle(share_pass, status, publish);
    // Found unlinked just as this computer's link finished: the finding was
    // the old identity's, and its "linking" would cover what the link showed.
    if (outcome == Outcome::stopped_linking && superseded()) outcome = Outcome::superseded;
    if (outcome == Outcome::superseded) {
        // What it found (removed, to be linked, another id's devices) was the
        // old identity's; the page keeps what the link showed, and a sync-now
        // waits for the turn that runs as what the link made.
        p_.log.info("a link landed while a sync turn ran: its outcome was set aside");
        settle(outcome, share_pass, p_.clock->steady_now());
        p_.center->turn_running.store(false);
        return true;
    }
    if (publish) {
        status.skipped = skipped_;
        p_.center->publish_sync_status(std::move(status));
    }
    if (outcome == Outcome::stopped_linking) p_.host->must_link(links_at_start_);
    settle(outcome, share_pass, p_.clock->steady_now());
    // Raised after the publish, so a woken caller finds the new status in place. A failed cycle
    // answers the request as well.
    served();
    p_.center->turn_running.store(false);
    return true;
}

// Passes a row of gates (database, user's switch, token, device id), and the first that fails
// picks the outcome and, except for a locked database, fills the status. follow_account must come
// before the cycle, as it replaces the counters the cycle works with. The switch and the link
// count are checked again afterwards because both can change meanwhile.
EngineCore::Outcome EngineCore::run_cycle(bool share_pass, SyncStatus& status, bool& publish) {
    EngineHost& host = *p_.host;
    if (!host.database_usable()) {
        // Locked: counts as a failure, and the page is told nothing.
        publish = false;
        return Outcome::error;
    }
    if (switched_off(status)) return Outcome::stopped;
    auto grant = host.access_token();
    if (!grant) return superseded() ? Outcome::superseded : without_grant(grant.error(), status);
    p_.center->mark_cycle_running();
    follow_account(grant->user_id);
    auto device = host.device_id();
    if (!device) return without_device(device.error(), status);
    const CycleContext ctx = cycle_context(*grant, *device);
    const Steady started = p_.clock->steady_now();
    auto result = run_cycle_through_busy(ctx, share_pass);
    // Switched off while the turn ran: the page keeps showing off.
    if (switched_off(status)) return Outcome::stopped;
    if (superseded()) {
        // What it applied stays applied, and the page hears of it.
        if (result && result->touched) host.tasks_changed();
        return Outcome::superseded;
    }
    // A cycle may report that this computer now goes by another id; the device list and standing
    // are then looked up under that one.
    const std::string this_id = result && result->rekeyed_as ? *result->rekeyed_as : *device;
    if (result) return cycle_done(*result, started, this_id, status);
    return cycle_failed(result.error(), this_id, status, publish);
}

bool EngineCore::switched_off(SyncStatus& status) {
    if (p_.host->get_meta("sync_off_by_user") != "1") return false;
    status = status_in(SyncState::off);
    p_.host->fill_from_store(status);
    return true;
}

// Any reason other than "removed" and "signed_out" counts as offline, which settle() retries after
// 60 s without raising the failure count.
EngineCore::Outcome EngineCore::without_grant(const std::string& why, SyncStatus& status) {
    if (why == "removed") {
        status = status_in(SyncState::error);
        status.error = "SYNC_THIS_DEVICE_REMOVED";
        p_.host->fill_from_store(status);
        if (auto device = p_.host->device_id()) {
            status.devices = p_.host->steps().status_devices(*device);
            listed_as_removed(status.devices);
        }
        return Outcome::error;
    }
    if (why == "signed_out") {
        setup_done_ = false;
        status = status_in(SyncState::signed_out);
        return Outcome::stopped;
    }
    status = status_in(SyncState::offline);
    p_.host->fill_from_store(status);
    return Outcome::offline;
}

// Another account signed in here: its set-up and device checks start over.
void EngineCore::follow_account(const std::string& user_id) {
    if (user_id == user_id_) return;
    setup_done_ = false;
    counters_ = {};
    user_id_ = user_id;
}

EngineCore::Outcome EngineCore::without_device(const std::string& why, SyncStatus& status) {
    p_.log.warn("no device id for sync", {{"error", why}});
    status = status_in(SyncState::error);
    status.error = "SYNC_LOCAL";
    p_.host->fill_from_store(status);
    return Outcome::error;
}

// The token is borrowed, so the grant must outlive the context; run_cycle keeps both to its end.
// The flags and links_made go in as pointers to the live values, so a change made during the cycle
// can be seen, while links_seen is the count from the turn's start to compare with.
CycleContext EngineCore::cycle_context(const AccessGrant& grant, const std::string& device_id) {
    CycleContext ctx;
    ctx.access_token = &grant.access_token;
    ctx.user_id = grant.user_id;
    ctx.device_id = device_id;
    ctx.device_name = p_.host->device_name();
    ctx.stop = &p_.center->erase;
    ctx.halt = &p_.center->halt;
    ctx.counters = &counters_;
    ctx.identity_lock = &p_.center->identity_lock;
    ctx.links_made = &p_.center->links_made;
    ctx.links_seen = links_at_start_;
    return ctx;
}

EngineCore::Outcome EngineCore::cycle_done(const CycleReport& r, Steady started, const std::string& this_id,
                                           SyncStatus& status) {
    EngineHost& host = *p_.host;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(p_.clock->steady_now() - started);
    if (took >= 2s)
        p_.log.info("a slow sync cycle", {{"ms", static_cast<std::int64_t>(took.count())},
                                          {"pushed", static_cast<std::int64_t>(r.pushed)},
                                          {"pulled", static_cast<std::int64_t>(r.pulled)},
                                          {"applied", static_cast<std::int64_t>(r.applied)},
                                          {"share_pulled", static_cast<std::int64_t>(r.share.pulled)}});
    p_.log.debug("sync cycle", {{"report", report_text(r)}});
    // Adds up across cycles and is not reset here: 2 so far, with 1 bad signature and 3 refused,
    // makes 6.
    skipped_ = saturating_add(saturating_add(saturating_add(skipped_, r.skipped_sig), r.skipped_unreadable),
                              r.refused);
    const bool moved = host.after_sync();
    if (r.touched || moved) host.tasks_changed();
    host.set_meta("sync_last_ok_at", domain::format_timestamp_rfc3339(domain::timestamp_now(*p_.clock)));
    host.set_meta("sync_last_error", "");
    status = status_in(SyncState::syncing);
    host.fill_from_store(status);
    // Changes the server kept refusing wait here until sync is set up again: the user must
    // see that, not a sync that looks on its way.
    if (status.parked > 0) {
        // The outcome stays ok all the same: the cycle itself worked, so the periodic pace goes on
        // and no back-off starts.
        status.state = SyncState::error;
        status.error = "SYNC_REFUSED";
    }
    status.devices = host.steps().status_devices(this_id);
    const DeviceStanding standing = host.steps().cached_standing(this_id);
    // Never goes below zero: 3 rows with 1 verified give 1 less than 3, so 2, and 1 row with 2
    // verified gives 0.
    status.unverified_devices = standing.rows > standing.verified ? standing.rows - standing.verified : 0;
    return Outcome::ok;
}

// A failure the page has no status for leaves the last one shown.
EngineCore::Outcome EngineCore::cycle_failed(const SyncError& e, const std::string& this_id, SyncStatus& status,
                                             bool& publish) {
    EngineHost& host = *p_.host;
    if (e.kind == SyncError::Kind::Held) {
        p_.log.debug("sync is held back", {{"error", sync_error_label(e)}});
        // Dereferenced without a test, so sync_status_from_error must keep giving a status for
        // Held. Being held is not recorded as the last error and adds no failure.
        status = *sync_status_from_error(e);
        return Outcome::held;
    }
    if (e.kind == SyncError::Kind::NotSwitchedOn) {
        p_.log.info("sync waits to be switched on here: the account is not set up yet");
        status = status_in(SyncState::off);
        host.fill_from_store(status);
        return Outcome::stopped;
    }
    p_.log.warn("sync cycle failed", {{"error", last_error_text(e)}});
    host.set_meta("sync_last_error", last_error_text(e));
    if (auto s = sync_status_from_error(e)) {
        status = std::move(*s);
        host.fill_from_store(status);
        status.devices = host.steps().status_devices(this_id);
        if (e.kind == SyncError::Kind::ThisDeviceRemoved) listed_as_removed(status.devices);
    } else {
        publish = false;
    }
    // Refused credentials lead to a flat 300 s wait with the failure count cleared, not to the
    // back-off, and the next cycle does its set-up again.
    if (is_transport(e, TransportKind::Auth)) {
        setup_done_ = false;
        return Outcome::stopped;
    }
    if (is_transport(e, TransportKind::Offline)) return Outcome::offline;
    if (e.kind == SyncError::Kind::NeedsLink) return Outcome::stopped_linking;
    return Outcome::error;
}

// Runs the whole cycle again when the store is busy, with at most 300 + 900 ms of pauses in all.
// The pause answers false, without waiting, once an erase or a halt is raised. p_.pause, when set,
// takes the place of the real sleep.
CycleResult<CycleReport> EngineCore::run_cycle_through_busy(const CycleContext& ctx, bool share_pass) {
    const BusyPause pause = [&](std::chrono::milliseconds wait) {
        if (p_.center->erase.load() || p_.center->halt.load()) return false;
        p_.log.info("the store was busy: the cycle runs again",
                    {{"after_ms", static_cast<std::int64_t>(wait.count())}});
        if (p_.pause) p_.pause(wait);
        else std::this_thread::sleep_for(wait);
        return true;
    };
    return through_busy_store(kBusyPauses, pause,
                              [&] { return run_sync_cycle(ctx, p_.host->steps(), setup_done_, share_pass); });
}

// Turns an outcome into the next hold-off and the flags that later wakes are judged by. Offline
// leaves failures_ as it was, so an earlier back-off resumes from its count; superseded returns
// early and keeps last_ok_, the link poll and a pending share pass.
void EngineCore::settle(Outcome outcome, bool share_pass, Steady now) {
    const auto periodic = focused_ ? 30s : 300s;
    if (outcome == Outcome::superseded) {
        // The next turn sets up as what the link made, at once.
        setup_done_ = false;
        linking_ = false;
        hold_off_ = now;
        return;
    }
    switch (outcome) {
    case Outcome::ok:
    case Outcome::held:
        failures_ = 0;
        hold_off_ = now + periodic;
        break;
    case Outcome::offline: hold_off_ = now + 60s; break;
    case Outcome::error:
        // Stops at the top, because wrapping to 0 would read in due() as no back-off at all.
        if (failures_ < std::numeric_limits<std::uint32_t>::max()) ++failures_;
        hold_off_ = after(now, sync_backoff_delay(failures_, p_.random ? p_.random() : 0x7FFFFFFFu));
        break;
    case Outcome::stopped:
        failures_ = 0;
        hold_off_ = now + 300s;
        break;
    case Outcome::stopped_linking:
        // This computer waits to be linked; the link turns set their own pace.
        failures_ = 0;
        hold_off_ = now + periodic;
        break;
    case Outcome::superseded: break;
    }
    if (outcome == Outcome::ok) {
        last_ok_ = true;
        if (share_pass) {
            // Cleared only when the pass ran in a cycle that succeeded; after a failure the
            // request stands for the next one.
            share_pending_ = false;
            next_share_pass_ = now + periodic;
        }
        // A poll already set is kept, so that frequent cycles do not keep pushing it back.
        // link_poll_ is set only while last_ok_ holds, which is why the other branch clears both.
        if (!link_poll_)
            link_poll_ = now + (focused_ ? 15s : p_.center->realtime_connected.load() ? 120s : 60s);
    } else {
        last_ok_ = false;
        link_poll_.reset();
        linking_ = outcome == Outcome::stopped_linking;
    }
}

}  // namespace orvane::sync
