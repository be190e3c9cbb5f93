// Which lists of a shared list group its share carries, as the page shows
// them: an owned group's lists that are not shared yet, once the group's
// share has settled. Reads the database only.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvane/db/database.hpp"

namespace orvane::sync::share_store {

// A new share, or a list just placed in a group, settles for ten minutes
// before its lists count as left out: the other computer may still be
// starting them.
inline constexpr std::int64_t kGroupSettlingMs = 600'000;

// The list's group, when it is a live list in one.
std::optional<std::string> group_of(const db::Database& db, std::string_view list_id);
// Whether the list sits in a group whose share is running.
db::DbResult<bool> list_in_shared_group(const db::Database& db, std::string_view list_id);
// A list of this account's shared on its own stream inside a group's share
// whose list is no longer in that group (or is private or gone).
db::DbResult<bool> list_left_group_stream(const db::Database& db, const db::ShareState& state,
                                          const std::optional<std::string>& group_stream_id);

// The lists of an owned group share that now get a stream of their own in
// it: those queued to start, and those this computer put into the group
// after the group was shared (not an agent's move). `leave_out`: ids passed
// over in this run.
db::DbResult<std::vector<std::string>> group_lists_to_start(const db::Database& db, const db::ShareState& group,
                                                            const std::set<std::string>& leave_out);

db::DbResult<std::vector<std::string>> group_lists_not_shared(const db::Database& db, const db::ShareState& state,
                                                              std::int64_t now_ms);

}  // namespace orvane::sync::share_store
