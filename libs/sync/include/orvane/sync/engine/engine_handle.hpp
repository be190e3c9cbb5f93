// How the rest of the program reaches the sync engine: the wake-ups on its
// channel, the number of the last sync-now request it served, the status the
// page sees, and the flags the engine shares with the erase. One center per
// installation; the handle inside it is installed once, when the engine
// starts, and before that every sender does nothing. Safe from any thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/sync/engine/sync_status.hpp"

namespace orvane::sync {

struct SyncWake {
    enum class Kind : std::uint8_t {
        Timer, WindowFocus, LocalChange, SignedIn, SignedOut, SyncSettingChanged, SyncNow, AccountChanged,
        StreamChanged, LinkRequestChanged, LinkStep,
        // This computer changed the account's computers (removed one): the
        // next cycle reads their rows again instead of its cached copy.
        DevicesChanged
    };
    Kind kind = Kind::Timer;
    bool focused = false;  // WindowFocus only
    // SyncNow of a request that waits for its turn: the request's number.
    std::uint64_t ticket = 0;
    friend bool operator==(const SyncWake&, const SyncWake&) = default;
};

inline SyncWake wake_of(SyncWake::Kind kind) { return {kind, false, 0}; }

// Many senders, one receiver; sending never blocks.
class WakeChannel {
public:
    // False once closed.
    bool send(SyncWake wake);
    std::optional<SyncWake> try_take();
    void close();
    bool closed() const;
    // Called after every accepted send (the receiver's nudge); set before
    // the first send.
    void on_send(std::function<void()> nudge);

private:
    mutable std::mutex mutex_;
    std::deque<SyncWake> queue_;
    bool closed_ = false;
    std::function<void()> nudge_;
};

// A value many wait on; raised only upwards.
class ServedWatch {
public:
    void raise_to(std::uint64_t n);
    // True once the value is at least `ticket`; false when `limit` passed
    // first or the watch was closed.
    bool wait_at_least(std::uint64_t ticket, std::chrono::steady_clock::duration limit) const;
    void close();

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::uint64_t value_ = 0;
    bool closed_ = false;
};

struct EngineHandle {
    WakeChannel wakes;
    ServedWatch served;
    std::atomic<bool> accepting{true};
};

// What the pull tells after each page it applied.
struct PullProgress {
    // The pull started from the beginning; `applied` counts its operations.
    bool catching_up = false;
    std::uint64_t applied = 0;
    bool changed = false;
};

// The event sink of `sync-state` (every window); a failure is its own to drop.
using StatusEmitter = std::function<void(std::string_view event, std::string payload)>;

class SyncCenter {
public:
    explicit SyncCenter(StatusEmitter emit = {});

    // Once; false (and nothing changed) when a handle is there already.
    bool install();
    EngineHandle* handle() const { return handle_.load(); }

    // Sends `wake` when the handle is installed and accepting; a closed
    // channel clears the accepting flag. Whether it went.
    bool send_wake(SyncWake wake);

    // The held status (the default record before installation).
    SyncStatus current() const;
    // Replaces the held status with an engine's record and tells the page.
    void publish_sync_status(SyncStatus status);
    // Changes the held status under its lock and tells the page; the copy
    // made inside the lock is answered. Before installation `change` runs on
    // the default record, which is then only emitted.
    SyncStatus change_status(const std::function<void(SyncStatus&)>& change);
    // Off becomes syncing with no error; the default record says syncing.
    SyncStatus mark_sync_resumed();
    // Signed out becomes `next` with no error, at once: the first cycle after
    // a sign-in can run for minutes, and nothing may read a signed-in
    // computer as signed out meanwhile. Other states stay.
    void mark_signed_in(SyncState next);
    // A cycle with a sign-in is about to run, sync not switched off: signed
    // out, or the off a start's record begins with, becomes syncing with no
    // error, so that the realtime channel is up while the start's first cycle
    // runs and carries the notices it sends. An off any writer set stays, and
    // so does every other state.
    void mark_cycle_running();
    // Sends `sync-state` unless it equals what the page last heard. Once
    // installed it sends the newest status, whichever `status` was passed.
    void emit_sync_state(const SyncStatus& status);

    // The one listener of pull progress; replaces the one before.
    void set_pull_listener(std::function<void(const PullProgress&)> listener);
    // Called by the pull, outside any lock of the center; a page applied
    // is progress (clear_error_on_progress).
    void notify_pull_progress(const PullProgress& progress);
    // A pull from the beginning shows how far it got; before installation
    // the page hears an off status carrying only the count.
    void show_catching_up(std::uint64_t applied);

    // A cycle that gets on (a page of the pull applied) is past what failed
    // the turn before: an error the held status still shows from then goes,
    // so that nothing asking meanwhile reads it as this turn's. Changes the
    // server keeps refusing stay shown.
    void clear_error_on_progress();

    // Asks the engine for a turn and waits for it, at most `limit`.
    bool wait_sync_status_change(std::chrono::steady_clock::duration limit);

    // The erase: no more wake-ups, the engine told, a running turn given up
    // to `limit` to finish. Whether the turn finished in time.
    bool stop_for_erase(std::chrono::milliseconds limit);

    std::atomic<bool> erase{false};
    // Raised by the erase and when the program closes: a running turn gives
    // up at its next check instead of going through every request it has left.
    std::atomic<bool> halt{false};
    std::atomic<bool> turn_running{false};
    std::atomic<std::uint64_t> sync_now_requests{0};
    std::atomic<bool> realtime_connected{false};
    // Raised on every change of state; the realtime channel takes it.
    std::atomic<std::uint64_t> state_changes{0};
    // Raised once a link has stored what this computer syncs as (the
    // account's keys, perhaps a new id): a turn begun before it ran as what
    // the link replaced, and its outcome is no longer this computer's.
    std::atomic<std::uint64_t> links_made{0};
    // Held by a link while it stores that identity, and by the cycle's set-up
    // while it reads and writes it.
    std::mutex identity_lock;
    // Whether a computer that must be linked asks for its link code by
    // itself: set by a sign-in or out, the sync switch, a sync-now and a
    // finished link; cleared once an attempt has ended.
    std::atomic<bool> link_armed{true};
    // Raised by a sign-in or out and the sync switch: the link requests
    // announced so far are announced again.
    std::atomic<std::uint64_t> link_sessions{0};
    // Whether the main window has the focus; link polling slows without it.
    std::atomic<bool> focused{true};

private:
    StatusEmitter emit_;
    std::unique_ptr<EngineHandle> owned_;
    std::atomic<EngineHandle*> handle_{nullptr};
    std::mutex install_mutex_;
    mutable std::mutex status_mutex_;
    SyncStatus status_;
    bool start_record_ = true;  // under status_mutex_: no writer has set the status yet
    std::mutex sent_mutex_;
    std::optional<SyncStatus> last_sent_;
    std::mutex listener_mutex_;
    std::shared_ptr<std::function<void(const PullProgress&)>> listener_;
};

}  // namespace orvane::sync
