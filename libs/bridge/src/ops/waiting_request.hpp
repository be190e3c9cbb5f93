// A request that waits for the user's OK, queued inside the caller's unit of
// work: the stored request, or the refusal to answer the agent with (the
// store failed, or this agent already has as many waiting as it may).
#pragma once

#include <string_view>
#include <variant>

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

std::variant<db::AgentConfirmation, BridgeError> queue_for_user(OpContext& ctx, db::AgentWork& w,
                                                                std::string_view operation,
                                                                std::string_view payload_json);

}  // namespace orvane::bridge::ops
