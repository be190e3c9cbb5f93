/*
 * Turns one parsed MCP message into its JSON-RPC answer, or into none. handle_mcp_message() checks
 * the message's frame, finds the revision that applies and checks the metadata; dispatch() then
 * answers a few methods itself and passes others to the callbacks in McpHandlers. Errors travel
 * back as McpError values and are wrapped at the end. McpSession carries the revision agreed by
 * initialize on to later requests, so initialize has to come before requests that don't name one.
 */
#include "orvane/bridge/mcp_protocol.hpp"

#include <algorithm>

#include "orvane/bridge/agent_json.hpp"

namespace orvane::bridge {

namespace {

using nlohmann::json;

json error_reply(const json& id, int code, std::string_view message, const std::optional<json>& data = {}) {
    json err = {{"code", code}, {"message", message}};
    if (data) err["data"] = *data;
    return {{"jsonrpc", "2.0"}, {"id", id}, {"error", std::move(err)}};
}

bool known_revision(std::string_view v) { return std::ranges::find(kMcpRevisions, v) != kMcpRevisions.end(); }

json revisions_json() {
    json out = json::array();
    for (const auto v : kMcpRevisions) out.push_back(v);
    return out;
}

json server_info_json(const McpServerInfo& info) { return {{"name", info.name}, {"version", info.version}}; }

// Methods the service never offers; their message is their own name.
constexpr std::array<std::string_view, 12> kNotOffered = {
    "completion/complete", "logging/setLevel", "subscriptions/listen", "resources/subscribe",
    "resources/unsubscribe", "tasks/get", "tasks/update", "tasks/cancel", "skills/list", "skills/get",
    "resources/directory/read", "ping"};

// The error's message is just the method's name.
McpAnswer not_found(std::string_view method) { return std::unexpected(McpError{rpc::kMethodNotFound, std::string(method), {}}); }

// The required metadata keys of the newest revision that are missing or
// malformed, in a fixed order.
std::string bad_meta_keys(const json* meta) {
    std::string out;
    const auto note = [&](std::string_view key) {
        if (!out.empty()) out += ", ";
        out += key;
    };
    // The empty iterator only fills the place when there's no metadata: !meta is tested first, so
    // it's never compared, and both keys are reported.
    const auto version = meta ? meta->find(kMetaVersionKey) : json::const_iterator{};
    if (!meta || version == meta->end() || !version->is_string()) note(kMetaVersionKey);
    const auto caps = meta ? meta->find(kMetaCapabilitiesKey) : json::const_iterator{};
    if (!meta || caps == meta->end() || !caps->is_object()) note(kMetaCapabilitiesKey);
    return out;
}

// A callback that isn't set makes its method unknown to the client. An exception becomes a general
// error, so its text doesn't reach the client; one not derived from std::exception passes through.
McpAnswer run(const McpHandler& handler, std::string_view method, const json& params, const McpRequestContext& ctx) {
    if (!handler) return not_found(method);
    try {
        return handler(params, ctx);
    } catch (const std::exception&) {
        return std::unexpected(McpError{-32603, "Orvane couldn't answer this request.", {}});
    }
}

McpAnswer dispatch(std::string_view method, const json& params, McpSession& session, const McpHandlers& h,
                   const McpRequestContext& ctx) {
    // Revisions are compared as text. That orders them by age because MCP writes them as dates
    // with the year first.
    const bool newest = !ctx.effective_version.empty() && ctx.effective_version >= kMetaRevision;
    if (method == "initialize") {
        std::string chosen(kNewestHandshakeRevision);
        bool kept = false;
        if (const auto v = params.find("protocolVersion"); v != params.end() && v->is_string()) {
            const auto asked = v->get<std::string>();
            // A revision from kMetaRevision on can't be agreed by initialize, even if it's known:
            // such requests name it in their own _meta. The client is then offered
            // kNewestHandshakeRevision instead of an error.
            kept = known_revision(asked) && asked < kMetaRevision;
            if (kept) chosen = asked;
        }
        if (!kept)
            h.log.debug("client requested a protocol version unavailable over initialize; falling back to a supported version");
        // Later requests without a version of their own fall back on this. A repeated initialize
        // replaces it.
        session.negotiated_version = chosen;
        const auto capabilities = params.find("capabilities");
        session.client_has_tasks = capabilities != params.end() && client_has_tasks_extension(*capabilities);
        return json{{"protocolVersion", chosen}, {"capabilities", h.info.capabilities},
                    {"serverInfo", server_info_json(h.info)}, {"instructions", h.info.instructions}};
    }
    if (method == "server/discover")
        return json{{"supportedVersions", revisions_json()}, {"capabilities", h.info.capabilities},
                    {"serverInfo", server_info_json(h.info)}, {"instructions", h.info.instructions}};
    if (method == "ping") {
        // The newest revisions have no ping; older ones get an empty result.
        if (newest) return not_found(method);
        return json::object();
    }
    if (method == "resources/templates/list") return json{{"resourceTemplates", json::array()}};
    if (std::ranges::find(kNotOffered, method) != kNotOffered.end()) return not_found(method);
    // A method that none of the branches below knows keeps this answer.
    McpAnswer answer = not_found(method);
    if (method == "tools/list") answer = run(h.tools_list, method, params, ctx);
    else if (method == "tools/call") answer = run(h.tools_call, method, params, ctx);
    else if (method == "resources/list") answer = run(h.resources_list, method, params, ctx);
    else if (method == "resources/read") answer = run(h.resources_read, method, params, ctx);
    else if (method == "prompts/list") answer = run(h.prompts_list, method, params, ctx);
    else if (method == "prompts/get") answer = run(h.prompts_get, method, params, ctx);
    // Handlers can report a missing resource in one way for all revisions; for the newest ones
    // only the code is changed, while message and data stay.
    if (!answer && newest && answer.error().code == rpc::kResourceNotFound) answer.error().code = rpc::kInvalidParams;
    return answer;
}

}  // namespace

// Only the key's presence counts, not its value. Anything that isn't an object on the way there
// means no.
bool client_has_tasks_extension(const json& capabilities) {
    if (!capabilities.is_object()) return false;
    const auto extensions = capabilities.find("extensions");
    return extensions != capabilities.end() && extensions->is_object() && extensions->contains(kTasksExtension);
}

std::string mcp_json_text(const json& value) { return agent_json_text(value); }

// Writes the members in a fixed order, jsonrpc, id, method, params, result, error, where a json
// object would sort its keys by name. So {"error":…,"id":1} comes out with the id before the
// error. Members outside this list are dropped, and "jsonrpc" is written even if the message lacks
// it.
std::string mcp_line_text(const json& message) {
    if (!message.is_object()) return mcp_json_text(message);
    std::string out = "{\"jsonrpc\":\"2.0\"";
    const auto member = [&](std::string_view key, const json& value) {
        out += ",";
        out += mcp_json_text(json(key));
        out += ":";
        out += mcp_json_text(value);
    };
    if (const auto id = message.find("id"); id != message.end()) member("id", *id);
    for (const auto key : {"method", "params", "result"})
        if (const auto it = message.find(key); it != message.end()) member(key, *it);
    if (const auto error = message.find("error"); error != message.end()) {
        if (!error->is_object()) {
            member("error", *error);
        } else {
            out += ",\"error\":{";
            // Any of the three keys may be absent, so the comma depends on what has been written
            // and not on the key's place.
            bool first = true;
            for (const auto key : {"code", "message", "data"})
                if (const auto it = error->find(key); it != error->end()) {
                    if (!first) out += ",";
                    first = false;
                    out += mcp_json_text(json(key)) + ":" + mcp_json_text(*it);
                }
            out += "}";
        }
    }
    out += "}";
    return out;
}

std::optional<json> handle_mcp_message(const json& message, McpSession& session, const McpHandlers& handlers,
                                       std::optional<std::string> bearer_token) {
    if (!message.is_object()) return error_reply(nullptr, rpc::kInvalidRequest, "Invalid Request");
    const auto id_it = message.find("id");
    const bool has_id = id_it != message.end();
    // A copy, null when there's no id, so that the error replies below can use it either way.
    const json id = has_id ? *id_it : json(nullptr);
    const auto method_it = message.find("method");
    // A client's response to us: nothing to answer.
    if (method_it == message.end() && has_id && (message.contains("result") || message.contains("error")))
        return std::nullopt;
    const auto version = message.find("jsonrpc");
    // Fractions, null, objects and arrays aren't valid ids. The reply to one carries null: an id
    // of 1.5 isn't sent back.
    const bool id_ok = !has_id || id.is_string() || id.is_number_integer() || id.is_number_unsigned();
    if (version == message.end() || *version != "2.0" || method_it == message.end() || !method_it->is_string() ||
        !id_ok)
        return error_reply(id_ok ? id : json(nullptr), rpc::kInvalidRequest, "Invalid Request");
    const auto params_it = message.find("params");
    // Wrong params in a notification get no reply, as it has no id to answer to.
    if (params_it != message.end() && !params_it->is_object() && !params_it->is_array())
        return has_id ? std::optional(error_reply(id, rpc::kInvalidRequest, "Invalid Request")) : std::nullopt;
    // An array is allowed as params, but its content isn't passed on: the handlers see an empty
    // object.
    const json params = params_it != message.end() && params_it->is_object() ? *params_it : json::object();
    const auto method = method_it->get<std::string>();
    // Notifications (initialized, cancelled, ...) change nothing here.
    if (!has_id) return std::nullopt;

    McpRequestContext ctx;
    ctx.bearer_token = std::move(bearer_token);
    // ctx.meta points into the local params, so params must outlive the dispatch below, and a
    // handler mustn't keep the pointer after it returns.
    if (const auto m = params.find("_meta"); m != params.end() && m->is_object()) ctx.meta = &*m;
    std::optional<std::string> meta_version;
    if (ctx.meta)
        if (const auto v = ctx.meta->find(kMetaVersionKey); v != ctx.meta->end() && v->is_string())
            meta_version = v->get<std::string>();
    // The request's own revision beats the one agreed for the session; with neither, it's empty
    // and counts as older than any.
    ctx.effective_version = meta_version ? *meta_version : session.negotiated_version.value_or("");

    // initialize settles its revision in dispatch(), so its metadata isn't checked here.
    if (method != "initialize") {
        if (meta_version && !known_revision(*meta_version))
            return error_reply(id, rpc::kUnsupportedVersion, "Unsupported protocol version",
                               json{{"requested", *meta_version}, {"supported", revisions_json()}});
        // Requests under older revisions needn't carry these keys. server/discover must, even when
        // it names no version. A version that isn't a string doesn't count as named, so other
        // methods then go by the session's revision.
        if (method == "server/discover" || (meta_version && *meta_version >= kMetaRevision)) {
            if (const auto bad = bad_meta_keys(ctx.meta); !bad.empty())
                return error_reply(id, rpc::kInvalidParams,
                                   "request _meta is missing or has malformed required fields: " + bad);
        }
    }
    auto answer = dispatch(method, params, session, handlers, ctx);
    if (!answer) return error_reply(id, answer.error().code, answer.error().message, answer.error().data);
    return json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(*answer)}};
}

// A discarded value stands for text that couldn't be parsed; no id can be known, so the error
// carries null. An empty result means that nothing is to be sent.
std::optional<std::string> handle_mcp_parsed(const json& message, McpSession& session, const McpHandlers& handlers,
                                             std::optional<std::string> bearer_token) {
    if (message.is_discarded()) return mcp_json_text(error_reply(nullptr, rpc::kParseError, "Parse error"));
    auto reply = handle_mcp_message(message, session, handlers, std::move(bearer_token));
    if (!reply) return std::nullopt;
    return mcp_json_text(*reply);
}

}  // namespace orvane::bridge
