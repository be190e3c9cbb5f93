// The MCP protocol layer: JSON-RPC 2.0 framing of one message, protocol
// revision negotiation, the per-request metadata checks of the newest
// revision, and the answers to the methods the service doesn't provide.
// The same layer serves JSON lines and streamable HTTP. The service
// supplies its server information and one handler per method it offers.
// A session is used by one caller at a time; handlers may be called from
// any thread.
#pragma once

#include <array>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"

namespace orvane::bridge {

inline constexpr std::array<std::string_view, 5> kMcpRevisions = {"2024-11-05", "2025-03-26", "2025-06-18",
                                                                  "2025-11-25", "2026-07-28"};
// The newest revision with an initialize handshake, and the one after it.
inline constexpr std::string_view kNewestHandshakeRevision = "2025-11-25";
inline constexpr std::string_view kMetaRevision = "2026-07-28";
inline constexpr std::string_view kMetaVersionKey = "io.modelcontextprotocol/protocolVersion";
inline constexpr std::string_view kMetaCapabilitiesKey = "io.modelcontextprotocol/clientCapabilities";

namespace rpc {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kResourceNotFound = -32002;
inline constexpr int kUnsupportedVersion = -32022;
}  // namespace rpc

struct McpError {
    int code = rpc::kInvalidParams;
    std::string message;
    std::optional<nlohmann::json> data;
};

// What a session keeps of its initialize: nothing of the client's own
// description, which may be large and is never read again.
struct McpSession {
    std::optional<std::string> negotiated_version;
    // The client said at initialize that it speaks the tasks extension.
    bool client_has_tasks = false;
};

inline constexpr std::string_view kTasksExtension = "io.modelcontextprotocol/tasks";
// Whether the declared capabilities name the tasks extension among their
// extensions.
bool client_has_tasks_extension(const nlohmann::json& capabilities);

struct McpRequestContext {
    // The request's _meta revision, else the session's; empty when neither.
    std::string effective_version;
    const nlohmann::json* meta = nullptr;  // the request's _meta object, if any
    // Whatever the transport attaches (the HTTP request's Bearer token, say).
    std::optional<std::string> bearer_token;
};

using McpAnswer = std::expected<nlohmann::json, McpError>;
using McpHandler = std::function<McpAnswer(const nlohmann::json& params, const McpRequestContext& context)>;

struct McpServerInfo {
    std::string name;
    std::string version;
    std::string instructions;
    nlohmann::json capabilities = nlohmann::json::object();
};

struct McpHandlers {
    McpServerInfo info;
    base::Logger log;  // the protocol's own lines
    McpHandler tools_list;
    McpHandler tools_call;
    McpHandler resources_list;
    McpHandler resources_read;
    McpHandler prompts_list;
    McpHandler prompts_get;
};

// The answer to one message: none for a notification or a client's
// response. Never throws; answer texts are compact and invalid UTF-8 in
// them becomes U+FFFD.
std::optional<nlohmann::json> handle_mcp_message(const nlohmann::json& message, McpSession& session,
                                                 const McpHandlers& handlers,
                                                 std::optional<std::string> bearer_token = std::nullopt);
// The same from a message already parsed (discarded: the parse error).
std::optional<std::string> handle_mcp_parsed(const nlohmann::json& message, McpSession& session,
                                             const McpHandlers& handlers,
                                             std::optional<std::string> bearer_token = std::nullopt);
std::string mcp_json_text(const nlohmann::json& value);
// One JSON-RPC message as a line connection writes it: compact, "jsonrpc"
// first and "id" next, an error's "code", "message" and "data" in that
// order; no line feed.
std::string mcp_line_text(const nlohmann::json& message);

}  // namespace orvane::bridge
