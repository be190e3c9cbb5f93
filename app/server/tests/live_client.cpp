// A realtime test client on Boost.Beast: live_client HOST PORT CA_FILE TARGET.
// Each line on standard input goes out as one text frame; each frame that
// comes in is printed as one line. The line "close" closes the socket. The
// first line printed is "open" once the upgrade succeeded, or "refused" and why;
// the last is "closed", with the close frame's code and reason when one came.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "orvane/base/asio.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace asio = orvane::base::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: live_client HOST PORT CA_FILE TARGET\n");
        return 2;
    }
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(argv[3]);
    tls.set_verify_mode(asio::ssl::verify_peer);
    websocket::stream<asio::ssl::stream<tcp::socket>> ws(io, tls);
    tcp::resolver resolver(io);
    asio::connect(beast::get_lowest_layer(ws), resolver.resolve(argv[1], argv[2]));
    ws.next_layer().handshake(asio::ssl::stream_base::client);
    websocket::response_type answer;
    beast::error_code ec;
    ws.handshake(answer, std::string(argv[1]) + ":" + argv[2], argv[4], ec);
    if (ec) {
        std::printf("refused %s\n", ec.message().c_str());
        return 0;
    }
    std::printf("open\n");
    std::fflush(stdout);

    beast::flat_buffer in;
    std::function<void()> read = [&] {
        ws.async_read(in, [&](beast::error_code e, std::size_t) {
            if (e) {
                // A close frame's code and reason follow, so a test can tell why it was closed.
                if (e == websocket::error::closed)
                    std::printf("closed %d %s\n", int(ws.reason().code), std::string(ws.reason().reason.data(), ws.reason().reason.size()).c_str());
                else
                    std::printf("closed\n");
                std::fflush(stdout);
                io.stop();
                return;
            }
            std::printf("%s\n", beast::buffers_to_string(in.data()).c_str());
            std::fflush(stdout);
            in.consume(in.size());
            read();
        });
    };
    read();

    asio::posix::stream_descriptor input(io, ::dup(STDIN_FILENO));
    asio::streambuf lines;
    std::function<void()> next = [&] {
        asio::async_read_until(input, lines, '\n', [&](beast::error_code e, std::size_t n) {
            if (e) return;
            std::string line(asio::buffers_begin(lines.data()), asio::buffers_begin(lines.data()) + n - 1);
            lines.consume(n);
            if (line == "close") {
                ws.async_close(websocket::close_code::normal, [](beast::error_code) {});
                return;
            }
            ws.text(true);
            beast::error_code w;
            ws.write(asio::buffer(line), w);
            next();
        });
    };
    next();
    io.run();
    return 0;
}
