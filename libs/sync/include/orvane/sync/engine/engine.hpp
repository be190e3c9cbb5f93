// The sync engine: one long-lived task that alone decides when this
// computer talks to the backend. `EngineCore` is its state and the handling
// of one wake-up (a turn), driven by an injected clock and random source;
// `run_sync_engine` is the task that feeds it wake-ups and timer expiries on
// the runtime and runs each turn on the blocking pool. A cycle that meets a
// busy store runs again within its turn after a short pause.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/ipc/runtime.hpp"
#include "orvane/sync/engine/cycle.hpp"
#include "orvane/sync/engine/engine_handle.hpp"
#include "orvane/sync/session.hpp"

namespace orvane::sync {

// What a turn asks of the application. Calls block; the engine makes them
// from the blocking pool.
class EngineHost {
public:
    virtual ~EngineHost() = default;
    // False while the application is locked (no database).
    virtual bool database_usable() = 0;
    virtual bool erasing() = 0;
    // None when absent or unreadable.
    virtual std::optional<std::string> get_meta(std::string_view key) = 0;
    // Failures are the host's to drop.
    virtual void set_meta(std::string_view key, std::string_view value) = 0;
    // "signed_out", "offline" or another text of the account layer.
    virtual std::expected<AccessGrant, std::string> access_token() = 0;
    virtual std::expected<std::string, std::string> device_id() = 0;
    virtual std::string device_name() = 0;
    virtual void fill_from_store(SyncStatus& status) = 0;
    // Shared-list operations wait in the outbox.
    virtual bool pending_shared_ops() = 0;
    // Sync changed tasks: the page hears `tasks-updated`.
    virtual void tasks_changed() = 0;
    // After a sync that ended well: repeats whose day has passed move on.
    // True when any moved.
    virtual bool after_sync() { return false; }
    virtual CycleSteps& steps() = 0;
    // A link stored another identity: the steps' caches of the old one go.
    // On the engine's thread, before the next turn reads anything.
    virtual void identity_changed() {}
    // A cycle found that this computer must be linked, and its status says
    // so: a computer that holds no link request asks for its code now, when
    // allowed, so that the turn's answer shows it. `links_seen` is the count
    // of links made as the turn began: a link landed since makes it stale.
    virtual void must_link(std::uint64_t links_seen) { static_cast<void>(links_seen); }
};

using Steady = std::chrono::steady_clock::time_point;

class EngineCore {
public:
    struct Parts {
        SyncCenter* center = nullptr;
        EngineHost* host = nullptr;
        const base::Clock* clock = nullptr;
        std::function<std::uint32_t()> random;  // a fresh 32-bit value
        base::Logger log;
        // Waits between the tries of a cycle that met a busy store; a sleep
        // when empty.
        std::function<void(std::chrono::milliseconds)> pause;
    };
    explicit EngineCore(Parts parts);

    // One wake-up; false when the engine must end (an erase began).
    bool turn(SyncWake wake);
    // The earliest instant that produces a Timer.
    Steady next_deadline() const;

private:
    // The tests read the state through it.
    friend struct EngineCoreProbe;

    // superseded: a link landed while the turn ran (SyncCenter::links_made).
    enum class Outcome : std::uint8_t { ok, held, offline, error, stopped, stopped_linking, superseded };
    void apply(const SyncWake& wake, Steady now);
    bool due(const SyncWake& wake, Steady now) const;
    Outcome run_cycle(bool share_pass, SyncStatus& status, bool& publish);
    // The steps of a cycle's run; each that settles the page's status fills it.
    bool switched_off(SyncStatus& status);
    Outcome without_grant(const std::string& why, SyncStatus& status);
    void follow_account(const std::string& user_id);
    Outcome without_device(const std::string& why, SyncStatus& status);
    CycleContext cycle_context(const AccessGrant& grant, const std::string& device_id);
    Outcome cycle_done(const CycleReport& report, Steady started, const std::string& this_id, SyncStatus& status);
    Outcome cycle_failed(const SyncError& error, const std::string& this_id, SyncStatus& status, bool& publish);
    CycleResult<CycleReport> run_cycle_through_busy(const CycleContext& ctx, bool share_pass);
    void settle(Outcome outcome, bool share_pass, Steady now);
    bool superseded() const { return p_.center->links_made.load() != links_at_start_; }

    Parts p_;
    std::string user_id_;
    bool setup_done_ = false;
    std::uint32_t skipped_ = 0;
    std::uint32_t failures_ = 0;
    bool focused_ = true;
    bool share_pending_ = true;
    bool last_ok_ = false;
    bool linking_ = false;
    Steady hold_off_;
    std::optional<Steady> debounce_;
    std::optional<Steady> first_unsynced_;
    std::optional<Steady> link_poll_;
    Steady next_share_pass_;
    DeviceCacheCounters counters_;
    std::uint64_t links_at_start_ = 0;  // SyncCenter::links_made as the turn began
    std::uint64_t links_forgotten_ = 0;  // the links whose old identity's caches went
};

struct EngineParts {
    ipc::Runtime* runtime = nullptr;
    SyncCenter* center = nullptr;  // installed before the task starts
    EngineHost* host = nullptr;
    const base::Clock* clock = nullptr;
    std::function<std::uint32_t()> random;
    base::Logger log;
    // What the task keeps alive until it ends.
    std::vector<std::shared_ptr<void>> keep;
};

// Spawns the engine task; it ends at an erase or when its channel closes.
// Everything in `parts` must outlive the runtime's io_context.
void run_sync_engine(EngineParts parts);

}  // namespace orvane::sync
