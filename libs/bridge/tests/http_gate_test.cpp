/*
 * Checks the steps that turn an HTTP request into a route or a refusal. check_before_gate() judges
 * the head: host, origin, path, query and method. The token, announced length, media type and
 * collected body each have a check of their own, and the size checks depend on whether the request
 * is an import. The last test pins what a refused caller is told.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/http_gate.hpp"

namespace orvane::bridge {
namespace {

constexpr std::uint16_t kPort = 47100;

// A small tool table handed to the check. A name it doesn't know gives no number, which the route
// check reports as NOT_FOUND.
std::optional<std::uint8_t> tools(std::string_view name) {
    if (name == "help") return 2;
    if (name == "status") return 1;
    if (name == "preview_import") return 31;
    if (name == "import_tasks") return 32;
    if (name == "create_tasks") return 10;
    return std::nullopt;
}

// Puts the right Host header first and the extra ones after it, so a Host among the extras makes a
// second one. Cases that need a different Host build the head by hand.
HttpRequestHead head(std::string method, std::string target,
                     std::vector<std::pair<std::string, std::string>> extra = {}, bool with_host = true) {
    HttpRequestHead h{std::move(method), std::move(target), {}};
    if (with_host) h.headers.emplace_back("host", "127.0.0.1:47100");
    for (auto& e : extra) h.headers.push_back(std::move(e));
    return h;
}

// Flattens the nested result into one string, so each case can state a refusal code, "mcp" or
// "tool" and the name in a single column.
std::string outcome(const HttpRequestHead& h) {
    const auto r = check_before_gate(h, kPort, tools);
    if (const auto* refusal = std::get_if<GateRefusal>(&r)) return std::string(refusal_code(*refusal));
    const auto& route = std::get<HttpRoute>(r);
    if (std::holds_alternative<McpRoute>(route)) return "mcp";
    return "tool " + std::get<ToolRoute>(route).name;
}

TEST(HttpGate, ChecksBeforeTheGateInOrder) {
    struct Case {
        const char* what;
        HttpRequestHead head;
        const char* expect;
    };
    // Where a request has two faults, the code shows which check comes first: a foreign origin
    // wins over an unknown path, and an unknown path or a query wins over the wrong method. Origin
    // has to equal this address and port exactly, and even localhost is refused. For
    // sec-fetch-site only "none" passes, in any case; "same-origin" doesn't.
    const Case cases[] = {
        {"mcp", head("POST", "/mcp"), "mcp"},
        {"tool", head("POST", "/v1/status"), "tool status"},
        {"no host", head("POST", "/mcp", {}, false), "HOST_NOT_ALLOWED"},
        {"absolute target", head("POST", "http://127.0.0.1:47100/mcp"), "HOST_NOT_ALLOWED"},
        {"localhost", {"POST", "/mcp", {{"host", "localhost:47100"}}}, "HOST_NOT_ALLOWED"},
        {"another port", {"POST", "/mcp", {{"host", "127.0.0.1:47101"}}}, "HOST_NOT_ALLOWED"},
        {"ipv6", {"POST", "/mcp", {{"host", "[::1]:47100"}}}, "HOST_NOT_ALLOWED"},
        {"two hosts", head("POST", "/mcp", {{"host", "127.0.0.1:47100"}}), "HOST_NOT_ALLOWED"},
        {"host not ascii", {"POST", "/mcp", {{"host", "127.0.0.1:47100\xC3\xA9"}}}, "HOST_NOT_ALLOWED"},
        {"own origin", head("POST", "/mcp", {{"origin", "http://127.0.0.1:47100"}}), "mcp"},
        {"localhost origin", head("POST", "/mcp", {{"origin", "http://localhost:47100"}}), "ORIGIN_NOT_ALLOWED"},
        {"null origin", head("POST", "/mcp", {{"origin", "null"}}), "ORIGIN_NOT_ALLOWED"},
        {"fetch none", head("POST", "/mcp", {{"sec-fetch-site", "None"}}), "mcp"},
        {"cross-site", head("POST", "/mcp", {{"sec-fetch-site", "cross-site"}}), "ORIGIN_NOT_ALLOWED"},
        {"same-origin", head("POST", "/mcp", {{"sec-fetch-site", "same-origin"}}), "ORIGIN_NOT_ALLOWED"},
        {"root", head("POST", "/"), "NOT_FOUND"},
        {"bare v1", head("POST", "/v1/"), "NOT_FOUND"},
        {"mcp slash", head("POST", "/mcp/"), "NOT_FOUND"},
        {"MCP", head("POST", "/MCP"), "NOT_FOUND"},
        {"tool in capitals", head("POST", "/v1/Status"), "NOT_FOUND"},
        {"tool and more path", head("POST", "/v1/status/x"), "NOT_FOUND"},
        {"query", head("POST", "/mcp?a=1"), "BAD_REQUEST"},
        {"bare question mark", head("POST", "/mcp?"), "BAD_REQUEST"},
        {"query before method", head("GET", "/mcp?a=1"), "BAD_REQUEST"},
        {"get", head("GET", "/mcp"), "METHOD_NOT_ALLOWED"},
        {"get unknown path", head("GET", "/nope"), "NOT_FOUND"},
        {"origin before route", head("GET", "/nope", {{"origin", "https://evil.example"}}), "ORIGIN_NOT_ALLOWED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcome(c.head), c.expect);
    }
}

TEST(HttpGate, BearerTokens) {
    // No value means no header was sent; an empty string means one was sent but holds no token
    // that can be used. The scheme ignores case and spaces around the token are dropped. Two
    // headers count as unusable even when they are identical.
    const std::pair<std::vector<std::pair<std::string, std::string>>, std::optional<std::string>> cases[] = {
        {{}, std::nullopt},
        {{{"authorization", "Bearer otk_abc"}}, "otk_abc"},
        {{{"authorization", "bEaReR   otk_abc  "}}, "otk_abc"},
        {{{"authorization", "Basic otk_abc"}}, ""},
        {{{"authorization", "Bearer"}}, ""},
        {{{"authorization", "Bearer  "}}, ""},
        {{{"authorization", "Bearer " + std::string(48, 'a')}}, ""},
        {{{"authorization", "Bearer a"}, {"authorization", "Bearer a"}}, ""},
    };
    for (const auto& [headers, token] : cases) {
        SCOPED_TRACE(headers.empty() ? "none" : headers.front().second);
        EXPECT_EQ(extract_bearer_token(head("POST", "/mcp", headers)), token);
    }
}

TEST(HttpGate, BodySizesAndTypes) {
    // On the MCP route the headers have to announce the import, and the tool's name must match in
    // case. On a tool route the route itself says so, without those headers.
    const auto announced = head("POST", "/mcp", {{"mcp-method", "tools/call"}, {"mcp-name", "import_tasks"}});
    EXPECT_TRUE(is_import_request(announced, McpRoute{}));
    EXPECT_FALSE(is_import_request(head("POST", "/mcp", {{"mcp-method", "tools/call"}, {"mcp-name", "Import_tasks"}}),
                                   McpRoute{}));
    EXPECT_TRUE(is_import_request(head("POST", "/v1/preview_import"), ToolRoute{31, "preview_import"}));

    struct Length {
        const char* value;
        bool import;
        std::variant<std::optional<std::uint64_t>, GateRefusal> expect;
    };
    // Each limit is tried at its last allowed value and one above: 1048576 bytes, or 1 MiB, passes
    // and 1048577 doesn't. A plus sign and spaces around the number are accepted. The twenty nines
    // don't fit in 64 bits, so they count as a malformed header and not as a large body.
    const Length lengths[] = {
        {"+12", false, std::optional<std::uint64_t>(12)},
        {" 1048576 ", false, std::optional<std::uint64_t>(1'048'576)},
        {"1048577", false, GateRefusal::payload_too_large},
        {"29010604", true, std::optional<std::uint64_t>(29'010'604)},
        {"29010605", true, GateRefusal::payload_too_large},
        {"-1", false, GateRefusal::bad_request},
        {"", false, GateRefusal::bad_request},
        {"+", false, GateRefusal::bad_request},
        {"1e3", false, GateRefusal::bad_request},
        {"99999999999999999999", false, GateRefusal::bad_request},
    };
    for (const auto& l : lengths) {
        SCOPED_TRACE(l.value);
        EXPECT_EQ(check_content_length(head("POST", "/mcp", {{"content-length", l.value}}), l.import), l.expect);
    }

    // A large body passes only when it is the import call announced.
    const std::string pad(kHttpBodyLimit, 'A');
    // The padding alone is as long as the ordinary limit, so the JSON around it puts both bodies
    // over.
    const auto import_body = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"import_tasks",)"
                             R"("arguments":{"data":")" + pad + "\"}}}";
    const auto other_body = R"({"jsonrpc":"2.0","id":1,"method":"tools/call","params":{"name":"create_tasks",)"
                            R"("arguments":{"data":")" + pad + "\"}}}";
    const HttpRoute mcp = McpRoute{};
    // The last argument says whether the head announced an import. Headers and body have to agree:
    // an announced import whose body calls create_tasks is refused, and so is an import call that
    // wasn't announced. Under the limit neither matters.
    EXPECT_EQ(check_collected_body(import_body, mcp, true), std::nullopt);
    EXPECT_EQ(check_collected_body(other_body, mcp, true), GateRefusal::payload_too_large);
    EXPECT_EQ(check_collected_body(import_body, mcp, false), GateRefusal::payload_too_large);
    EXPECT_EQ(check_collected_body("{}", mcp, false), std::nullopt);
    // A tool route's body is the bare arguments: on an import tool's route
    // any body under the import limit passes, on another's none over 1 MiB.
    const std::string arguments = R"({"format":"csv","data":")" + pad + "\"}";
    const HttpRoute import_route = ToolRoute{32, "import_tasks"};
    const HttpRoute create_route = ToolRoute{9, "create_tasks"};
    // Nothing but spaces, one byte over the ordinary limit: the size check on this route doesn't
    // ask for valid JSON.
    EXPECT_EQ(check_collected_body(std::string(kHttpBodyLimit + 1, ' '), import_route, true), std::nullopt);
    EXPECT_EQ(check_collected_body(arguments, import_route, true), std::nullopt);
    EXPECT_EQ(check_collected_body(std::string(kHttpImportBodyLimit + 1, ' '), import_route, true),
              GateRefusal::payload_too_large);
    EXPECT_EQ(check_collected_body(arguments, create_route, false), GateRefusal::payload_too_large);

    // The type is compared without regard to case, and parameters such as the charset are ignored.
    EXPECT_EQ(check_media_type(head("POST", "/v1/status", {{"content-type", "Application/JSON; charset=utf-8"}})),
              std::nullopt);
    EXPECT_EQ(check_media_type(head("POST", "/v1/status", {{"content-type", "text/json"}})),
              GateRefusal::unsupported_media_type);
    // A missing content type is refused like a wrong one; JSON isn't assumed.
    EXPECT_EQ(check_media_type(head("POST", "/v1/status")), GateRefusal::unsupported_media_type);
}

TEST(HttpGate, RefusalBodies) {
    // Compares the whole text, so wording and members are both fixed. The members stand in
    // alphabetical order because that is how the JSON library keeps them.
    EXPECT_EQ(gate_refusal_body(GateRefusal::payload_too_large).dump(),
              R"({"error":{"code":"PAYLOAD_TOO_LARGE","hint":"Split it into smaller calls; only preview_import and )"
              R"(import_tasks take a file-sized body.","message":"A request may hold at most 1 MiB.","retryable":false,)"
              R"("see":"orvane://guide/errors#payload_too_large"}})");
    // Copied out, because the body it comes from is a temporary that ends with this line.
    const auto timeout = gate_refusal_body(GateRefusal::request_timeout)["error"];
    EXPECT_EQ(timeout["retry_after"], 1);
    EXPECT_EQ(timeout["retryable"], true);
    EXPECT_EQ(refusal_status(GateRefusal::method_not_allowed), 405);
}

}  // namespace
}  // namespace orvane::bridge
