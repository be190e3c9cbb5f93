// What every share step works with: the database, this computer's sync keys
// (and through them the ARK), the road to the backend with the access token,
// the account and this computer's sync device id. Opened by the caller, only
// read by the steps; the referenced objects outlive it.
#pragma once

#include <atomic>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/sync/transport/transport.hpp"

namespace orvane::sync {

struct ShareSession {
    db::Database db;
    SyncKeyCache* keys = nullptr;
    Transport* transport = nullptr;
    const base::SecretString* token = nullptr;
    std::string user_id;
    std::string device_id;
    // The engine's stops (the erase, the program's end): the pass ends at
    // its next step once either is raised.
    const std::atomic<bool>* stop = nullptr;
    const std::atomic<bool>* halt = nullptr;
    // The program's clock where it has one; the system's otherwise.
    const base::Clock* clock = nullptr;
    // The people's identities this pass has read, by user id (none: they
    // published none): one in many streams is asked for once.
    mutable std::map<std::string, std::optional<IdentityRow>, std::less<>> identities_read{};
};

inline bool share_halted(const ShareSession& s) {
    return (s.stop && s.stop->load()) || (s.halt && s.halt->load());
}

// What a share failure answers the page: the transport's SYNC_ code,
// SHARE_NEEDS_LINK when this computer lacks its keys or vault, else
// SHARE_FAILED.
std::string_view share_failure_code(const SyncError& e);

// Now as the share rows store their times (RFC 3339, UTC).
std::string share_now_text();
// Now in Unix milliseconds, by the session's clock.
std::int64_t share_now_ms(const ShareSession& s);

// The share's state as stored now; none when it is gone.
std::expected<std::optional<db::ShareState>, SyncError> stored_share_state(const ShareSession& s,
                                                                           std::string_view stream_id);
// The same for a share that must still be here: its absence is a store failure.
std::expected<db::ShareState, SyncError> required_share_state(const ShareSession& s, std::string_view stream_id);

}  // namespace orvane::sync
