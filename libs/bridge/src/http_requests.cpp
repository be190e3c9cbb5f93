#include "http_listener_state.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>

#include "http_answers.hpp"
#include "orvane/base/gcc_warnings.hpp"
#include "orvane/bridge/agent_json.hpp"
#include "orvane/bridge/http_gate.hpp"
#include "orvane/bridge/mcp_accept.hpp"
#include "orvane/bridge/mcp_service.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/ipc/offload.hpp"

namespace orvane::bridge::detail {

namespace {

HttpRequestHead head_of(const http::request_parser<http::string_body>& parser) {
    const auto& req = parser.get();
    HttpRequestHead head;
    head.method = std::string(req.method_string());
    head.target = std::string(req.target());
    for (const auto& f : req) {
        std::string name(f.name_string());
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        head.headers.emplace_back(std::move(name), std::string(f.value()));
    }
    return head;
}

// One "message" event holding the answer, its lines each a data line.

}  // namespace

ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN
asio::awaitable<Response> HttpListenerState::answer(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                                      http::request_parser<http::string_body>& parser,
                                                      std::uint64_t id, Reply& reply) {
    boost::system::error_code ec;
    // The head must come within the first window; once it has, the
    // connection lives on to its lifetime.
    // A client sends its head as it connects, so it is mostly there at
    // accept: read at once, the connection's admission slot comes back a
    // trip through the loop sooner. Only what isn't there yet is waited for.
    stream.socket().non_blocking(true, ec);
    if (ec)
        ec = asio::error::would_block;  // all of it waited for, then
    else
        http::read_header(stream.socket(), buffer, parser, ec);
    if (!parser.is_header_done() && (!ec || ec == asio::error::would_block)) {
        stream.expires_after(limits.head_time);
        co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
    }
    if (ec == beast::error::timeout || ec == http::error::end_of_stream || ec == asio::error::eof ||
        ec == asio::error::operation_aborted)
        co_return Response{};  // nothing to answer
    const auto* tools = host.tools;
    const auto lookup = [tools](std::string_view name) -> std::optional<std::uint8_t> {
        auto t = tools->find(name);
        if (!t) return std::nullopt;
        return t->id;
    };
    if (ec) {
        // A Host or Origin the parser won't read is still one that isn't ours.
        // The parser keeps what it read; the rest, from the header it
        // stopped at, is still in the buffer.
        const auto* bytes = static_cast<const char*>(buffer.data().data());
        auto read = head_of(parser);
        if (read.target.empty()) co_return refusal_response(host.log, GateRefusal::bad_request);
        if (auto raw = complete_refused_head(std::move(read), {bytes, buffer.size()})) {
            const auto refused = check_before_gate(*raw, port, lookup);
            if (const auto* g = std::get_if<GateRefusal>(&refused))
                if (*g == GateRefusal::host_not_allowed || *g == GateRefusal::origin_not_allowed)
                    co_return refusal_response(host.log, *g);
        }
        co_return refusal_response(host.log, GateRefusal::bad_request);
    }
    stream.expires_never();
    auto head = head_of(parser);
    auto checked = check_before_gate(head, port, lookup);
    if (auto* g = std::get_if<GateRefusal>(&checked)) co_return refusal_response(host.log, *g);
    auto route = std::get<HttpRoute>(checked);
    auto token = extract_bearer_token(head);
    bool import = is_import_request(head, route);
    auto length = check_content_length(head, import);
    if (auto* g = std::get_if<GateRefusal>(&length)) co_return refusal_response(host.log, *g);
    // A token the database has just proven frees the place here, not a
    // pool trip later: in a burst the loops accept faster than that trip.
    const auto too_many = [&](const std::string& client) {
        return error_response(refuse_logged(host, "connect", client,
                                            BridgeError{BridgeErrorCode::rate_limited, std::string(kTooManyConnections),
                                                        1, std::string(kTooManyConnectionsHint), {}}));
    };
    if (!import)
        if (auto known = kept_agent_client(host, token))
            if (!co_await admitted_within_share(id, *known, stream.socket())) co_return too_many(*known);
    if (import) {
        auto gate = check_agent_access(host, AgentCaller{token, BridgeTransport::http, false}, "import");
        if (auto* e = std::get_if<BridgeError>(&gate)) co_return error_response(*e);
        const auto& client = std::get<AdmittedClient>(gate).record;
        if (!co_await admitted_within_share(id, client.id, stream.socket())) co_return too_many(client.id);
        // Only a client that may import waits for a slot and sends a file:
        // one that may not is answered as the call itself would answer it
        // (the tool route), or meets the ordinary body limit (MCP).
        if (!client.permissions.contains(db::AgentScope::import)) {
            if (std::holds_alternative<ToolRoute>(route))
                co_return error_response(refuse_logged(
                    host, std::get<ToolRoute>(route).name, client.id,
                    BridgeError{BridgeErrorCode::forbidden_scope, std::string(kNoPermission), std::nullopt,
                                std::nullopt, {}}));
            import = false;
            length = check_content_length(head, false);
            if (auto* g = std::get_if<GateRefusal>(&length)) co_return refusal_response(host.log, *g);
        }
    }
    // Held until the answer is built, so at most two file-sized bodies are
    // read and worked on at once.
    ipc::AsyncSemaphore::Permit import_slot;
    if (import) {
        import_slot = co_await import_slots.acquire();
        if (!import_slot) co_return error_response(internal_error());  // the listener is stopping
    }
    parser.body_limit(import ? kHttpImportBodyLimit : kHttpBodyLimit);
    if (!parser.is_done()) {
        // The stream's own expiry would close the socket, and a late body
        // is still answered: a timer cancels the read instead. One that
        // fired just as the read ended leaves the socket alone: by the time
        // it runs the call may be writing the answer on the pool.
        struct Deadline {
            bool late = false;
            bool read_over = false;
        };
        auto state = std::make_shared<Deadline>();
        asio::steady_timer deadline(stream.get_executor());
        deadline.expires_after(limits.body_time);
        deadline.async_wait([state, &stream](boost::system::error_code e) {
            if (e || state->read_over) return;
            state->late = true;
            boost::system::error_code ignored;
            stream.socket().cancel(ignored);
        });
        co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, ec));
        state->read_over = true;
        deadline.cancel();
        if (state->late) co_return refusal_response(host.log, GateRefusal::request_timeout);
        if (ec == http::error::body_limit) co_return refusal_response(host.log, GateRefusal::payload_too_large);
        if (ec) co_return refusal_response(host.log, GateRefusal::bad_request);
    }
    std::string body = std::move(parser.get().body());
    if (auto g = check_collected_body(body, route, import)) co_return refusal_response(host.log, *g);
    if (auto* tool = std::get_if<ToolRoute>(&route)) {
        auto found = host.tools->find(tool->name);
        co_return co_await tool_route(*found, head, std::move(body), std::move(token), id, stream.socket(), reply);
    }
    co_return co_await mcp_route(head, std::move(body), std::move(token), id, stream.socket(), reply);
}
ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END

asio::awaitable<Response> HttpListenerState::tool_route(const AgentTool& tool, const HttpRequestHead& head,
                                                          std::string body, std::optional<std::string> token,
                                                          std::uint64_t id, tcp::socket& socket, Reply& reply) {
    nlohmann::json arguments = nullptr;
    if (!body.empty()) {
        if (auto g = check_media_type(head)) co_return refusal_response(host.log, *g);
        arguments = parse_agent_json(body);
        if (arguments.is_discarded())
            co_return error_response(
                BridgeError{BridgeErrorCode::validation, "The body isn't JSON.", std::nullopt, std::nullopt, {}});
    }
    AgentCaller caller{token, BridgeTransport::http, false};
    caller.admitted = [this, id](const std::string& client) { admit(id, client); };
    // The answer's text is made and sent on the pool thread too: the
    // async threads carry every connection's reads and writes.
    co_await ipc::offload(runtime, [&] {
        auto outcome = handle_agent_request(host, caller, tool, arguments);
        const auto* e = std::get_if<BridgeError>(&outcome.result);
        write_on_pool(reply, socket,
                      e ? error_response(*e) : json_response(200, std::get<nlohmann::json>(outcome.result)));
    });
    co_return Response{};
}

asio::awaitable<Response> HttpListenerState::mcp_route(const HttpRequestHead& head, std::string body,
                                                         std::optional<std::string> token, std::uint64_t id,
                                                         tcp::socket& socket, Reply& reply) {
    // One trip to the pool for the gate, the session and the answer: each
    // trip costs two thread wake-ups, more than the work in between. Its
    // one event holds the whole answer, with its length, so it is sent
    // from there like any other.
    co_await ipc::offload(runtime, [&] { write_on_pool(reply, socket, mcp_answer(head, body, token, id)); });
    co_return Response{};
}

Response HttpListenerState::mcp_answer(const HttpRequestHead& head, const std::string& body,
                                         const std::optional<std::string>& token, std::uint64_t id) {
    const auto message = parse_agent_json(body);
    const bool initialize =
        message.is_object() && message.contains("method") && message["method"] == "initialize";
    AgentCaller caller{token, BridgeTransport::http, false};
    auto gate = check_agent_access(host, caller);
    if (auto* e = std::get_if<BridgeError>(&gate)) return error_response(*e);
    const auto client = std::get<AdmittedClient>(gate).record.id;
    admit(id, client);
    auto accept = header_text(head, "accept");
    const auto form = accept.state == HeaderText::State::text ? mcp_answer_form(accept.text)
                                                              : McpAnswerForm::not_acceptable;
    if (form == McpAnswerForm::not_acceptable)
        return plain_response(http::status::not_acceptable,
                              "Not Acceptable: Client must accept both application/json and text/event-stream");
    if (check_media_type(head))
        return plain_response(http::status::unsupported_media_type,
                              "Unsupported Media Type: Content-Type must be application/json");
    std::shared_ptr<McpHttpSession> session;
    std::string session_id;
    auto named = header_text(head, "mcp-session-id");
    const auto now = host.now();
    if (initialize) {
        // A new session costs a request like a tool call, so a flood of them
        // meets the same window.
        if (auto refused = take_request_slot(host, client, "initialize")) return error_response(*refused);
        // A session's connection is logged as it begins, not at each request.
        log_served_connection(host, client);
        session_id = sessions.add(client, now);
        session = sessions.find(session_id, client, now);
    } else if (named.state == HeaderText::State::text) {
        session = sessions.find(named.text, client, now);
        session_id = named.text;
    } else {
        return plain_response(http::status::bad_request, "Bad Request: Mcp-Session-Id header is required");
    }
    if (!session) return plain_response(http::status::not_found, "Not Found: Session not found");
    std::optional<std::string> answer;
    {
        std::lock_guard lock(session->busy);
        answer = handle_mcp_parsed(message, session->mcp, handlers, token);
    }
    Response r;
    if (answer) {
        r = Response{http::status::ok, 11};
        if (form == McpAnswerForm::event_stream) {
            r.set(http::field::content_type, "text/event-stream");
            r.set("X-Accel-Buffering", "no");
            r.body() = event_stream_of(*answer);
        } else {
            r.set(http::field::content_type, "application/json");
            r.body() = std::move(*answer);
        }
    } else {
        r = Response{http::status::accepted, 11};
    }
    r.set("Mcp-Session-Id", session_id);
    return r;
}

}  // namespace orvane::bridge::detail
