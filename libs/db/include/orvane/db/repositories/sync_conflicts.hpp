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
#include "orvane/db/store_entry_points.hpp"
#include "orvane/db/uow.hpp"

namespace orvane::db {

struct SyncConflict {
    std::string conflict_id;
    base::Uuid task_id;
    std::string local_title;
    std::string remote_title;
    std::optional<std::string> local_notes;
    std::optional<std::string> remote_notes;
    std::string local_hlc;
    std::string remote_hlc;
    std::string remote_device_id;
    friend bool operator==(const SyncConflict&, const SyncConflict&) = default;
};

// True: closed with nothing left to decide (task gone, or moot); false: the
// strategy was applied.
using ResolveOutcome = bool;

// The ORDER BY terms of a clock text column: wall, counter, then the text.
std::string hlc_order(std::string_view column, std::string_view direction);

DbResult<std::vector<SyncConflict>> list_sync_conflicts(const StoreDatabase& db);

// Strategies: "keep_both", "keep_local", "keep_remote", "keep_local_text",
// "keep_both_local_text" (exact texts).
DbResult<ResolveOutcome> resolve_sync_conflict(const StoreDatabase& db, std::string_view conflict_id,
                                               std::string_view strategy);

}  // namespace orvane::db
