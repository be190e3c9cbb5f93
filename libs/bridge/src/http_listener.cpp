#include "orvane/bridge/http_server.hpp"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>

#include "http_answers.hpp"
#include "http_listener_state.hpp"
#include "http_reply.hpp"
#include "orvane/bridge/mcp_service.hpp"

namespace orvane::bridge {

namespace asio = base::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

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
        detail::close_reply(*reply);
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
    } else if (response.result_int() != 0 && !detail::reply_closed(*reply)) {
        detail::fixed_headers(response);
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
    state_->sessions.keep_only(active_ids);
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
        for (auto& [id, c] : state.connections) detail::close_reply(*c.reply);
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
