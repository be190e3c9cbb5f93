// One sync cycle: set-up, the device check, push and pull in the order this
// computer's history asks for, and the share step. The cycle decides the
// order and which failure wins; the steps themselves (the account and
// device rows, the keys, the push, the pull, the share step) are behind
// `CycleSteps`. It never retries: the engine decides when the next runs.
#pragma once

#include <atomic>
#include <cstdint>
#include <expected>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/sync/engine/sync_status.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

template <class T>
using CycleResult = std::expected<T, SyncError>;

// What the share step reports; its changed data marks the cycle touched.
struct ShareReport {
    std::uint64_t pulled = 0;
    bool changed = false;
    friend bool operator==(const ShareReport&, const ShareReport&) = default;
};

struct CycleReport {
    std::uint64_t pushed = 0;
    std::uint64_t parked = 0;
    std::uint64_t pulled = 0;
    std::uint64_t echoed = 0;
    std::uint64_t skipped_sig = 0;
    std::uint64_t skipped_unreadable = 0;
    std::uint64_t applied = 0;
    // Pulled operations the database refused, in this cycle's pull or tried
    // again at its set-up.
    std::uint64_t refused = 0;
    bool touched = false;
    bool first_device = false;
    std::optional<std::string> rekeyed_as;
    ShareReport share;
    bool shares_ran = false;
    friend bool operator==(const CycleReport&, const CycleReport&) = default;
};

struct SetupOutcome {
    bool first_device = false;
    // The new device id when the set-up rejoined the account.
    std::optional<std::string> rejoined_as;
    // Kept pulled operations the database refused again, and whether those it
    // took now changed local data.
    std::uint64_t refused = 0;
    bool touched = false;
};

struct PushReport {
    std::uint64_t pushed = 0;
    std::uint64_t parked = 0;
};

struct PullReport {
    std::uint64_t pulled = 0;
    std::uint64_t echoed = 0;
    std::uint64_t skipped_sig = 0;
    std::uint64_t skipped_unreadable = 0;
    std::uint64_t applied = 0;
    bool touched = false;
    std::uint64_t refused = 0;
};

// This computer among the account's checked device rows.
struct DeviceStanding {
    bool listed = true;
    bool revoked = false;
    // Rows on the server, and those that passed the check.
    std::uint32_t rows = 0;
    std::uint32_t verified = 0;
};

inline constexpr std::uint32_t kCyclesBetweenDeviceChecks = 10;

// When the cycle reads the account's device rows afresh: every tenth cycle,
// or the next one after something asked for it. The engine keeps them.
struct DeviceCacheCounters {
    std::uint32_t cycles_since_rebuild = 0;
    bool rebuilt_this_cycle = false;

    void start_cycle();
    bool due() const { return cycles_since_rebuild >= kCyclesBetweenDeviceChecks; }
    void rebuilt() {
        cycles_since_rebuild = 0;
        rebuilt_this_cycle = true;
    }
    // The next cycle reads the rows again.
    void request_rebuild() { cycles_since_rebuild = kCyclesBetweenDeviceChecks - 1; }
};

struct CycleContext {
    const base::SecretString* access_token = nullptr;
    std::string user_id;
    std::string device_id;
    std::string device_name;
    // Raised by the erase, and `halt` also when the program closes; the cycle
    // stops at its next check.
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* halt = nullptr;
    DeviceCacheCounters* counters = nullptr;
    // A link that stores what this computer syncs as holds the lock; the
    // set-up holds it too, and goes on only while `links_made` still holds
    // `links_seen` (SyncCenter): under the old id with the link's new keys it
    // would take this computer for a reinstall and join once more.
    std::mutex* identity_lock = nullptr;
    const std::atomic<std::uint64_t>* links_made = nullptr;
    std::uint64_t links_seen = 0;
};

// The identity lock, held; Stopped once a link has landed since the turn began.
CycleResult<std::unique_lock<std::mutex>> hold_identity(const CycleContext& ctx);

class CycleSteps {
public:
    virtual ~CycleSteps() = default;
    // Account row, this device's row and keys, capture on, parked ops reset.
    virtual CycleResult<SetupOutcome> set_up(const CycleContext& ctx) = 0;
    // Rebuilds the verified-device cache from the account's rows.
    virtual CycleResult<DeviceStanding> check_devices(const CycleContext& ctx, std::string_view device_id) = 0;
    // Whether the backend has this computer's own row revoked: read afresh at
    // every cycle that did not rebuild the cache, so a removal stops the
    // computer at its next cycle rather than at the next rebuild.
    virtual CycleResult<bool> own_row_revoked(const CycleContext& ctx, std::string_view device_id) = 0;
    // This device in the cache as it stands, without a rebuild.
    virtual DeviceStanding cached_standing(std::string_view device_id) = 0;
    // The status's device list from the cache, in the page's order.
    virtual std::vector<SyncDeviceEntry> status_devices(std::string_view device_id) = 0;
    virtual CycleResult<std::vector<std::string>> unread_stops() = 0;
    virtual CycleResult<void> mark_stops_read(const std::vector<std::string>& lists) = 0;
    // True when this computer has never pulled.
    virtual CycleResult<bool> never_pulled() = 0;
    virtual CycleResult<PushReport> push(const CycleContext& ctx, std::string_view device_id) = 0;
    virtual CycleResult<PullReport> pull(const CycleContext& ctx, std::string_view device_id) = 0;
    // Tells the account's other computers to pull soon.
    virtual void announce_push(const CycleContext& ctx) = 0;
    virtual CycleResult<ShareReport> share_step(const CycleContext& ctx, std::string_view device_id) = 0;
    // A Recovery Kit replaced here reaches the account row.
    virtual CycleResult<void> keep_account_kit(const CycleContext&) { return {}; }
    // Fails while this computer holds the server restored from an older copy.
    virtual CycleResult<void> unless_server_restored() { return {}; }
};

// `setup_done` is the engine's mark: set once the set-up succeeded, cleared
// when a refused push shows this device's row gone.
CycleResult<CycleReport> run_sync_cycle(const CycleContext& ctx, CycleSteps& steps, bool& setup_done,
                                        bool share_pass);

}  // namespace orvane::sync
