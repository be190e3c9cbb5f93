#include "http_listener_state.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <utility>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>

#include "http_answers.hpp"
#include "orvane/base/gcc_warnings.hpp"
#include "http_reply.hpp"

namespace orvane::bridge::detail {

std::future<void> HttpListenerState::close_acceptors() {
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

asio::awaitable<void> HttpListenerState::accept_loop(tcp::acceptor& acceptor) {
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

asio::awaitable<void> HttpListenerState::wait_for_admission(tcp::socket socket, Places::Held connection_slot) {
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

asio::awaitable<void> HttpListenerState::drop_the_rest(std::uint64_t id, beast::tcp_stream& stream) {
    {
        std::lock_guard lock(mutex);
        if (auto it = connections.find(id); it != connections.end()) {
            it->second.admission.release();
            it->second.lingering = true;
        }
    }
    // As long as a body could take to come, and no more than the largest
    // one read; a close (the lifetime, stop) ends it sooner.
    std::array<char, 64 * 1024> sink{};
    std::size_t dropped = 0;
    boost::system::error_code ec;
    stream.expires_after(limits.body_time);
    while (!ec && dropped <= kHttpImportBodyLimit)
        dropped += co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, ec));
}

ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_BEGIN
asio::awaitable<void> HttpListenerState::serve(tcp::socket socket, std::uint64_t id,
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
        close_reply(*reply);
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
    } else if (response.result_int() != 0 && !reply_closed(*reply)) {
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
        // Answered before its request was read to the end (a body refused
        // by its length, a bad head, a deadline): closed now, the socket
        // would meet what the client still sends with a reset, which fails
        // the client's send or takes the answer from it unread. The answer
        // ends with the write side instead, and what comes is dropped.
        if (serializer.is_done() && !parser.is_done() && !reply_closed(*reply))
            if (auto linger = linger_slots.try_take()) {
                stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
                co_await drop_the_rest(id, *stream);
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
ORVANE_GCC12_ASIO_FRAME_FALSE_ALARM_END

}  // namespace orvane::bridge::detail
