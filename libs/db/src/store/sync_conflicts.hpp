// Sync conflicts over a task's title or notes: the open conflicts of live
// tasks, newest remote clock first, and resolving one with a strategy in one
// unit of work so the outcome syncs like any edit. Each call takes its own
// pooled connection; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "store/store_entry_points.hpp"
#include "core/uow.hpp"
#include "orvane/db/store/store_records.hpp"

namespace orvane::db {

// The ORDER BY terms of a clock text column: wall, counter, then the text.
std::string hlc_order(std::string_view column, std::string_view direction);

DbResult<std::vector<SyncConflict>> list_sync_conflicts(const DbHandle& db);

// Strategies: "keep_both", "keep_local", "keep_remote", "keep_local_text",
// "keep_both_local_text" (exact texts).
DbResult<ResolveOutcome> resolve_sync_conflict(const DbHandle& db, std::string_view conflict_id,
                                               std::string_view strategy);

}  // namespace orvane::db
