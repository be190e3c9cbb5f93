// The share pass of the engine's turn: the account's identity and this
// computer's certificate, the streams the server lists (ended ones ended
// here, new ones taken up), each live stream's roster and keys with the
// owner's membership work, the push of each writable stream, then the pull. One per engine, sharing the share
// cache with the share commands. Blocks; the engine's turn only.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>

#include "orvane/base/log.hpp"
#include "orvane/sync/busy_store.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

struct SharePassReport {
    std::uint64_t pushed = 0;
    std::uint64_t refused_pushes = 0;
    std::uint64_t applied = 0;
    std::uint64_t ended = 0;
    bool changed = false;
    // The first failure of one stream's push (a quota) or pull (its page
    // unreadable or refused) that the pass went on past: the other streams
    // pushed and pulled.
    std::optional<SyncError> stream_failure;
};

// `pushed` is called once the pass has sent operations, before it pulls: the
// members may start pulling them while this computer reads them back.
std::expected<SharePassReport, SyncError> run_share_pass(const ShareSession& session, AccountIdentityHolder& holder,
                                                           const base::Logger& log,
                                                           const std::function<void()>& pushed = {});

// The pass a command runs (an invite's), tried again after a few pauses while
// another connection keeps the store busy, as the engine's turn is. `pause`
// waits on the wall clock when empty.
std::expected<SharePassReport, SyncError> run_share_pass_through_busy(const ShareSession& session,
                                                                      AccountIdentityHolder& holder,
                                                                      const base::Logger& log,
                                                                      const BusyPause& pause = {});

// Whether this computer takes part in a share that is not over.
bool has_live_shares(const db::Database& db);

}  // namespace orvane::sync
