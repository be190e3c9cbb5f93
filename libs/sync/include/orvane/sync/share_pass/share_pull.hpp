// The pull of the live share streams: the other members' operations page by
// page, each checked (roster, the author device's certificate, signature,
// key, the fields the author's role may write) and applied stream by stream.
// A row that cannot be checked yet (no roster, no certificate, no key) holds
// its stream where it is, to be read again at a later pass; a row that fails
// a check is passed over for good. A stream whose own page the server
// refuses or answers unreadably waits so too, while the others are pulled.
// Blocks; the engine's turn.
#pragma once

#include <cstdint>
#include <expected>
#include <set>
#include <string>
#include <optional>

#include "orvane/base/log.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

inline constexpr std::uint32_t kSharePullPage = 500;

struct SharePullReport {
    std::uint64_t considered = 0;
    std::uint64_t applied = 0;
    std::uint64_t refused = 0;
    std::uint64_t held_streams = 0;
    bool changed = false;
    // The first failure of one stream's pull that the pull went on past.
    std::optional<SyncError> stream_failure;
};

// Streams in `quiet` are passed over: nothing moved in them since they were read.
std::expected<SharePullReport, SyncError> pull_shared_ops(const ShareSession& session, AccountIdentityHolder& holder,
                                                          const base::Logger& log,
                                                          const std::set<std::string, std::less<>>& quiet = {});

}  // namespace orvane::sync
