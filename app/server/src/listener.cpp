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
#include "json_depth.hpp"
#include "orvane/base/secret.hpp"
#include "rate_limiter.hpp"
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

// What is read from the socket at once while waiting for a request.
constexpr std::size_t kReadAhead = 16 * 1024;

// Takes the body over rather than copying it.
Request to_request(http::request<http::string_body>& in, const std::string& peer,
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
    out.body = std::move(in.body());
    out.peer = rate_key_address(peer);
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
    explicit Guards(const Limits& limits)
        : connections(limits.connections), live(limits.live_sockets),
          bodies({limits.body_memory_bytes, limits.body_memory_per_address, limits.body_memory_per_group,
                  limits.body_memory_per_account, false}),
          answers({limits.answer_memory_bytes, limits.answer_memory_per_address, limits.answer_memory_per_group,
                   limits.answer_memory_per_account, true}) {}
    ConnectionCounts connections;
    ConnectionCounts live;
    Deadlines deadlines;
    MemoryBudget bodies;
    MemoryBudget answers;
};

// What a parsed body holds beside its text, for each value in it: a tree node, and its share of
// the array or object around it.
constexpr std::size_t kTreeBytesPerValue = 64;
// Bodies and answers from this size on are counted for their account too; smaller ones are not
// worth the token's check.
constexpr std::size_t kCountedForTheAccount = 256 * 1024;

Response busy_reply(std::string_view what) {
    Response reply = error_reply(503, "PGRST000", "the server holds too many " + std::string(what) + "; try again shortly");
    reply.retry_after = 1;
    return reply;
}

// The account a user's token names, for its shares of the budgets; none for the anonymous key.
std::string account_of(const Service& service, std::string_view bearer) {
    if (!bearer.starts_with("Bearer ")) return {};
    auto caller = verify_user_token(service.signer, bearer.substr(7));
    return caller ? caller->user_id : std::string();
}

// Reads what the client still sends, within a bound, so it gets to read the answer
// instead of a reset connection.
void drain(ssl::stream<tcp::socket>& stream, std::size_t limit, beast::error_code& ec) {
    std::array<char, 64 * 1024> sink;
    std::size_t drained = 0;
    while (!ec && drained < limit) drained += stream.read_some(asio::buffer(sink), ec);
}

Response too_slow(std::string_view part, int seconds) {
    return error_reply(408, "PGRST408", "the request's " + std::string(part) + " took longer than " +
                                            std::to_string(seconds) + " seconds");
}

// One connection as its requests are served: the TLS stream, what was read
// ahead of the next request, and the error of the last read or write.
struct Connection {
    Service& service;
    LiveContext& live;
    Guards& guards;
    const Limits& limits;
    ssl::stream<tcp::socket>& stream;
    Deadline& deadline;
    ConnectionCounts::Slot& slot;
    int fd;
    const std::string& peer;
    beast::flat_buffer buffer;
    beast::error_code ec;

    void reply(Response r, unsigned version = 11, bool keep_alive = false) {
        write_reply(stream, version, keep_alive, std::move(r), ec);
    }
};

using Parser = http::request_parser<http::string_body>;

// What a step leaves the connection to do.
enum class Next { go_on, close, handed_over };

// The next request may be waited for as long as a connection may idle; then its head, from
// its first byte, and its body each get a deadline in all, however slowly their bytes come.
bool await_request(Connection& c) {
    if (c.buffer.size() != 0) return true;
    c.deadline.arm(std::chrono::seconds(c.limits.idle_seconds), SHUT_RDWR);
    {
        // Between requests a newcomer may take the place when all are held.
        auto waiting = c.slot.waiting(c.fd);
        c.buffer.commit(c.stream.read_some(c.buffer.prepare(kReadAhead), c.ec));
    }
    c.deadline.cancel();
    return !c.ec;
}

enum class HeadEnd { whole_request, body_follows, two_lengths, failed, past_deadline };

HeadEnd read_head(Connection& c, Parser& parser) {
    parser.body_limit(c.limits.body_limit_bytes);
    parser.header_limit(static_cast<std::uint32_t>(c.limits.head_limit_bytes));
    // Shut for reading only, so the client is still told why.
    c.deadline.arm(std::chrono::seconds(c.limits.head_seconds), SHUT_RD);
    http::read_header(c.stream, c.buffer, parser, c.ec);
    if (c.ec && c.deadline.passed()) return HeadEnd::past_deadline;
    c.deadline.cancel();
    if (c.ec) return HeadEnd::failed;
    // Two lengths leave the body's end to whoever reads it; a proxy in front may read the other.
    if (parser.get().count(http::field::content_length) > 1) return HeadEnd::two_lengths;
    return parser.is_done() ? HeadEnd::whole_request : HeadEnd::body_follows;
}

// How reading a body ended; on `failed` the checks after it name the fault.
enum class BodyEnd { read, failed, wrong_key, over_budget, past_deadline, below_floor };

// The body holds its share of the budget by the bytes read so far, whatever length it
// announced, and must come at least as fast as the floor once its first seconds are over.
BodyEnd read_body(Connection& c, Parser& parser, MemoryBudget::Held& held) {
    using namespace std::chrono;
    const Limits& limits = c.limits;
    auto start = steady_clock::now();
    auto end = start + seconds(limits.body_seconds);
    auto floor_due = [&](std::size_t read) {
        auto due = start + seconds(limits.body_floor_after_seconds) +
                   milliseconds(read / limits.body_floor_bytes_per_second * 1000 +
                                read % limits.body_floor_bytes_per_second * 1000 / limits.body_floor_bytes_per_second);
        return std::min(due, end);
    };
    // A chunked body may grow as large as any.
    auto length = parser.content_length();
    const std::string account = !length || *length >= kCountedForTheAccount
                                    ? account_of(c.service, std::string_view(parser.get()[http::field::authorization]))
                                    : std::string();
    auto armed = floor_due(0);
    c.deadline.arm_at(armed, SHUT_RD);
    while (!c.ec && !parser.is_done()) {
        http::read_some(c.stream, c.buffer, parser, c.ec);
        std::size_t read = parser.get().body().size();
        if (!c.ec && !held.cover(read, account)) return BodyEnd::over_budget;
        // Armed again only when the deadline moves far or is near, not after every read.
        auto due = floor_due(read);
        auto now = steady_clock::now();
        if (due > armed && (due - armed > seconds(1) || armed - now < seconds(1))) {
            armed = due;
            c.deadline.arm_at(armed, SHUT_RD);
        }
    }
    if (c.ec && c.deadline.passed()) return armed < end ? BodyEnd::below_floor : BodyEnd::past_deadline;
    return c.ec ? BodyEnd::failed : BodyEnd::read;
}

BodyEnd take_body(Connection& c, Parser& parser, MemoryBudget::Held& held) {
    // Nothing is read for a request that is refused whatever its body holds.
    if (!base::constant_time_equal(std::string_view(parser.get()["apikey"]), c.service.anon_key))
        return BodyEnd::wrong_key;
    if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
        // curl waits a second for this before it sends a body over 1 KiB.
        http::response<http::empty_body> go_on{http::status::continue_, parser.get().version()};
        http::write(c.stream, go_on, c.ec);
    }
    return read_body(c, parser, held);
}

Next settle_body(Connection& c, BodyEnd end) {
    switch (end) {
        case BodyEnd::read:
        case BodyEnd::failed:
            return Next::go_on;
        case BodyEnd::wrong_key:
            c.reply(error_reply(401, "PGRST301", "Invalid API key"));
            c.deadline.arm(std::chrono::seconds(c.limits.body_seconds), SHUT_RD);
            drain(c.stream, c.limits.drain_bytes, c.ec);
            return Next::close;
        case BodyEnd::over_budget:
            c.reply(busy_reply("request bodies"));
            drain(c.stream, c.limits.drain_bytes, c.ec);
            return Next::close;
        case BodyEnd::past_deadline:
            c.reply(too_slow("body", c.limits.body_seconds));
            return Next::close;
        case BodyEnd::below_floor:
            c.reply(error_reply(408, "PGRST408", "the request's body came slower than " +
                                                     std::to_string(c.limits.body_floor_bytes_per_second) +
                                                     " bytes a second"));
            return Next::close;
    }
    return Next::close;
}

// A head or body that could not be read whole: too large, malformed, or cut off.
Next refuse_unread(Connection& c, HeadEnd head) {
    if (c.ec == http::error::body_limit || c.ec == http::error::header_limit) {
        c.reply(error_reply(413, "PGRST413", "the request is too large"));
        if (head != HeadEnd::body_follows) c.deadline.arm(std::chrono::seconds(c.limits.body_seconds), SHUT_RD);
        drain(c.stream, c.limits.drain_bytes, c.ec);
        return Next::close;
    }
    c.deadline.cancel();
    const bool malformed = c.ec && c.ec.category() == http::make_error_code(http::error::bad_field).category() &&
                           c.ec != http::error::end_of_stream && c.ec != http::error::partial_message;
    if (head == HeadEnd::two_lengths || malformed) {
        // A malformed head or length: say so, then close, as nothing after it can be framed.
        std::string why = head == HeadEnd::two_lengths ? "more than one Content-Length" : c.ec.message();
        c.reply(error_reply(400, "PGRST100", "malformed request: " + why));
        return Next::close;
    }
    return c.ec ? Next::close : Next::go_on;
}

enum class Handling { held, busy, too_large };

// Handling a body takes more than its text, most for many small values: held before it starts.
Handling hold_handling(const Connection& c, MemoryBudget::Held& held, std::size_t body_bytes, const JsonShape& shape) {
    // One nested too deeply is refused unparsed.
    std::size_t handling = body_bytes + (shape.depth > kMaxJsonDepth ? 0 : shape.values * kTreeBytesPerValue);
    if (held.cover(handling)) return Handling::held;
    return handling > c.limits.body_memory_per_address ? Handling::too_large : Handling::busy;
}

// A realtime socket leaves this thread: one thread serves every realtime socket.
Next upgrade(Connection& c, Parser& parser, const Request& request, const std::expected<Query, std::string>& query) {
    std::optional<Response> refused;
    if (request.path != "/realtime/v1/websocket") refused = error_reply(404, "PGRST125", "no such route");
    else if (!query) refused = error_reply(400, "PGRST100", query.error());
    else refused = refuse_live(c.service, request);
    // Counted apart from the connections from here on, as long as it stays open.
    auto socket_slot = refused ? std::nullopt : c.guards.live.take(c.peer);
    if (!refused && !socket_slot) {
        refused = error_reply(503, "PGRST000", "too many realtime sockets are open; try again later");
        refused->retry_after = 30;
    }
    if (refused) {
        c.reply(*refused, parser.get().version());
        return Next::close;
    }
    serve_live(c.service, c.live, std::move(c.stream), parser.release(), std::move(*socket_slot));
    return Next::handed_over;
}

Next answer(Connection& c, const Request& request, const std::expected<Query, std::string>& query, unsigned version,
            bool keep_alive) {
    Response reply;
    try {
        reply = query ? c.service.handle(request) : error_reply(400, "PGRST100", query.error());
    } catch (const std::exception& e) {
        // One bad request must not end the process and every other connection with it.
        std::fprintf(stderr, "orvane-server: %s %s failed: %s\n", request.method.c_str(), request.path.c_str(),
                     e.what());
        reply = error_reply(500, "PGRST000", "the server could not do this");
    }
    // Held while it is written, however slowly the client reads it.
    MemoryBudget::Held held(c.guards.answers, c.peer);
    std::size_t size = reply.body.size();
    if (!held.cover(size, size >= kCountedForTheAccount ? account_of(c.service, request.authorization) : std::string()))
        reply = busy_reply("answers");
    c.reply(std::move(reply), version, keep_alive);
    return c.ec || !keep_alive ? Next::close : Next::go_on;
}

// One request: its head, its body, then an answer or an upgrade.
Next serve_request(Connection& c) {
    if (!await_request(c)) return Next::close;
    Parser parser;
    const HeadEnd head = read_head(c, parser);
    if (head == HeadEnd::past_deadline) {
        c.reply(too_slow("head", c.limits.head_seconds));
        return Next::close;
    }
    // Held until the answer is written.
    MemoryBudget::Held held(c.guards.bodies, c.peer);
    if (head == HeadEnd::body_follows)
        if (const Next next = settle_body(c, take_body(c, parser, held)); next != Next::go_on) return next;
    if (const Next next = refuse_unread(c, head); next != Next::go_on) return next;
    auto& in = parser.get();
    const JsonShape shape = json_shape(in.body());
    switch (hold_handling(c, held, in.body().size(), shape)) {
        case Handling::held:
            break;
        case Handling::busy:
            c.reply(busy_reply("request bodies"), in.version());
            return Next::close;
        case Handling::too_large:
            c.reply(error_reply(413, "PGRST413", "the request is too large"), in.version());
            return Next::close;
    }
    std::expected<Query, std::string> query;
    Request request = to_request(in, c.peer, query);
    request.depth = shape.depth;
    if (beast::websocket::is_upgrade(in)) return upgrade(c, parser, request, query);
    return answer(c, request, query, in.version(), in.keep_alive());
}

void serve_connection(Service& service, LiveContext& live, ssl::context& tls, tcp::socket socket, std::string peer,
                      ConnectionCounts::Slot slot, Guards& guards) {
    const Limits& limits = service.config.limits;
    timeval idle{limits.idle_seconds, 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &idle, sizeof idle);
    beast::error_code ec;
    // Replies go out in several TLS records; waiting for ACKs between them costs 40 ms each.
    socket.set_option(tcp::no_delay(true), ec);
    int fd = socket.native_handle();
    ssl::stream<tcp::socket> stream(std::move(socket), tls);
    // Declared after the stream, so it is cancelled before the socket closes.
    Deadline deadline(guards.deadlines, fd);
    // A client that trickles its handshake still gets only this long in all.
    deadline.arm(std::chrono::seconds(limits.handshake_seconds), SHUT_RDWR);
    stream.handshake(ssl::stream_base::server, ec);
    deadline.cancel();
    if (ec) return;
    Connection c{service, live, guards, limits, stream, deadline, slot, fd, peer, {}, {}};
    Next next = Next::go_on;
    while (next == Next::go_on) next = serve_request(c);
    if (next == Next::close) stream.shutdown(c.ec);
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
    Guards guards(service.config.limits);
    LiveHub hub;
    asio::io_context live_io(1);
    auto keep = asio::make_work_guard(live_io);
    asio::thread_pool live_db(4);
    LiveWork live_work(live_db, service.config.limits.live_work);
    LiveContext live{live_io, live_work, hub};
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
        auto slot = guards.connections.take(peer);
        if (!slot) continue;
        std::thread(serve_connection, std::ref(service), std::ref(live), std::ref(tls), std::move(socket),
                    std::move(peer), std::move(*slot), std::ref(guards))
            .detach();
    }
}

}  // namespace orvane::server
