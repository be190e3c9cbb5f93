// How an MCP request over HTTP wants its answer, from its Accept header:
// it must accept both JSON and an event stream; it gets the event stream
// when it prefers it (a higher q, or naming only the stream while JSON
// comes in through a wildcard), else JSON.
#pragma once

#include <cstdint>
#include <string_view>

namespace orvane::bridge {

enum class McpAnswerForm : std::uint8_t { not_acceptable, json, event_stream };

McpAnswerForm mcp_answer_form(std::string_view accept);

}  // namespace orvane::bridge
