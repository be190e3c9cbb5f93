// Runs one admitted tool call: the scope checked once, the arguments read
// by the tool's own reader, then the operation behind the tool, found by
// its operation number. Tools whose operations this build lacks say so
// once their arguments read. Any thread; one call per context.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

OpResult dispatch_agent_operation(OpContext& ctx, std::uint8_t operation, const nlohmann::json& arguments);

// Whether this build runs the operation behind the tool.
bool operation_built(std::uint8_t operation);

}  // namespace orvane::bridge::ops
