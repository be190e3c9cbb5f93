// A waiting request as the user sees it: what it would do in names the
// user knows, whether it can be undone and can still be carried out. Reads
// only, on the listing's unit of work.
#pragma once

#include <optional>

#include "ops/op_frame.hpp"

namespace orvane::bridge::confirm {

// A failing read ends the card; a payload that doesn't read leaves its
// section out.
db::DbResult<nlohmann::ordered_json> describe_confirmation(db::AgentWork& w, const db::AgentConfirmation& request,
                                                           const std::optional<db::ApiClient>& client);

}  // namespace orvane::bridge::confirm
