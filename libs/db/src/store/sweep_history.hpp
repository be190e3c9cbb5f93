// Reading fresh-start sweeps with their undo state, and undoing the newest
// sweep not undone yet through the sweep repository. Each call takes its own
// pooled connections; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "json/json_columns.hpp"
#include "store/store_entry_points.hpp"

namespace orvane::db {

// Up to `count` sweeps, newest first; is_reverted comes from the row.
DbResult<std::vector<FreshStartSnapshot>> load_latest_sweeps(const DbHandle& db, std::uint64_t count);
// None when every sweep was undone already; else what the revert gives.
DbResult<std::optional<std::uint32_t>> revert_newest_unreverted_sweep(const DbHandle& db);

}  // namespace orvane::db
