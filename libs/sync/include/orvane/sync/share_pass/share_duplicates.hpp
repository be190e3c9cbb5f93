// Two live shares of one list, as two computers of the account can make
// before either hears of the other's: one is kept on every computer alike,
// the other stopped on the server, and what this computer queued for the
// stopped one goes to the kept one. Blocks; the engine's turn.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/db/share/share_records.hpp"
#include "orvane/sync/clients/share_tables.hpp"
#include "orvane/sync/share_pass/share_session.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

// Which of two shares of one list stays: a list shared on its own (its
// group stream known to be the empty text) before one that is not, then the
// smaller stream id. `group_stream` is as stored for each.
bool share_ranks_before(std::string_view stream_id, const std::optional<std::string>& group_stream,
                        std::string_view other_id, const std::optional<std::string>& other_group_stream);

struct DuplicateShare {
    enum class Outcome {
        none,  // the list has no other live share here
        won,   // the other was stopped and folded into this one, which now holds the list
        lost,  // this one was stopped and its rows went
        held,  // not this account's to settle (a member's): the stream waits
        moved,  // the list's earlier share here was over: this one now holds the list
    };
    Outcome outcome = Outcome::none;
    std::string other_stream;
};

// `state` is a placeholder whose operations name `list_id`, which another
// share here holds already; on `won` and `moved` its local id becomes the list.
std::expected<DuplicateShare, SyncError> settle_duplicate_share(const ShareSession& s, ShareTables& tables,
                                                                db::ShareState& state, const std::string& list_id,
                                                                const base::Logger& log);

}  // namespace orvane::sync
