#include "orvane/bridge/http_server.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <ranges>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "orvane/base/hex.hpp"
#include "orvane/base/random.hpp"
#include "orvane/bridge/agent_json.hpp"
#include "orvane/bridge/http_gate.hpp"
#include "orvane/bridge/mcp_accept.hpp"
#include "orvane/bridge/mcp_service.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/ipc/async_semaphore.hpp"
#include "orvane/ipc/offload.hpp"

namespace orvane::bridge {

namespace asio = base::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Response = http::response<http::string_body>;

namespace {

// Connections waiting a moment for a place, each by its timer: a place
// given back, or a connection ended, cuts every wait short so each looks
// again at once rather than at its next tick. A loop runs one thing at a
// time, so a waiter that found no place is waiting on its timer before a
// cut posted to its loop can run.
class Waiters {
public:
    using Timer = asio::steady_timer;
    void add(const std::shared_ptr<Timer>& timer) {
        std::lock_guard lock(mutex_);
        timers_.push_back(timer);
    }
    void remove(const std::shared_ptr<Timer>& timer) {
        std::lock_guard lock(mutex_);
        std::erase_if(timers_, [&](const auto& w) { return !w.owner_before(timer) && !timer.owner_before(w); });
    }
    void wake() {
        std::lock_guard lock(mutex_);
        for (const auto& w : timers_)
            if (auto timer = w.lock())
                asio::post(timer->get_executor(), [w] {
                    if (auto t = w.lock()) t->cancel();
                });
    }

private:
    std::mutex mutex_;
    std::vector<std::weak_ptr<Timer>> timers_;
};

// Places taken without waiting, by every loop from one count: no lock, as
// each connection takes and gives back two of them.
class Places {
public:
    class Held {
    public:
        Held() = default;
        Held(Held&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Held& operator=(Held&& other) noexcept {
            if (this != &other) {
                release();
                owner_ = std::exchange(other.owner_, nullptr);
            }
            return *this;
        }
        ~Held() { release(); }
        // Gives the place back now; later calls do nothing.
        void release() {
            if (auto* p = std::exchange(owner_, nullptr)) {
                p->free_.fetch_add(1, std::memory_order_release);
                if (p->waiters_) p->waiters_->wake();
            }
        }

    private:
        friend class Places;
        explicit Held(Places* owner) : owner_(owner) {}
        Places* owner_ = nullptr;
    };

    // `waiters`, when given, are woken as each place comes back.
    explicit Places(std::size_t count, Waiters* waiters = nullptr) : free_(count), waiters_(waiters) {}
    Places(const Places&) = delete;
    Places& operator=(const Places&) = delete;

    std::optional<Held> try_take() {
        auto left = free_.load(std::memory_order_relaxed);
        while (left > 0)
            if (free_.compare_exchange_weak(left, left - 1, std::memory_order_acquire, std::memory_order_relaxed))
                return Held(this);
        return std::nullopt;
    }

private:
    std::atomic<std::size_t> free_;
    Waiters* waiters_;
};

// A connection's answer, written by the pool thread that made it when
// the socket takes it at once: the client has it and its end of file
// without waiting for the loop, which only closes the connection, or
// writes what didn't fit. While the call runs the loop has no read or
// write of its own on the socket, and a body's deadline that fired as its
// read ended leaves it alone; the one thing that can reach it then is a
// close (the lifetime, close_inactive, stop), and `use` orders that close
// and the pool's write, so one thread at a time has the descriptor and
// nothing is written to one closed, or reused, meanwhile. Any size is
// tried: the write never waits, and what the socket doesn't take at once
// is the loop's.
std::string new_session_id() {
    std::array<std::uint8_t, 16> bytes{};
    (void)base::random_bytes(bytes);
    return base::lower_hex(bytes);
}

struct Reply {
    std::mutex use;
    bool closed = false;  // under `use`
    Response response;
    std::optional<http::response_serializer<http::string_body>> serializer;
    boost::system::error_code ec;
};

}  // namespace

struct HttpListener::State : std::enable_shared_from_this<HttpListener::State> {
    State(ipc::Runtime& rt, const AgentHost& h, HttpLimits l) : runtime(rt), host(h), limits(l) {}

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
    };
    // What an MCP session keeps: whose it is and what initialize settled,
    // never what the client described of itself.
    struct Session {
        std::string client_id;
        McpSession mcp;
        std::mutex busy;
    };
    struct KeptSession {
        std::shared_ptr<Session> session;
        SteadyTime last_used;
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
    ipc::AsyncSemaphore import_slots{kHttpImportSlots};

    std::mutex mutex;
    std::atomic<std::uint64_t> next_id{0};
    std::map<std::uint64_t, Connection> connections;
    std::map<std::string, KeptSession, std::less<>> sessions;  // under `mutex`

    // Under `mutex`.
    void drop_idle_sessions(SteadyTime now) {
        std::erase_if(sessions, [&](const auto& kept) { return now - kept.second.last_used >= limits.session_idle; });
    }
    // Under `mutex`: the least recently used of the sessions `counts` takes.
    template <class Counts>
    void drop_least_recent(Counts&& counts) {
        auto oldest = sessions.end();
        for (auto it = sessions.begin(); it != sessions.end(); ++it)
            if (counts(it->second) && (oldest == sessions.end() || it->second.last_used < oldest->second.last_used))
                oldest = it;
        if (oldest != sessions.end()) sessions.erase(oldest);
    }
    std::string add_session(const std::string& client, SteadyTime now) {
        auto id = new_session_id();
        auto session = std::make_shared<Session>();
        session->client_id = client;
        std::lock_guard lock(mutex);
        drop_idle_sessions(now);
        const auto theirs = [&](const KeptSession& k) { return k.session->client_id == client; };
        while (static_cast<std::size_t>(std::ranges::count_if(sessions | std::views::values, theirs)) >=
                   std::max<std::size_t>(limits.sessions_per_client, 1))
            drop_least_recent(theirs);
        while (sessions.size() >= std::max<std::size_t>(limits.sessions_in_all, 1))
            drop_least_recent([](const KeptSession&) { return true; });
        sessions[id] = {std::move(session), now};
        return id;
    }
    // None for an id unknown, gone idle, or another client's.
    std::shared_ptr<Session> find_session(std::string_view id, const std::string& client, SteadyTime now) {
        std::lock_guard lock(mutex);
        drop_idle_sessions(now);
        auto it = sessions.find(id);
        if (it == sessions.end() || it->second.session->client_id != client) return nullptr;
        it->second.last_used = now;
        return it->second.session;
    }

    asio::awaitable<void> accept_loop(tcp::acceptor& acceptor);
    // Closes every loop's acceptor on its own thread; the future is ready
    // once all are closed.
    std::future<void> close_acceptors();
    asio::awaitable<void> serve(tcp::socket socket, std::uint64_t id, Places::Held connection_slot,
                                Places::Held admission_slot);
    // Past the admission places: a short wait for one, then closed.
    asio::awaitable<void> wait_for_admission(tcp::socket socket, Places::Held connection_slot);
    asio::awaitable<Response> answer(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                      http::request_parser<http::string_body>& parser, std::uint64_t id,
                                      Reply& reply);
    asio::awaitable<Response> mcp_route(const HttpRequestHead& head, std::string body,
                                        std::optional<std::string> token, std::uint64_t id, tcp::socket& socket,
                                        Reply& reply);
    // On a pool thread: it reads the database.
    Response mcp_answer(const HttpRequestHead& head, const std::string& body, const std::optional<std::string>& token,
                        std::uint64_t id);
    asio::awaitable<Response> tool_route(const AgentTool& tool, const HttpRequestHead& head, std::string body,
                                         std::optional<std::string> token, std::uint64_t id, tcp::socket& socket,
                                         Reply& reply);
    void admit(std::uint64_t id, const std::string& client) {
        std::lock_guard lock(mutex);
        if (auto it = connections.find(id); it != connections.end()) {
            it->second.client_id = client;
            it->second.admission.release();
        }
    }
    // Admits the connection as the client's unless the client has its
    // share of the connection places: one agent's stalled requests never
    // take the places the others need. An agent holding none always has
    // one, and the others together leave places for it, each to a share
    // that shrinks as more agents connect. Past its share a few of the
    // agent's connections may wait their turn (calls side by side end in
    // milliseconds); more are refused.
    enum class ShareAnswer : std::uint8_t { admitted, wait, refused };
    ShareAnswer admit_within_share(std::uint64_t id, const std::string& client) {
        std::lock_guard lock(mutex);
        auto it = connections.find(id);
        if (it == connections.end()) return ShareAnswer::admitted;
        std::size_t theirs = 0, waiting = 0, held = 0;
        std::set<std::string_view> agents;
        for (const auto& [other, c] : connections) {
            if (other == id || !c.client_id) continue;
            // Waiting, a connection holds its place all the same.
            ++held;
            if (c.waiting_share) {
                if (*c.client_id == client) ++waiting;
                continue;
            }
            agents.insert(*c.client_id);
            if (*c.client_id == client) ++theirs;
        }
        const auto room = kHttpConnectionSlots - std::min(limits.newcomer_places, kHttpConnectionSlots - 1);
        const auto share = std::min(limits.client_share,
                                    std::max<std::size_t>(1, room / (agents.size() + (theirs == 0 ? 1 : 0))));
        it->second.client_id = client;
        it->second.admission.release();
        if (theirs == 0 || (theirs < share && held < room)) {
            it->second.waiting_share = false;
            return ShareAnswer::admitted;
        }
        if (held < room && (it->second.waiting_share || waiting < kHttpShareWaiters)) {
            it->second.waiting_share = true;
            return ShareAnswer::wait;
        }
        it->second.waiting_share = true;  // counts as waiting until it is answered
        return ShareAnswer::refused;
    }
    // Admitted within the client's share, after a short wait for it if need be.
    asio::awaitable<bool> admitted_within_share(std::uint64_t id, const std::string& client, tcp::socket& socket) {
        auto answer = admit_within_share(id, client);
        if (answer != ShareAnswer::wait) co_return answer == ShareAnswer::admitted;
        auto tick = std::make_shared<asio::steady_timer>(socket.get_executor());
        waiters.add(tick);
        const auto give_up = std::chrono::steady_clock::now() + limits.admission_wait;
        while (answer == ShareAnswer::wait && !stopping.load() && std::chrono::steady_clock::now() < give_up) {
            tick->expires_after(std::chrono::milliseconds(5));
            boost::system::error_code ec;
            co_await tick->async_wait(asio::redirect_error(asio::use_awaitable, ec));
            answer = admit_within_share(id, client);
        }
        waiters.remove(tick);
        co_return answer == ShareAnswer::admitted;
    }
};

namespace {

Response json_response(int status, const nlohmann::json& body) {
    Response r{static_cast<http::status>(status), 11};
    r.set(http::field::content_type, "application/json");
    r.body() = mcp_json_text(body);
    return r;
}

Response refusal_response(const base::Logger& log, GateRefusal g) {
    log.with_target("orvane_app_lib::bridge::http")
        .debug("agent bridge: HTTP request refused before the gate", {{"code", refusal_code(g)}});
    auto r = json_response(refusal_status(g), gate_refusal_body(g));
    if (g == GateRefusal::request_timeout) r.set(http::field::retry_after, "1");
    if (g == GateRefusal::method_not_allowed) r.set(http::field::allow, "POST");
    return r;
}

Response error_response(const BridgeError& e) {
    auto r = json_response(error_http_status(e.code), bridge_error_to_json(e));
    if (e.retry_after) r.set(http::field::retry_after, std::to_string(*e.retry_after));
    if (e.code == BridgeErrorCode::unauthorized) r.set(http::field::www_authenticate, "Bearer");
    return r;
}

Response plain_response(http::status status, std::string_view text) {
    Response r{status, 11};
    r.set(http::field::content_type, "text/plain; charset=utf-8");
    r.body() = std::string(text);
    return r;
}

// Whatever made the answer, none carries CORS permissions and every one
// closes its connection.
void fixed_headers(Response& r) {
    std::vector<std::string> cors;
    for (const auto& f : r)
        if (beast::iequals(f.name_string().substr(0, 15), "access-control-")) cors.emplace_back(f.name_string());
    for (const auto& name : cors) r.erase(name);
    r.set(http::field::connection, "close");
    r.set(http::field::cache_control, "no-store");
    r.set("X-Content-Type-Options", "nosniff");
    r.keep_alive(false);
    r.prepare_payload();
}

// Closed for answers: a stop or a close has reached the connection.
bool closed(Reply& reply) {
    std::lock_guard lock(reply.use);
    return reply.closed;
}

// On the pool thread, once the call has its answer: as much of it as the
// socket takes now, and the write side shut when that is all of it. The
// serializer stays in `reply`, so the loop carries on from where this
// stopped.
void write_on_pool(Reply& reply, tcp::socket& socket, Response response) {
    fixed_headers(response);
    reply.response = std::move(response);
    auto& serializer = reply.serializer.emplace(reply.response);
    std::lock_guard lock(reply.use);
    if (reply.closed) {
        reply.ec = asio::error::operation_aborted;
        return;
    }
    // A socket left blocking would hold the pool thread: the loop writes.
    if (!socket.non_blocking()) return;
    http::write(socket, serializer, reply.ec);
    boost::system::error_code ignored;
    if (serializer.is_done()) socket.shutdown(tcp::socket::shutdown_send, ignored);
}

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
std::string event_stream_of(std::string_view json) {
    std::string out = "event: message\n";
    while (true) {
        auto to = json.find('\n');
        out += "data: ";
        out += json.substr(0, to);
        out += '\n';
        if (to == std::string_view::npos) break;
        json.remove_prefix(to + 1);
    }
    out += '\n';
    return out;
}

}  // namespace

std::future<void> HttpListener::State::close_acceptors() {
    struct Closing {
        std::atomic<std::size_t> left;
        std::promise<void> all_closed;
    };
    auto closing = std::make_shared<Closing>(loops.size(), std::promise<void>{});
    auto all_closed = closing->all_closed.get_future();
    for (auto& loop : loops)
        asio::post(loop->io, [closing, acceptor = &loop->acceptor] {
            boost::system::error_code e;
            acceptor->close(e);
            if (closing->left.fetch_sub(1) == 1) closing->all_closed.set_value();
        });
    return all_closed;
}

asio::awaitable<void> HttpListener::State::accept_loop(tcp::acceptor& acceptor) {
    auto self = shared_from_this();
    int failures = 0;
    asio::steady_timer pause(acceptor.get_executor());
    while (!stopping.load() && alive.load()) {
        boost::system::error_code ec;
        auto socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
        if (ec) {
            if (stopping.load() || ec == asio::error::operation_aborted) break;
            // Out of descriptors and the like: a pause, not a busy loop;
            // ten in a row and the listener gives up and says so.
            ++failures;
            host.log.warn("agent bridge: an HTTP connection couldn't be accepted",
                          {{"kind", ec.message()}, {"failures", failures}});
            if (failures >= 10) {
                std::lock_guard lock(mutex);
                problem = "Orvane's local HTTP connection for agents stopped working. Turn it off and on again; if "
                          "that doesn't help, restart your computer.";
                // The other loops share the socket: they stop with this one,
                // which stays open until the listener stops, as it would
                // with one loop.
                alive.store(false);
                for (auto& loop : loops)
                    asio::post(loop->io, [acceptor = &loop->acceptor] {
                        boost::system::error_code e;
                        acceptor->cancel(e);
                    });
                break;
            }
            pause.expires_after(std::chrono::milliseconds(100));
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, ec));
            if (stopping.load() || !alive.load()) break;
            continue;
        }
        failures = 0;
        auto connection_slot = connection_slots.try_take();
        if (!connection_slot) {
            boost::system::error_code ignored;
            socket.close(ignored);
            continue;
        }
        auto executor = socket.get_executor();
        if (auto admission_slot = admission_slots.try_take()) {
            asio::co_spawn(executor,
                           serve(std::move(socket), next_id.fetch_add(1), std::move(*connection_slot),
                                 std::move(*admission_slot)),
                           asio::detached);
            continue;
        }
        asio::co_spawn(executor, wait_for_admission(std::move(socket), std::move(*connection_slot)), asio::detached);
    }
    alive.store(false);
}

asio::awaitable<void> HttpListener::State::wait_for_admission(tcp::socket socket, Places::Held connection_slot) {
    auto self = shared_from_this();
    auto held_slot = std::move(connection_slot);
    // Woken as places come back, and looking again every few milliseconds
    // all the same: it never outlasts a stop by more.
    auto tick = std::make_shared<asio::steady_timer>(socket.get_executor());
    waiters.add(tick);
    const auto give_up = std::chrono::steady_clock::now() + limits.admission_wait;
    while (!stopping.load()) {
        if (auto admission_slot = admission_slots.try_take()) {
            waiters.remove(tick);
            co_await serve(std::move(socket), next_id.fetch_add(1), std::move(held_slot), std::move(*admission_slot));
            co_return;
        }
        if (std::chrono::steady_clock::now() >= give_up) break;
        tick->expires_after(std::chrono::milliseconds(5));
        boost::system::error_code ec;
        co_await tick->async_wait(asio::redirect_error(asio::use_awaitable, ec));
    }
    waiters.remove(tick);
    boost::system::error_code ignored;
    socket.close(ignored);
}

asio::awaitable<void> HttpListener::State::serve(tcp::socket socket, std::uint64_t id,
                                                 Places::Held connection_slot, Places::Held admission_slot) {
    auto self = shared_from_this();
    // Given back before `self` goes: the places live in this state.
    auto held_slot = std::move(connection_slot);
    boost::system::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored);
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    auto lifetime = std::make_shared<asio::steady_timer>(stream->get_executor());
    auto reply = std::make_shared<Reply>();
    // Closed for the pool at once: a call that ends before the loop gets to
    // the socket sends nothing either.
    auto close = [stream, lifetime, reply] {
        {
            std::lock_guard lock(reply->use);
            reply->closed = true;
        }
        asio::post(stream->get_executor(), [stream, lifetime, reply] {
            boost::system::error_code e;
            lifetime->cancel();
            std::lock_guard lock(reply->use);
            stream->socket().shutdown(tcp::socket::shutdown_both, e);
            stream->close();
        });
    };
    {
        std::lock_guard lock(mutex);
        if (stopping.load()) co_return;
        connections[id] = Connection{std::nullopt, close, reply, std::move(admission_slot)};
    }
    lifetime->expires_after(limits.lifetime);
    lifetime->async_wait([close](boost::system::error_code e) {
        if (!e) close();
    });
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.header_limit(64 * 1024);
    // The announced length is judged by the gate, after the head's checks.
    parser.body_limit(std::numeric_limits<std::uint64_t>::max());
    auto response = co_await answer(*stream, buffer, parser, id, *reply);
    if (reply->serializer) {
        // Begun on the pool; what the socket didn't take then is written here.
        auto& ec = reply->ec;
        if (!reply->serializer->is_done() && (!ec || ec == asio::error::would_block)) {
            ec = {};
            stream->expires_after(limits.body_time);
            co_await http::async_write(*stream, *reply->serializer, asio::redirect_error(asio::use_awaitable, ec));
        }
    } else if (response.result_int() != 0 && !closed(*reply)) {
        fixed_headers(response);
        // An answer fits the fresh socket's buffer: written at once, and
        // only what doesn't fit waits for the loop.
        http::response_serializer<http::string_body> serializer(response);
        boost::system::error_code ec;
        if (stream->socket().non_blocking()) http::write(stream->socket(), serializer, ec);
        if (!serializer.is_done() && (!ec || ec == asio::error::would_block)) {
            stream->expires_after(limits.body_time);
            co_await http::async_write(*stream, serializer, asio::redirect_error(asio::use_awaitable, ec));
        }
    }
    // Already on the stream's loop: closed here rather than by a posted
    // hand-off, which only others' threads need.
    lifetime->cancel();
    stream->socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream->close();
    {
        std::lock_guard lock(mutex);
        connections.erase(id);
        held_slot.release();
    }
    // Its agent's connections waiting for their share look again.
    waiters.wake();
}

asio::awaitable<Response> HttpListener::State::answer(beast::tcp_stream& stream, beast::flat_buffer& buffer,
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

asio::awaitable<Response> HttpListener::State::tool_route(const AgentTool& tool, const HttpRequestHead& head,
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

asio::awaitable<Response> HttpListener::State::mcp_route(const HttpRequestHead& head, std::string body,
                                                         std::optional<std::string> token, std::uint64_t id,
                                                         tcp::socket& socket, Reply& reply) {
    // One trip to the pool for the gate, the session and the answer: each
    // trip costs two thread wake-ups, more than the work in between. Its
    // one event holds the whole answer, with its length, so it is sent
    // from there like any other.
    co_await ipc::offload(runtime, [&] { write_on_pool(reply, socket, mcp_answer(head, body, token, id)); });
    co_return Response{};
}

Response HttpListener::State::mcp_answer(const HttpRequestHead& head, const std::string& body,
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
    std::shared_ptr<Session> session;
    std::string session_id;
    auto named = header_text(head, "mcp-session-id");
    const auto now = host.now();
    if (initialize) {
        // A new session costs a request like a tool call, so a flood of them
        // meets the same window.
        if (auto refused = take_request_slot(host, client, "initialize")) return error_response(*refused);
        // A session's connection is logged as it begins, not at each request.
        log_served_connection(host, client);
        session_id = add_session(client, now);
        session = find_session(session_id, client, now);
    } else if (named.state == HeaderText::State::text) {
        session = find_session(named.text, client, now);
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

base::Result<std::unique_ptr<HttpListener>, BindError> HttpListener::start(ipc::Runtime& runtime,
                                                                            const AgentHost& host, std::uint16_t port,
                                                                            HttpLimits limits) {
    auto state = std::make_shared<State>(runtime, host, limits);
    state->handlers = bridge_mcp_handlers(host, McpServiceOptions{});
    const std::size_t count =
        limits.event_loops != 0 ? limits.event_loops
                                : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kHttpEventLoops);
    for (std::size_t i = 0; i < count; ++i) state->loops.push_back(std::make_unique<State::Loop>());
    auto& first = state->loops.front()->acceptor;
    boost::system::error_code ec;
    tcp::endpoint at(asio::ip::make_address_v4("127.0.0.1"), port);
    first.open(at.protocol(), ec);
    if (!ec) first.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) first.bind(at, ec);
    if (!ec) first.listen(128, ec);
    if (ec) {
        const bool taken = ec == asio::error::address_in_use || ec == asio::error::access_denied ||
                           ec == boost::system::errc::address_not_available;
        return std::unexpected(BindError{taken ? BindFailure::port_taken : BindFailure::failed, ec.message()});
    }
    auto local = first.local_endpoint(ec);
    if (ec || !local.address().is_loopback()) return std::unexpected(BindError{BindFailure::failed, "not a loopback address"});
    state->port = local.port();
    // The other loops accept on copies of the same socket, not on sockets
    // of their own sharing the port, which another program could join.
    for (std::size_t i = 1; i < count; ++i) {
        const int copy = ::dup(first.native_handle());
        if (copy < 0) return std::unexpected(BindError{BindFailure::failed, std::system_category().message(errno)});
        state->loops[i]->acceptor.assign(at.protocol(), copy, ec);
        if (ec) {
            ::close(copy);
            return std::unexpected(BindError{BindFailure::failed, ec.message()});
        }
    }
    for (auto& loop : state->loops) asio::co_spawn(loop->io, state->accept_loop(loop->acceptor), asio::detached);
    for (auto& loop : state->loops) loop->thread = std::thread([io = &loop->io] { io->run(); });
    return std::unique_ptr<HttpListener>(new HttpListener(std::move(state)));
}

HttpListener::~HttpListener() { stop(); }

std::uint16_t HttpListener::port() const { return state_->port; }
bool HttpListener::alive() const { return state_->alive.load(); }

std::optional<std::string> HttpListener::problem() const {
    std::lock_guard lock(state_->mutex);
    return state_->problem;
}

std::size_t HttpListener::close_inactive(const std::set<std::string>& active_ids) {
    std::size_t closed = 0;
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->sessions,
                  [&](const auto& kept) { return !active_ids.contains(kept.second.session->client_id); });
    for (auto& [id, c] : state_->connections)
        if (c.client_id && !active_ids.contains(*c.client_id)) {
            c.close();
            ++closed;
        }
    return closed;
}

void HttpListener::stop() {
    if (state_->stopping.exchange(true)) return;
    auto& state = *state_;
    // Every open connection is closed for the pool before a client can see
    // the stop: a call that ends from then on writes nothing.
    {
        std::lock_guard lock(state.mutex);
        for (auto& [id, c] : state.connections) {
            std::lock_guard use(c.reply->use);
            c.reply->closed = true;
        }
    }
    // The port is closed before stop returns, so "not listening" is true
    // when the caller says it.
    state.close_acceptors().wait();
    {
        std::lock_guard lock(state.mutex);
        for (auto& [id, c] : state.connections) c.close();
    }
    state.import_slots.abandon_waiters();
    // Each loop runs until its last connection has ended: a tool call still
    // on the pool finishes first, and its answer goes nowhere.
    for (auto& loop : state.loops) loop->keep_running.reset();
    for (auto& loop : state.loops)
        if (loop->thread.joinable()) loop->thread.join();
}

}  // namespace orvane::bridge
