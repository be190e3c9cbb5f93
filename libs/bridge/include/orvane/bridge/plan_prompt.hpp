// The one MCP prompt the bridge offers, `plan`: a user message asking the
// assistant to plan something and save it in Orvane. Constants and the
// request only; any thread.
#pragma once

#include <expected>

#include <nlohmann/json.hpp>

#include "orvane/bridge/mcp_protocol.hpp"

namespace orvane::bridge {

nlohmann::json list_agent_prompts();
// `params` of prompts/get: name and arguments.
std::expected<nlohmann::json, McpError> get_plan_prompt(const nlohmann::json& params);

}  // namespace orvane::bridge
