/*
 * Answers JSON-RPC messages one line at a time and holds back normal service until a message has
 * started it. take() checks the line and sends it to starting() while running_ is false, and
 * afterwards straight to handle_mcp_message(). Both ways share session_ and handlers_, so what
 * initialize settles holds for later lines. The flag in a Reply is true when the opening message
 * can't start the session.
 */
#include "orvane/bridge/mcp_line_session.hpp"

#include <algorithm>

#include "orvane/bridge/agent_json.hpp"

namespace orvane::bridge {

namespace {

using nlohmann::json;

bool rpc_id(const json& id) { return id.is_string() || id.is_number_integer() || id.is_number_unsigned(); }

json error_answer(const json& id, int code, std::string_view message, std::optional<json> data = std::nullopt) {
    json error = {{"code", code}, {"message", message}};
    if (data) error["data"] = std::move(*data);
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(error)}};
}

// Gives the required _meta keys that are absent or of the wrong type, joined by ", " in a fixed
// order. An empty result also proves that params and _meta are objects, which starting() relies
// on.
std::string missing_meta(const json& message) {
    const json* meta = nullptr;
    if (const auto params = message.find("params"); params != message.end() && params->is_object())
        if (const auto m = params->find("_meta"); m != params->end() && m->is_object()) meta = &*m;
    std::string out;
    const auto check = [&](std::string_view key, bool (json::*ok)() const noexcept) {
        const bool good = meta && meta->contains(key) && ((*meta)[std::string(key)].*ok)();
        if (good) return;
        if (!out.empty()) out += ", ";
        out += key;
    };
    check(kMetaVersionKey, &json::is_string);
    check(kMetaCapabilitiesKey, &json::is_object);
    return out;
}

}  // namespace

// Lets through requests, notifications and responses. With a method, the id may be absent but not
// null; params given as an array are turned down.
bool is_json_rpc_message(const json& value) {
    if (!value.is_object()) return false;
    const auto version = value.find("jsonrpc");
    if (version == value.end() || *version != "2.0") return false;
    const auto id = value.find("id");
    if (const auto method = value.find("method"); method != value.end()) {
        const auto params = value.find("params");
        return method->is_string() && (id == value.end() || rpc_id(*id)) &&
               (params == value.end() || params->is_object() || params->is_null());
    }
    // Without a method it has to be a response: an id, which may be null here, and exactly one of
    // "result" and "error".
    return id != value.end() && (rpc_id(*id) || id->is_null()) &&
           (value.contains("result") != value.contains("error"));
}

// Text the parser discards gets no answer at all. JSON that isn't a valid message gets an error
// without an id member, as there's no id to rely on.
McpLineSession::Reply McpLineSession::take(std::string_view text) {
    const auto message = parse_agent_json(text);
    if (message.is_discarded()) return {};
    if (!is_json_rpc_message(message))
        return {mcp_line_text(json{{"jsonrpc", "2.0"},
                                   {"error", {{"code", rpc::kInvalidRequest}, {"message", "Invalid request"}}}}),
                false};
    if (!running_) return starting(message);
    auto answer = handle_mcp_message(message, session_, handlers_);
    // Notifications and responses have no answer.
    if (!answer) return {};
    return {mcp_line_text(*answer), false};
}

// take() has already checked the message, so a method present here is a string and can be read
// without a test.
McpLineSession::Reply McpLineSession::starting(const json& message) {
    // Before MCP runs, only requests are expected.
    if (!message.contains("method") || !message.contains("id")) return {std::nullopt, true};
    const auto& id = message["id"];
    const auto method = message["method"].get<std::string>();
    // A ping is answered but starts nothing: running_ stays false and the next message comes here
    // again.
    if (method == "ping")
        return {mcp_line_text(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", json::object()}}), false};
    if (method == "initialize") {
        auto answer = handle_mcp_message(message, session_, handlers_);
        if (!answer) return {std::nullopt, true};
        const bool refused = answer->contains("error");
        // Only an initialize answered without an error starts the service; a refused one sends its
        // error and sets the flag.
        running_ = !refused;
        return {mcp_line_text(*answer), refused};
    }
    if (const auto missing = missing_meta(message); !missing.empty())
        return {mcp_line_text(error_answer(id, rpc::kInvalidParams,
                                           "request _meta is missing or has malformed required fields: " + missing)),
                false};
    // server/discover may come before the start and leaves running_ false, so a client can ask for
    // the revisions first and then choose one.
    if (method != "server/discover") {
        // These lookups are on a const object, where a missing key is undefined behaviour. They
        // hold only because missing_meta() came back empty above.
        const auto version = message["params"]["_meta"][std::string(kMetaVersionKey)].get<std::string>();
        if (std::ranges::find(kMcpRevisions, version) == kMcpRevisions.end()) {
            json supported = json::array();
            for (const auto v : kMcpRevisions) supported.push_back(v);
            return {mcp_line_text(error_answer(id, rpc::kUnsupportedVersion, "Unsupported protocol version",
                                               json{{"requested", version}, {"supported", supported}})),
                    false};
        }
        // A request that names its revision starts the service and is its first message.
        running_ = true;
    }
    auto answer = handle_mcp_message(message, session_, handlers_);
    if (!answer) return {};
    return {mcp_line_text(*answer), false};
}

}  // namespace orvane::bridge
