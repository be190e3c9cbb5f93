// MCP over one line connection, line by line: text that isn't JSON is
// dropped, JSON that isn't a JSON-RPC message gets the invalid-request
// answer without an id, and until the client has initialised (or sent a
// request carrying its revision) only ping, metadata and version errors
// and server/discover are answered; anything else that isn't a request
// ends the connection. Used by one connection's thread at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/bridge/mcp_protocol.hpp"

namespace orvane::bridge {

// Whether a parsed value is one JSON-RPC 2.0 message: a request, a
// notification or a response.
bool is_json_rpc_message(const nlohmann::json& value);

class McpLineSession {
public:
    explicit McpLineSession(const McpHandlers& handlers) : handlers_(handlers) {}

    struct Reply {
        std::optional<std::string> line;  // the answer to write, without its line feed
        bool close = false;               // end the connection (after writing `line`)
    };
    Reply take(std::string_view text);

private:
    Reply starting(const nlohmann::json& message);

    const McpHandlers& handlers_;
    McpSession session_;
    bool running_ = false;
};

}  // namespace orvane::bridge
