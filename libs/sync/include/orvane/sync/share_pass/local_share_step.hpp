// The share pass's settling of this account's own shares once the server's
// stream list is read: each own list stream learns the group stream it
// belongs to, lists whose own share was stopped are reconciled, and a list
// share whose list left its shared group, or turned private, is stopped
// with the list back in the account's own sync, and a list that joined a
// shared group gets a stream of its own inside the group's share. Blocks;
// the engine's turn only.
#pragma once

#include <expected>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_pass.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

std::expected<void, SyncError> run_local_share_step(const ShareSession& s, AccountIdentityHolder& holder,
                                                    const std::vector<StreamRow>& listed, SharePassReport& report,
                                                    const base::Logger& log);

}  // namespace orvane::sync
