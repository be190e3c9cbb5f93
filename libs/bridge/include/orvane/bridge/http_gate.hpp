// The loopback HTTP listener's checks before the gate: target form, Host,
// Origin, Sec-Fetch-Site, route, query and method, in that order, from the
// request head alone; then the bearer token, the import flag, the
// Content-Length and the body limits, and the refusal answers. Pure; any
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace orvane::bridge {

inline constexpr std::size_t kHttpBodyLimit = 1'048'576;
inline constexpr std::size_t kHttpImportBodyLimit = 29'010'604;

// The head as the server read it: the raw target and every header, repeats
// kept, names in lower case.
struct HttpRequestHead {
    std::string method;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
};

enum class GateRefusal : std::uint8_t {
    host_not_allowed,
    origin_not_allowed,
    not_found,
    method_not_allowed,
    bad_request,
    payload_too_large,
    unsupported_media_type,
    request_timeout,
};
std::string_view refusal_code(GateRefusal r);  // "HOST_NOT_ALLOWED", ...
int refusal_status(GateRefusal r);

struct McpRoute {};
struct ToolRoute {
    std::uint8_t tool_id = 0;
    std::string name;
};
using HttpRoute = std::variant<McpRoute, ToolRoute>;

// The tool id of a tool name, compared byte for byte; none when unknown.
using ToolLookup = std::function<std::optional<std::uint8_t>(std::string_view name)>;

// Absent, unreadable (repeated, or a byte outside visible ASCII and tab),
// or the text.
struct HeaderText {
    enum class State : std::uint8_t { absent, unreadable, text } state = State::absent;
    std::string text;
};
HeaderText header_text(const HttpRequestHead& head, std::string_view name);

// A head the HTTP parser refused at a header (one holding a byte it won't
// take, such as DEL): what it read, then the header lines from the one it
// stopped at, as they stand, so that the checks below can still name a
// broken Host or Origin. None when the rest holds no end of the head.
std::optional<HttpRequestHead> complete_refused_head(HttpRequestHead read, std::string_view rest);

// Steps one to seven; the route when they all pass.
std::variant<HttpRoute, GateRefusal> check_before_gate(const HttpRequestHead& head, std::uint16_t port,
                                                       const ToolLookup& tools);
// None: no authorization header. The empty text for a header that can't
// be a bearer token, which fails the token check like any wrong token.
std::optional<std::string> extract_bearer_token(const HttpRequestHead& head);
bool is_import_request(const HttpRequestHead& head, const HttpRoute& route);
// The declared body size (none without the header) or the refusal.
std::variant<std::optional<std::uint64_t>, GateRefusal> check_content_length(const HttpRequestHead& head,
                                                                             bool import);
// After the body is read: over the ordinary limit, a body passes on an
// import tool's own route, and over MCP only when it is the import call the
// headers announced.
std::optional<GateRefusal> check_collected_body(std::string_view body, const HttpRoute& route, bool import);
// Tool route with a body: the media type must be application/json.
std::optional<GateRefusal> check_media_type(const HttpRequestHead& head);

// The refusal's JSON body, keys sorted.
nlohmann::json gate_refusal_body(GateRefusal r);

}  // namespace orvane::bridge
