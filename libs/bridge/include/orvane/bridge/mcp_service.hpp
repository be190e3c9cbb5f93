// The MCP service behind both transports: the server's description and the
// handlers of tools/list, tools/call, resources/list, resources/read,
// prompts/list and prompts/get, with each call's outcome made into a tool
// result (the untrusted block for data, the help tool's own text plain).
// The line transport holds the token that admitted its session; HTTP takes
// each call's Bearer token from the request. Any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/mcp_protocol.hpp"

namespace orvane::bridge {

inline constexpr std::string_view kServerName = "orvane-todo";
inline constexpr std::string_view kServerVersion = "0.9.15";
// Five lines the agent's model is given.
std::string_view server_instructions();
McpServerInfo bridge_server_info();

nlohmann::json tool_result(const ToolOutcome& outcome);
nlohmann::json help_result(const ToolOutcome& outcome);

struct McpServiceOptions {
    BridgeTransport transport = BridgeTransport::http;
    // The line session's token; HTTP reads the request's.
    std::optional<std::string> session_token;
    // The program the line session came from, when known.
    std::optional<std::string> program;
    // Runs a blocking call away from the caller's thread and waits for it;
    // none runs it in place.
    std::function<AgentCallOutcome(std::function<AgentCallOutcome()>)> run_blocking;
    // Told of the client each admitted call belongs to, and of a call the
    // token no longer admits (the line session then ends).
    std::function<void(const std::string& client_id)> admitted;
    std::function<void()> token_refused;
};

McpHandlers bridge_mcp_handlers(const AgentHost& host, McpServiceOptions options);

}  // namespace orvane::bridge
