/*
 * Drives the MCP message handling directly, with no transport: requests are built as JSON, passed
 * to handle_mcp_message with an McpSession and stub handlers, and the answer is compared with the
 * expected JSON. Framing cases go in as text through answer_text instead, because there the
 * outcome of parsing is part of what is checked. The session carries the negotiated revision from
 * one message to the next, so table cases get a fresh one and set the revision by hand where an
 * earlier initialize is assumed. A request that names a revision in its _meta is answered by that
 * revision, whatever the session negotiated.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/agent_json.hpp"
#include "orvane/bridge/mcp_protocol.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::bridge {
namespace {

// What one line of text gets: a text that isn't JSON gets the parse error.
std::optional<std::string> answer_text(std::string_view text, McpSession& session, const McpHandlers& handlers,
                                       std::optional<std::string> bearer_token = std::nullopt) {
    return handle_mcp_parsed(parse_agent_json(text), session, handlers, std::move(bearer_token));
}


using nlohmann::json;

// The handler for prompts/list stays unset on purpose of the table below: its "handler not given"
// case expects -32601 for that method, so setting one here would break it.
McpHandlers handlers() {
    McpHandlers h;
    h.info = {"orvane-todo", "0.9.15", "Use the tools.", {{"tools", json::object()}}};
    h.tools_list = [](const json&, const McpRequestContext&) -> McpAnswer { return json{{"tools", json::array()}}; };
    // Echoes the tool name and the bearer token, so a test can read from the answer what reached
    // the handler; "none" marks a call without a token. The params must be an object, since
    // json::value throws on other types.
    h.tools_call = [](const json& params, const McpRequestContext& ctx) -> McpAnswer {
        return json{{"name", params.value("name", "")}, {"token", ctx.bearer_token.value_or("none")}};
    };
    // Fails with one fixed error. The same error leaves as -32002 under 2025-06-18 and as -32602
    // under 2026-07-28, so the code a client sees is settled after the handler returns.
    h.resources_read = [](const json&, const McpRequestContext&) -> McpAnswer {
        return std::unexpected(McpError{rpc::kResourceNotFound, "There's no guide page there.", {}});
    };
    return h;
}

// The default id of 1 is what AnswersByMethodAndRevision looks for in each answer. Params are
// written even when empty, as {}.
json request(std::string_view method, json params = json::object(), json id = 1) {
    return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

// Returns a whole params object with _meta inside it. With caps false the capabilities key is left
// out, which gives a request that names its revision but lacks a required field.
json meta(std::string_view version, bool caps = true) {
    json m = {{kMetaVersionKey, version}};
    if (caps) m[kMetaCapabilitiesKey] = json::object();
    return {{"_meta", std::move(m)}};
}

// Four revisions come back as asked. The rest fall back to 2025-11-25: 2026-07-28, which is
// supported but not over initialize, the unknown 1999-01-01, and the number 5, which isn't even a
// string.
TEST(McpProtocol, InitializeChoosesARevision) {
    const std::pair<json, std::string> cases[] = {
        {"2024-11-05", "2024-11-05"}, {"2025-03-26", "2025-03-26"}, {"2025-06-18", "2025-06-18"},
        {"2025-11-25", "2025-11-25"}, {"2026-07-28", "2025-11-25"}, {"1999-01-01", "2025-11-25"},
        {json(5), "2025-11-25"},
    };
    for (const auto& [asked, chosen] : cases) {
        SCOPED_TRACE(asked.dump());
        McpSession s;
        const testing::CapturedLogs logs;
        auto h = handlers();
        h.log = logs.logger();
        const auto r = handle_mcp_message(request("initialize", {{"protocolVersion", asked}}), s, h);
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["result"]["protocolVersion"], chosen);
        EXPECT_EQ((*r)["result"]["serverInfo"], (json{{"name", "orvane-todo"}, {"version", "0.9.15"}}));
        EXPECT_EQ(s.negotiated_version, chosen);
        // Only a version the client did not get says so.
        const bool fell_back = asked != json(chosen);
        // The exact count also proves that a granted version logs nothing. For the number 5 the
        // comparison above is number against string, which is unequal, so it counts as a fallback
        // too.
        ASSERT_EQ(logs.sink->lines().size(), fell_back ? 1u : 0u);
        if (fell_back) {
            EXPECT_EQ(logs.sink->lines()[0].level, base::LogLevel::debug);
            EXPECT_EQ(logs.sink->lines()[0].message,
                      "client requested a protocol version unavailable over initialize; falling back to a supported version");
        }
    }
}

// Only the key counts, and only inside an object under "extensions": a null value is still a yes,
// while the same name in an array or at the top level is a no.
TEST(McpProtocol, TheTasksExtensionIsReadFromTheCapabilities) {
    const std::pair<json, bool> cases[] = {
        {json{{"extensions", {{"io.modelcontextprotocol/tasks", json::object()}}}}, true},
        {json{{"extensions", {{"io.modelcontextprotocol/tasks", nullptr}}}}, true},
        {json{{"extensions", {{"io.modelcontextprotocol/skills", json::object()}}}}, false},
        {json{{"extensions", json::array({"io.modelcontextprotocol/tasks"})}}, false},
        {json{{"io.modelcontextprotocol/tasks", json::object()}}, false},
        {json::object(), false},
        {json(nullptr), false},
    };
    for (const auto& [caps, has] : cases) {
        SCOPED_TRACE(caps.dump());
        EXPECT_EQ(client_has_tasks_extension(caps), has);
        // The same capabilities go through initialize, which has to leave the same verdict in the
        // session and still answer when they are null or empty.
        McpSession s;
        ASSERT_TRUE(handle_mcp_message(request("initialize", {{"protocolVersion", "2025-11-25"}, {"capabilities", caps}}),
                                       s, handlers()));
        EXPECT_EQ(s.client_has_tasks, has);
    }
}

TEST(McpProtocol, AnswersByMethodAndRevision) {
    struct Case {
        const char* what;
        std::string session;  // negotiated revision, empty: none
        json message;
        json expect;  // the "result", or the "error"
    };
    // Whole objects are compared, so an error built here also demands that the answer has no
    // "data" member. The unsupported version case does have one and is written out by hand.
    const auto err = [](int code, std::string_view msg) { return json{{"code", code}, {"message", msg}}; };
    const Case cases[] = {
        {"ping earlier", "2025-06-18", request("ping"), json::object()},
        {"ping newest", "2025-06-18", request("ping", meta("2026-07-28")), err(-32601, "ping")},
        {"tasks/get", "2025-06-18", request("tasks/get"), err(-32601, "tasks/get")},
        {"skills/list", "2025-06-18", request("skills/list"), err(-32601, "skills/list")},
        {"resources/subscribe", "2025-06-18", request("resources/subscribe"), err(-32601, "resources/subscribe")},
        {"unknown", "2025-06-18", request("no/such"), err(-32601, "no/such")},
        {"templates", "2025-06-18", request("resources/templates/list"), json{{"resourceTemplates", json::array()}}},
        {"unknown page earlier", "2025-06-18", request("resources/read"), err(-32002, "There's no guide page there.")},
        {"unknown page newest", "2025-06-18", request("resources/read", meta("2026-07-28")),
         err(-32602, "There's no guide page there.")},
        {"handler not given", "2025-06-18", request("prompts/list"), err(-32601, "prompts/list")},
        {"meta names an unknown revision", "2025-06-18", request("tools/list", meta("2030-01-01")),
         json{{"code", -32022}, {"message", "Unsupported protocol version"},
              {"data", {{"requested", "2030-01-01"}, {"supported", {"2024-11-05", "2025-03-26", "2025-06-18",
                                                                    "2025-11-25", "2026-07-28"}}}}}},
        {"newest meta without capabilities", "", request("tools/list", meta("2026-07-28", false)),
         err(-32602, "request _meta is missing or has malformed required fields: "
                     "io.modelcontextprotocol/clientCapabilities")},
        {"discover without meta", "", request("server/discover"),
         err(-32602, "request _meta is missing or has malformed required fields: "
                     "io.modelcontextprotocol/protocolVersion, io.modelcontextprotocol/clientCapabilities")},
        {"tool call", "2025-06-18", request("tools/call", {{"name", "status"}}),
         json{{"name", "status"}, {"token", "none"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        McpSession s;
        // An empty string leaves the session as constructed, as if no initialize had been seen.
        if (!c.session.empty()) s.negotiated_version = c.session;
        const auto r = handle_mcp_message(c.message, s, handlers());
        ASSERT_TRUE(r);
        EXPECT_EQ((*r)["id"], 1);
        EXPECT_EQ((*r)["jsonrpc"], "2.0");
        // The answer is const, and the const operator[] of nlohmann::json must not be given an
        // absent key, so contains picks the member first.
        EXPECT_EQ(r->contains("error") ? (*r)["error"] : (*r)["result"], c.expect) << r->dump();
    }
    McpSession s;
    // Discovery works before anything is negotiated. The five versions are the four that
    // initialize grants and 2026-07-28.
    const auto discover = handle_mcp_message(request("server/discover", meta("2026-07-28")), s, handlers());
    EXPECT_EQ((*discover)["result"]["supportedVersions"].size(), 5u);
}

// Answers are compared as text, which works because nlohmann::json writes object keys in sorted
// order. A usable id is returned even with an invalid request (3 and "a"), while an object as id
// becomes null. The lone 0xFF byte sits in a well-formed string but isn't UTF-8, so it counts as a
// parse error.
TEST(McpProtocol, FramingErrors) {
    const McpHandlers h = handlers();
    const std::pair<std::string, std::string> cases[] = {
        {"{not json", R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
        {"\"\xFF\"", R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})"},
        {"[]", R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"id":3,"method":"ping"})", R"({"error":{"code":-32600,"message":"Invalid Request"},"id":3,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":{},"method":"ping"})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})"},
        {R"({"jsonrpc":"2.0","id":"a","method":7})",
         R"({"error":{"code":-32600,"message":"Invalid Request"},"id":"a","jsonrpc":"2.0"})"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        McpSession s;
        EXPECT_EQ(answer_text(in, s, h).value_or("<none>"), out);
    }
    // This session never sees an initialize, and the tools/call at the end is answered all the
    // same.
    McpSession s;
    // Notifications and the client's own responses get no answer.
    EXPECT_FALSE(answer_text(R"({"jsonrpc":"2.0","method":"notifications/initialized"})", s, h));
    EXPECT_FALSE(answer_text(R"({"jsonrpc":"2.0","id":9,"result":{}})", s, h));
    // The transport's token reaches the tool handler.
    const auto call = answer_text(R"({"jsonrpc":"2.0","id":"x","method":"tools/call","params":{"name":"t"}})", s,
                                      h, "otk_abc");
    EXPECT_EQ(json::parse(*call)["result"]["token"], "otk_abc");
}

}  // namespace
}  // namespace orvane::bridge
