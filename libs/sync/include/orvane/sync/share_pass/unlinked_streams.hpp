// This account's own list streams whose list never came here: a stream made
// on another computer that never sent its list, or whose list went before it
// could. Such a stream waits for its key for good and looks, to the stop
// reconciling, like a list still moving, so it is retired after a while.
// Blocks on the database.
#pragma once

#include <cstdint>
#include <expected>
#include <set>
#include <string>
#include <vector>

#include "orvane/db/database.hpp"

namespace orvane::sync {

// How old such a stream must be before it goes: a day, or an hour once many
// of them wait; at most this many go in one pass.
inline constexpr std::int64_t kUnlinkedAgeMs = 86'400'000;
inline constexpr std::int64_t kUnlinkedAgeManyMs = 3'600'000;
inline constexpr std::size_t kUnlinkedPerPass = 20;

struct UnlinkedStream {
    std::string stream_id;
    std::int64_t created_ms = 0;
    bool pulled = false;
};

// Oldest first, ties by stream id. The database's error as it came, so that
// a busy store is tried again.
db::DbResult<std::vector<UnlinkedStream>> unlinked_own_list_streams(const db::Database& db);

// The streams to retire now, sorted: none pulled from, none in `skip`, old
// enough by the count that remains.
std::vector<std::string> retirement_candidates(const std::vector<UnlinkedStream>& streams,
                                               const std::set<std::string>& skip, std::int64_t now_ms);

}  // namespace orvane::sync
