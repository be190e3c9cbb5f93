// After a stream's key is made anew, its open link invites are sealed again
// under the newest key, so a person joining by an older link still opens
// what is written from now on. Blocks; the engine's turn.
#pragma once

#include <expected>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

struct ResealReport {
    int resealed = 0;
    int skipped = 0;  // no secret kept here for the link, or one that does not read
};

std::expected<ResealReport, SyncError> reseal_link_invites(const ShareSession& session,
                                                           AccountIdentityHolder& holder,
                                                           const db::ShareState& state, const base::Logger& log);

}  // namespace orvane::sync
