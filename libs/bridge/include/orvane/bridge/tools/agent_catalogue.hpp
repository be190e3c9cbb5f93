// The catalogue the running bridge serves: all 44 tools, each call handed
// to the operation dispatcher (src/ops/), which tests the scope, reads the
// arguments with the tool's own reader and runs its operation; a tool whose
// operation this build lacks is answered that it isn't available. Read-only;
// any thread.
#pragma once

#include <string_view>

#include "orvane/bridge/agent_tools.hpp"
#include "orvane/bridge/tools/field_problem.hpp"

namespace orvane::bridge::tools {

const ToolCatalogue& agent_tool_catalogue();

// The VALIDATION refusal of a call, its problems under `fields` in order.
BridgeError validation_error(const FieldProblems& problems);

// What a call of a tool this build lacks answers once its arguments read.
BridgeError tool_not_built(std::string_view name);

}  // namespace orvane::bridge::tools
