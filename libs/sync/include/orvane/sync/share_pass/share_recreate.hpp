// After a server put back from an older copy, the shares this computer owns
// that were made since the copy: the server has no stream for them. Each is
// made again under its old id with what reading it needs: the roster and its
// keys sealed to the account. The members its roster names come back by
// their own computers' rejoin, and get the current key as after any join.
// What the list holds is queued for it by sync's switch-on, and goes once the
// stream is there. Blocks; the engine's turn.
#pragma once

#include <expected>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/account_identity.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// Makes again each live share owned here that `listed` leaves out; the number
// made. A stream the server refuses (its id taken, a bound reached) is left
// as it is and logged; a failure to reach the server is the answer.
std::expected<std::size_t, SyncError> recreate_unlisted_owned(const ShareSession& session,
                                                              AccountIdentityHolder& holder,
                                                              const std::vector<StreamRow>& listed,
                                                              const base::Logger& log);

}  // namespace orvane::sync
