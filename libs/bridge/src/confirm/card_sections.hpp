// The sections of a confirmation card that name what a request would do:
// each fills its part of the card from the stored payload and the data as
// it is now, and says whether the request can still be carried out. A
// payload that doesn't read leaves the section out and is not possible.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ops/op_frame.hpp"

namespace orvane::bridge::confirm {

using Card = nlohmann::ordered_json;

// share_list to leave_share. The lookups never fail the card.
bool share_section(db::AgentWork& w, std::string_view operation, const nlohmann::json& payload, Card& card);
// create_list, update_list, create_list_group, delete_list_group, undo_import.
db::DbResult<bool> list_change_section(db::AgentWork& w, std::string_view operation, const nlohmann::json& payload,
                                       Card& card);
db::DbResult<bool> delete_list_section(db::AgentWork& w, const nlohmann::json& payload, Card& card);
// Counted for the connection; without its record there is no section.
db::DbResult<bool> export_section(db::AgentWork& w, const nlohmann::json& payload,
                                  const std::optional<db::ApiClient>& client, Card& card);
// The import's effects on who sees what, as views; an unreadable list is none.
db::DbResult<void> import_sharing(db::AgentWork& w, const nlohmann::json& payload, Card& card);

}  // namespace orvane::bridge::confirm
