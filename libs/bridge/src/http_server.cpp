#include "orvane/bridge/http_server.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "http_listener_state.hpp"
#include "orvane/bridge/mcp_service.hpp"

namespace orvane::bridge {

namespace asio = base::asio;
using tcp = asio::ip::tcp;

base::Result<std::unique_ptr<HttpListener>, BindError> HttpListener::start(ipc::Runtime& runtime,
                                                                            const AgentHost& host, std::uint16_t port,
                                                                            HttpLimits limits) {
    auto state = std::make_shared<detail::HttpListenerState>(runtime, host, limits);
    state->handlers = bridge_mcp_handlers(host, McpServiceOptions{});
    const std::size_t count =
        limits.event_loops != 0 ? limits.event_loops
                                : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kHttpEventLoops);
    for (std::size_t i = 0; i < count; ++i) state->loops.push_back(std::make_unique<detail::HttpListenerState::Loop>());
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
