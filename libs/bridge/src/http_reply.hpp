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
#pragma once

#include <mutex>
#include <optional>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/http.hpp>

#include "http_answers.hpp"

namespace orvane::bridge::detail {

struct Reply {
    std::mutex use;
    bool closed = false;  // under `use`
    HttpResponse response;
    std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>> serializer;
    boost::system::error_code ec;
};

// Closed for answers: a stop or a close has reached the connection.
bool reply_closed(Reply& reply);
// Marks it closed, so that the pool writes nothing more on it.
void close_reply(Reply& reply);

// On the pool thread, once the call has its answer: as much of it as the
// socket takes now, and the write side shut when that is all of it. The
// serializer stays in `reply`, so the loop carries on from where this
// stopped.
void write_on_pool(Reply& reply, boost::asio::ip::tcp::socket& socket, HttpResponse response);

}  // namespace orvane::bridge::detail
