// The share pass's settling of this account's own shares on this computer:
// a list share whose list moved out of the group its stream belongs to, or
// became private, stops; the lists queued to join a group's share are pruned.
// The backend's stop is handed in; blocks on the database.
#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "orvane/db/database.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync::share_store {

// Stream id to the group stream it belongs to (none: a stream of its own),
// as the backend lists the account's streams.
using StreamGroups = std::map<std::string, std::optional<std::string>, std::less<>>;

// Stops a stream on the backend; the failure when it was not stopped.
using StopStream = std::function<std::expected<void, SyncError>(std::string_view stream_id)>;

// The number of list shares stopped.
std::expected<std::int64_t, SyncError> stop_lists_that_left_groups(const db::Database& db,
                                                                  const StreamGroups& streams,
                                                                  const StopStream& stop, std::string_view now);

}  // namespace orvane::sync::share_store
