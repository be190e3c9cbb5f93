// JSON text columns of the task database: the generic encodings (texts,
// sets, maps, id lists, free values), the records no other module owns
// (fresh-start snapshot, completion changes, actor), and the row-mapping
// helpers for stored instants and lenient task fields. Pure apart from the
// warning of warn_unreadable_task_field; any thread.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/error.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/db/capture/actor.hpp"
#include "orvane/db/store/store_records.hpp"

namespace orvane::db {

template <class T>
using JsonResult = base::Result<T, base::json::JsonError>;

// One JSON value, white space around it, nothing else after it.
JsonResult<nlohmann::json> parse_json_column(std::string_view text);

std::string string_list_to_json(const std::vector<std::string>& texts);
// Ascending byte order, each text once.
std::string string_set_to_json(const std::set<std::string>& texts);
// Keys in ascending byte order; none is null.
std::string string_map_to_json(const std::map<std::string, std::optional<std::string>>& map);
JsonResult<std::vector<base::Uuid>> id_list_from_json(std::string_view text);

std::string fresh_start_snapshot_to_json(const FreshStartSnapshot& snapshot);
JsonResult<FreshStartSnapshot> fresh_start_snapshot_from_json(std::string_view text);

// One field a completion changed: entity kind, id, field, before, after.
struct Change {
    std::string e;
    std::string id;
    std::string f;
    nlohmann::json was;
    nlohmann::json is;
};

std::string changes_to_json(const std::vector<Change>& changes);

// {"k":..} and "n" only when there is a name.
std::string actor_to_json(const Actor& actor);
// None for anything that does not read.
std::optional<Actor> actor_from_json(std::string_view text);

// A stored instant by the strict RFC 3339 grammar ("+00:00" or "Z"); else
// the conversion error of that column.
base::Result<domain::Timestamp, DbError> read_timestamp_column(int column, std::string_view text);
// Warns "unreadable task field, left empty" at orvane_db::repositories::task_repo.
void warn_unreadable_task_field(const base::Logger& log, std::string_view task_id, std::string_view column);

}  // namespace orvane::db
