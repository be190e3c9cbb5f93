// The keys of a stream the owner keeps: one made for its epoch when none is
// held; when someone left, the stream moves to a key none of those who left
// holds, its link invites are sealed again under it, and its content is
// queued to go out again under it. Blocks; the engine's turn.
#pragma once

#include <expected>
#include <span>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::sync {

// The stream's state once the cache holds a key of its epoch: when it holds
// none (its making failed before, or never ran), one is made for that epoch.
std::expected<db::ShareState, SyncError> make_missing_key(const ShareSession& session, AccountIdentityHolder& holder,
                                                          const vault::Identity& account, db::ShareState state,
                                                          const base::Logger& log);

// The stream's state as stored once it moved past `departed`.
std::expected<db::ShareState, SyncError> leave_departed(const ShareSession& session, AccountIdentityHolder& holder,
                                                        const vault::Identity& account, db::ShareState state,
                                                        std::span<const std::string> departed,
                                                        const base::Logger& log);

}  // namespace orvane::sync
