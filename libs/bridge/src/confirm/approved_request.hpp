// Carrying out a request the user approved, inside the approval's unit of
// work and as the asking connection: what was approved is checked again
// against the data as it is now, and nothing waits again. A refusal is the
// agent error the approval stores; the approval then rolls back.
#pragma once

#include "ops/op_frame.hpp"
#include "ops/share_ops.hpp"

namespace orvane::bridge::confirm {

// The connection's checks first (switched off, unknown operation, revoked
// or suspended, scope lost), then the operation's own work. The context's
// client is the connection's record as it is now. A share request is only
// checked here: its plan goes to `share_plan`, for the approval to carry
// out after its commit, and the answer says it is running.
ops::OpResult run_confirmed_request(ops::OpContext& ctx, db::AgentWork& w, const db::AgentConfirmation& request,
                                    bool connections_on, std::optional<ops::SharePlan>& share_plan);

}  // namespace orvane::bridge::confirm
