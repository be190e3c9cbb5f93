// The sync status the page sees, its JSON form, the comparison that keeps
// the page from hearing the same status twice, and the status a failed
// cycle leaves behind.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// Numbered from 0 in this order.
enum class SyncState : std::uint8_t { signed_out, off, waiting_backup, linking, syncing, offline, error, needs_update };

std::string_view sync_state_name(SyncState state);

struct SyncDeviceEntry {
    std::string device_id;
    std::string name;
    bool this_device = false;
    std::optional<std::string> last_seen;
    bool revoked = false;
    friend bool operator==(const SyncDeviceEntry&, const SyncDeviceEntry&) = default;
};

struct SyncLinkProgress {
    std::string request_id;
    std::string code;
    std::string expires_at;
    std::string started_at;
    std::uint32_t attempts = 0;
    friend bool operator==(const SyncLinkProgress&, const SyncLinkProgress&) = default;
};

struct SyncICloud {
    bool available = false;
    bool on = false;
    friend bool operator==(const SyncICloud&, const SyncICloud&) = default;
};

// The initial and default record: off, nothing known.
struct SyncStatus {
    SyncState state = SyncState::off;
    std::optional<std::string> last_ok_at;
    std::uint64_t pending = 0;
    std::optional<std::string> error;
    // With SYNC_KEY_MISSING: the computer whose change the pull waits to read.
    std::optional<std::string> held_by;
    std::vector<SyncDeviceEntry> devices;
    std::optional<SyncLinkProgress> link;
    std::optional<SyncICloud> icloud;
    bool notice = false;
    std::uint32_t skipped = 0;
    std::uint32_t parked = 0;
    // What the oldest parked change is about (a task's title), for the page
    // to say what to shorten; none when nothing is parked or it has no name.
    std::optional<std::string> parked_item;
    std::uint32_t unverified_devices = 0;
    std::optional<std::uint64_t> catching_up;
    // Not for the page: `error` tells how this computer's link ended, and
    // stays on show while the engine reports linking, until the user starts
    // again.
    bool link_ended = false;
    friend bool operator==(const SyncStatus&, const SyncStatus&) = default;
};

inline SyncStatus status_in(SyncState state) {
    SyncStatus s;
    s.state = state;
    return s;
}

// All thirteen keys in order, absent values as null, no spaces.
std::string serialize_sync_status(const SyncStatus& status);

// Equal for the page: the last good sync is compared to the minute.
bool same_for_page(const SyncStatus& a, const SyncStatus& b);

// The status a failed cycle publishes; none for a lock or a stop.
std::optional<SyncStatus> sync_status_from_error(const SyncError& error);
// The code, else the state's name; "locked" for a lock or a stop.
std::string sync_error_label(const SyncError& error);
// SYNC_LINK_EXPIRED keeps the link on show in state linking; any other
// code is an error that drops it. Either way the code is the link's end.
void set_status_error(SyncStatus& status, std::string_view code);
// The text kept in `sync_last_error`.
std::string last_error_text(const SyncError& error);

// The wait before attempt `attempt` (0 counts as 1): 2, 5, 15, 60, 300,
// 900 s, stretched by up to a quarter by `jitter` in [-1, 1].
std::chrono::duration<double> retry_backoff(std::uint32_t attempt, double jitter);
// The engine's delay after `failures` consecutive failures with a fresh
// random value `u` mapped onto [-1, 1].
std::chrono::duration<double> sync_backoff_delay(std::uint32_t failures, std::uint32_t u);

// This computer first, then live before revoked, then by name in byte
// order; stable.
void order_devices(std::vector<SyncDeviceEntry>& devices);

}  // namespace orvane::sync
