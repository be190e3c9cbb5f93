// Runs the argument parser of a catalogue tool, for the callers that only
// need to know whether a call's arguments read (the request screening and
// the test probe); the operations call their own parsers for the records.
#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/field_problem.hpp"

namespace orvane::bridge::tools {

// None when the arguments read; `status` reads no arguments at all.
std::optional<FieldProblems> tool_argument_problems(const AgentOperation& op, const nlohmann::json& arguments);

}  // namespace orvane::bridge::tools
