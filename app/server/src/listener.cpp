#include "listener.hpp"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "orvane/base/asio.hpp"
#include "connection_guard.hpp"
#include "orvane/base/secret.hpp"
#include "realtime.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace orvane::server {
namespace {

namespace asio = base::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

constexpr int kMaxConnections = 512;  // HTTP connections, each a thread; realtime sockets are not counted
// One address holds at most this many of them, so one host cannot take every thread.
constexpr int kMaxPerAddress = 64;
constexpr int kIdleSeconds = 30;
constexpr auto kHandshakeTime = std::chrono::seconds(10);
constexpr std::size_t kDrainLimit = 64 * 1024 * 1024;

Request to_request(const http::request<http::string_body>& in, const std::string& peer,
                   std::expected<Query, std::string>& query) {
    Request out;
    out.method = std::string(in.method_string());
    std::string_view target(in.target().data(), in.target().size());
    auto mark = target.find('?');
    out.path = std::string(target.substr(0, mark));
    query = parse_query(mark == std::string_view::npos ? std::string_view{} : target.substr(mark + 1));
    if (query) out.query = *query;
    out.apikey = std::string(in["apikey"]);
    out.authorization = std::string(in[http::field::authorization]);
    out.prefer = std::string(in["Prefer"]);
    out.body = in.body();
    out.peer = peer;
    return out;
}

void write_reply(ssl::stream<tcp::socket>& stream, unsigned version, bool keep_alive, Response reply,
                 beast::error_code& ec) {
    http::response<http::string_body> out{static_cast<http::status>(reply.status), version};
    out.set(http::field::server, "orvane-server");
    if (!reply.body.empty()) out.set(http::field::content_type, "application/json");
    if (reply.retry_after > 0) out.set(http::field::retry_after, std::to_string(reply.retry_after));
    out.keep_alive(keep_alive);
    out.body() = std::move(reply.body);
    out.prepare_payload();
    http::write(stream, out, ec);
}

// A realtime upgrade with the anonymous key and the protocol version the clients speak.
std::optional<Response> refuse_live(const Service& service, const Request& request) {
    const std::string* key = query_value(request.query, "apikey");
    if (!key || !base::constant_time_equal(*key, service.anon_key)) return error_reply(401, "PGRST301", "Invalid API key");
    const std::string* vsn = query_value(request.query, "vsn");
    if (!vsn || *vsn != "1.0.0") return error_reply(400, "PGRST100", "vsn must be 1.0.0");
    return std::nullopt;
}

struct Guards {
    std::atomic<int> connections{0};
    AddressCounts per_address{kMaxPerAddress};
    Deadlines handshakes;
};

void serve_connection(Service& service, LiveContext& live, ssl::context& tls, tcp::socket socket, std::string peer,
                      Guards& guards) {
    struct Count {
        Guards& g;
        const std::string& peer;
        ~Count() {
            --g.connections;
            g.per_address.give_back(peer);
        }
    } count{guards, peer};
    timeval idle{kIdleSeconds, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    beast::error_code ec;
    // Replies go out in several TLS records; waiting for ACKs between them costs 40 ms each.
    socket.set_option(tcp::no_delay(true), ec);
    int fd = socket.native_handle();
    ssl::stream<tcp::socket> stream(std::move(socket), tls);
    // A client that trickles its handshake still gets only this long in all.
    auto deadline = guards.handshakes.arm(fd, std::chrono::steady_clock::now() + kHandshakeTime);
    stream.handshake(ssl::stream_base::server, ec);
    guards.handshakes.cancel(deadline);
    if (ec) return;
    beast::flat_buffer buffer;
    while (true) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(service.config.body_limit_bytes);
        parser.header_limit(16 * 1024);
        http::read_header(stream, buffer, parser, ec);
        // Two lengths leave the body's end to whoever reads it; a proxy in front may read the other.
        bool two_lengths = !ec && parser.get().count(http::field::content_length) > 1;
        if (!two_lengths && !ec && !parser.is_done() &&
            beast::iequals(parser.get()[http::field::expect], "100-continue")) {
            // curl waits a second for this before it sends a body over 1 KiB.
            http::response<http::empty_body> go_on{http::status::continue_, parser.get().version()};
            http::write(stream, go_on, ec);
        }
        if (!two_lengths && !ec && !parser.is_done()) http::read(stream, buffer, parser, ec);
        if (ec == http::error::body_limit || ec == http::error::header_limit) {
            write_reply(stream, 11, false, error_reply(413, "PGRST413", "the request is too large"), ec);
            // Read what the client still sends, within a bound, so it gets to read the answer
            // instead of a reset connection.
            std::array<char, 64 * 1024> sink;
            std::size_t drained = 0;
            while (!ec && drained < kDrainLimit) drained += stream.read_some(asio::buffer(sink), ec);
            break;
        }
        if (two_lengths || (ec && ec.category() == http::make_error_code(http::error::bad_field).category() &&
                            ec != http::error::end_of_stream && ec != http::error::partial_message)) {
            // A malformed head or length: say so, then close, as nothing after it can be framed.
            std::string why = two_lengths ? "more than one Content-Length" : ec.message();
            write_reply(stream, 11, false, error_reply(400, "PGRST100", "malformed request: " + why), ec);
            break;
        }
        if (ec) break;
        auto& in = parser.get();
        std::expected<Query, std::string> query;
        Request request = to_request(in, peer, query);
        if (beast::websocket::is_upgrade(in)) {
            std::optional<Response> refused;
            if (request.path != "/realtime/v1/websocket") refused = error_reply(404, "PGRST125", "no such route");
            else if (!query) refused = error_reply(400, "PGRST100", query.error());
            else refused = refuse_live(service, request);
            if (refused) {
                write_reply(stream, in.version(), false, *refused, ec);
                break;
            }
            // The socket leaves this thread: one thread serves every realtime socket.
            serve_live(service, live, std::move(stream), parser.release());
            return;
        }
        Response reply;
        try {
            reply = query ? service.handle(request) : error_reply(400, "PGRST100", query.error());
        } catch (const std::exception& e) {
            // One bad request must not end the process and every other connection with it.
            std::fprintf(stderr, "orvane-server: %s %s failed: %s\n", request.method.c_str(), request.path.c_str(),
                         e.what());
            reply = error_reply(500, "PGRST000", "the server could not do this");
        }
        bool keep = in.keep_alive();
        write_reply(stream, in.version(), keep, std::move(reply), ec);
        if (ec || !keep) break;
    }
    stream.shutdown(ec);
}

}  // namespace

std::expected<void, std::string> serve_forever(Service& service) {
    ssl::context tls(ssl::context::tls_server);
    tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                    ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    // An idle realtime socket gives its TLS buffers back until data comes again.
    SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    beast::error_code ec;
    tls.use_certificate_chain_file(service.config.tls_cert.string(), ec);
    if (ec) return std::unexpected("cannot load the certificate " + service.config.tls_cert.string() + ": " + ec.message());
    tls.use_private_key_file(service.config.tls_key.string(), ssl::context::pem, ec);
    if (ec) return std::unexpected("cannot load the key " + service.config.tls_key.string() + ": " + ec.message());

    asio::io_context io;
    auto address = asio::ip::make_address(service.config.listen_host, ec);
    if (ec) return std::unexpected("bad listen_host " + service.config.listen_host);
    tcp::acceptor acceptor(io);
    tcp::endpoint endpoint(address, service.config.listen_port);
    acceptor.open(endpoint.protocol(), ec);
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return std::unexpected("cannot listen on " + service.config.listen_host + ": " + ec.message());
    auto port = acceptor.local_endpoint().port();
    if (!service.config.port_file.empty()) {
        auto temp = service.config.port_file;
        temp += ".tmp";
        std::ofstream(temp) << port << "\n";
        std::filesystem::rename(temp, service.config.port_file);
    }
    std::fprintf(stderr, "orvane-server: listening on https://%s:%u\n", service.config.listen_host.c_str(), port);
    Guards guards;
    LiveHub hub;
    asio::io_context live_io(1);
    auto keep = asio::make_work_guard(live_io);
    asio::thread_pool live_db(4);
    LiveContext live{live_io, live_db, hub};
    std::thread([&live_io] { live_io.run(); }).detach();
    start_live_fanout(service, hub);
    while (true) {
        tcp::socket socket(live_io);
        acceptor.accept(socket, ec);
        if (ec) {
            // Out of descriptors, say: wait a little instead of spinning on the same failure.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        std::string peer = socket.remote_endpoint(ec).address().to_string();
        if (ec) continue;
        // Refused ones are closed as they go out of scope.
        if (guards.connections.load() >= kMaxConnections) continue;
        if (!guards.per_address.take(peer)) continue;
        ++guards.connections;
        std::thread(serve_connection, std::ref(service), std::ref(live), std::ref(tls), std::move(socket),
                    std::move(peer), std::ref(guards))
            .detach();
    }
}

}  // namespace orvane::server
