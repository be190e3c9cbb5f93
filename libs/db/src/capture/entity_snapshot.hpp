// Row snapshots of the five synced kinds as JSON objects (every column, plus
// sync_list_id and a task's tags), keyed by row id in byte order. Reads on
// the caller's connection; one thread per connection.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "clock/clock_service.hpp"
#include "core/connection.hpp"

namespace orvane::db {

// One row: members in byte order of their names.
using Snapshot = nlohmann::json;
// Row id (the empty text when the id is not text) to snapshot.
using SnapshotMap = std::map<std::string, Snapshot>;

// Filters callers pass; they name the row `x` and use at most ?1.
inline constexpr std::string_view kById = "x.id = ?1";
inline constexpr std::string_view kByTaskId = "x.task_id = ?1";
inline constexpr std::string_view kByIdList = "x.id IN (SELECT value FROM json_each(?1))";
inline constexpr std::string_view kLiveOfList = "x.list_id = ?1 AND x.is_deleted = 0";
inline constexpr std::string_view kShareableOfList =
    "x.list_id = ?1 AND x.is_deleted = 0 AND x.is_private = 0 AND x.is_locked = 0";
inline constexpr std::string_view kLiveRows = "x.is_deleted = 0";
inline constexpr std::string_view kStepsOfLiveTasks =
    "EXISTS (SELECT 1 FROM tasks t WHERE t.id = x.task_id AND t.is_deleted = 0)";
inline constexpr std::string_view kAllRows = "1";
inline constexpr std::string_view kDeletedRows = "x.is_deleted = 1";

// The kind's rows matching `filter`; `param` is bound to ?1 when the filter
// has one and ignored otherwise. A `tags` text that is not JSON fails (Json).
DbResult<SnapshotMap> load_entity_json(Connection& conn, Entity kind, std::string_view filter,
                                       std::string_view param = {});

// The current row's column as a snapshot member: integers, finite reals,
// texts (made valid UTF-8), blobs as byte arrays, else null.
Snapshot snapshot_column(const Statement& st, int col);

// A snapshot member counts as a flag only when it is a nonzero integer.
bool snapshot_flag(const Snapshot& row, std::string_view key);
// The member when it is a string, else none.
std::optional<std::string> snapshot_text(const Snapshot& row, std::string_view key);

}  // namespace orvane::db
