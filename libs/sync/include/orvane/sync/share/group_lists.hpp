// Which lists of a shared list group its share carries, as the page shows
// them: an owned group's lists that are not shared yet, once the group's
// share has settled. Reads the database only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvane/db/database.hpp"

namespace orvane::sync::share {

// A new share, or a list just placed in a group, settles for ten minutes
// before its lists count as left out: the other computer may still be
// starting them.
inline constexpr std::int64_t kGroupSettlingMs = 600'000;

db::DbResult<std::vector<std::string>> group_lists_not_shared(const db::Database& db, const db::ShareState& state,
                                                              std::int64_t now_ms);

}  // namespace orvane::sync::share
