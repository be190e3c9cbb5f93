// An agent's import the user approved: the stored file read again as it was
// checked, then written as one import batch through the same writer as the
// user's own import, inside the approval's unit of work and as the agent.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::confirm {

// The import's answer for the agent, or the refusal the approval stores.
ops::OpResult import_again(ops::OpContext& ctx, db::AgentWork& w, const nlohmann::json& payload);

}  // namespace orvane::bridge::confirm
