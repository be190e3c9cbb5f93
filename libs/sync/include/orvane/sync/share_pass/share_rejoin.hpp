// After a server put back from an older copy, the shares this computer holds
// as a member that the server no longer lists: the owner's computer makes
// each again, and this computer asks to be let back in, by its own call, as
// the owner's roster names it. Blocks; the engine's turn.
#pragma once

#include <expected>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// On a member's computer, each live share held as a member that `listed`
// leaves out asks to come back in, under the owner pinned when it joined;
// the number let back in. One let back in waits for its key, as one taken up
// does, until the owner's computer seals it the current one. One whose owner has not made it again yet waits
// for a later pass; one the server says is another owner's or whose roster
// does not name this account stays held as it is, logged once. A list in a
// shared group comes back with its group. A failure to reach the server is
// the answer.
std::expected<std::size_t, SyncError> rejoin_unlisted_memberships(const ShareSession& session,
                                                                  AccountIdentityHolder& holder,
                                                                  const std::vector<StreamRow>& listed,
                                                                  const base::Logger& log);

}  // namespace orvane::sync
