// What an agents' HTTP listener holds while it runs: its event loops, the
// connections and their places, the MCP sessions. The listener's start and
// stop (http_server.cpp), its accepting and serving (http_listener.cpp),
// its admission within an agent's share (http_client_share.cpp) and its
// answers to one request (http_requests.cpp) share it. Members under
// `mutex` say so.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "http_places.hpp"
#include "http_reply.hpp"
#include "http_sessions.hpp"
#include "orvane/base/asio.hpp"
#include "orvane/bridge/http_gate.hpp"
#include "orvane/bridge/agent_requests.hpp"
#include "orvane/bridge/http_limits.hpp"
#include "orvane/bridge/mcp_protocol.hpp"
#include "orvane/ipc/async_semaphore.hpp"
#include "orvane/ipc/runtime.hpp"

namespace orvane::bridge::detail {

// For the listener's own files.
namespace asio = base::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Response = HttpResponse;

struct HttpListenerState : std::enable_shared_from_this<HttpListenerState> {
    using Parser = http::request_parser<http::string_body>;

    HttpListenerState(ipc::Runtime& rt, const AgentHost& h, HttpLimits l)
        : runtime(rt), host(h), limits(l), sessions(l.sessions_per_client, l.sessions_in_all, l.session_idle) {}

    // One thread's event loop with its own acceptor on the one listening
    // socket: a burst of connections is taken by every loop at once, and a
    // connection lives on the loop that accepted it, so nothing it does
    // waits on a lock shared with the other loops' connections.
    struct Loop {
        asio::io_context io{1};
        tcp::acceptor acceptor{io};
        std::optional<asio::executor_work_guard<asio::io_context::executor_type>> keep_running{
            asio::make_work_guard(io)};
        std::thread thread;
    };

    struct Connection {
        std::optional<std::string> client_id;
        std::function<void()> close;
        std::shared_ptr<Reply> reply;
        Places::Held admission;  // until a client is admitted
        bool waiting_share = false;  // its client had its share when it came
        bool lingering = false;  // answered, dropping what still comes
    };

    // First, so every socket and timer goes before its loop.
    std::vector<std::unique_ptr<Loop>> loops;
    ipc::Runtime& runtime;
    const AgentHost& host;
    HttpLimits limits;
    std::uint16_t port = 0;
    std::atomic<bool> alive{true};
    std::atomic<bool> stopping{false};
    std::optional<std::string> problem;  // under `mutex`
    McpHandlers handlers;
    // A connection beyond these is closed unanswered; imports wait in turn.
    Waiters waiters;  // before the places that wake them
    Places connection_slots{kHttpConnectionSlots};
    Places admission_slots{kHttpAdmissionSlots, &waiters};
    Places linger_slots{kHttpLingerPlaces};
    ipc::AsyncSemaphore import_slots{kHttpImportSlots};

    std::mutex mutex;
    std::atomic<std::uint64_t> next_id{0};
    std::map<std::uint64_t, Connection> connections;
    McpHttpSessions sessions;

    asio::awaitable<void> accept_loop(tcp::acceptor& acceptor);
    // Closes every loop's acceptor on its own thread; the future is ready
    // once all are closed.
    std::future<void> close_acceptors();
    asio::awaitable<void> serve(tcp::socket socket, std::uint64_t id, Places::Held connection_slot,
                                      Places::Held admission_slot);
    // Answered, it is judged: it gives back its admission place, no longer
    // counts in its agent's share, and reads and drops what the client
    // still sends, until its end of file or the body's deadline.
    asio::awaitable<void> drop_the_rest(std::uint64_t id, beast::tcp_stream& stream);
    // Past the admission places: a short wait for one, then closed.
    asio::awaitable<void> wait_for_admission(tcp::socket socket, Places::Held connection_slot);
    asio::awaitable<Response> answer(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                           Parser& parser, std::uint64_t id, Reply& reply);
    asio::awaitable<Response> mcp_route(const HttpRequestHead& head, std::string body,
                                              std::optional<std::string> token, std::uint64_t id,
                                              tcp::socket& socket, Reply& reply);
    // On a pool thread: it reads the database.
    Response mcp_answer(const HttpRequestHead& head, const std::string& body, const std::optional<std::string>& token,
                        std::uint64_t id);
    asio::awaitable<Response> tool_route(const AgentTool& tool, const HttpRequestHead& head, std::string body,
                                               std::optional<std::string> token, std::uint64_t id,
                                               tcp::socket& socket, Reply& reply);

    void admit(std::uint64_t id, const std::string& client);
    // Admits the connection as the client's unless the client has its
    // share of the connection places: one agent's stalled requests never
    // take the places the others need. An agent holding none always has
    // one, and the others together leave places for it, each to a share
    // that shrinks as more agents connect. Past its share a few of the
    // agent's connections may wait their turn (calls side by side end in
    // milliseconds); more are refused.
    enum class ShareAnswer : std::uint8_t { admitted, wait, refused };
    ShareAnswer admit_within_share(std::uint64_t id, const std::string& client);
    // Admitted within the client's share, after a short wait for it if need be.
    asio::awaitable<bool> admitted_within_share(std::uint64_t id, const std::string& client,
                                                      tcp::socket& socket);
};

}  // namespace orvane::bridge::detail
