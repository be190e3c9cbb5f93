// What the bridge's page commands share: their plain-text failures, the
// client record the page reads and the checks of permission words and
// list ids.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"
#include "orvane/bridge/connection_sightings.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::bridge::detail {

inline constexpr std::string_view kClientGone = "That connection doesn\u2019t exist any more.";
inline constexpr std::string_view kBadListId = "That list id isn\u2019t valid.";

ipc::Failure text_failure(std::string_view text);
ipc::Failure db_failure(const db::DbError& e);
ipc::Failure arg_failure(std::string_view command, std::string_view key, std::string_view expected);

std::optional<std::string> text_arg(const nlohmann::json& args, std::string_view key);

// The page reads records with their keys in a set order.
using Record = nlohmann::ordered_json;

// The client as the page sees it; its last connection only in the status.
Record client_record(const db::ApiClient& c, const std::optional<LastConnection>& last = std::nullopt);
std::string text_of(const Record& v);

// The permission words of `args[key]`: a failure for a word that isn't one.
// `value` must be an array.
ipc::Outcome<std::set<db::AgentScope>> scopes_of(const nlohmann::json& value);
// The list ids of an array (an id given twice counts once), or the
// list-id refusal.
ipc::Outcome<std::vector<base::Uuid>> list_ids_of(const nlohmann::json& value);

}  // namespace orvane::bridge::detail
