/*
 * Sends an answer under the lock that also guards `closed`, so a close marked first leaves nothing
 * written and one marked later waits for the write to end.
 */
#include "http_reply.hpp"

#include <utility>

#include <boost/asio/error.hpp>

namespace orvane::bridge::detail {

namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

bool reply_closed(Reply& reply) {
    std::lock_guard lock(reply.use);
    return reply.closed;
}

void close_reply(Reply& reply) {
    std::lock_guard lock(reply.use);
    reply.closed = true;
}

void write_on_pool(Reply& reply, tcp::socket& socket, HttpResponse response) {
    fixed_headers(response);
    reply.response = std::move(response);
    // Built on `reply.response`, not the parameter: the serializer refers to its message, which
    // must outlive this call.
    auto& serializer = reply.serializer.emplace(reply.response);
    std::lock_guard lock(reply.use);
    if (reply.closed) {
        reply.ec = boost::asio::error::operation_aborted;
        return;
    }
    // A socket left blocking would hold the pool thread: the loop writes.
    if (!socket.non_blocking()) return;
    http::write(socket, serializer, reply.ec);
    boost::system::error_code ignored;
    // After a partial write is_done() is false, and the send side stays open.
    if (serializer.is_done()) socket.shutdown(tcp::socket::shutdown_send, ignored);
}

}  // namespace orvane::bridge::detail
