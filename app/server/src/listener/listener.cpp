#include "listener/listener.hpp"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "orvane/base/asio.hpp"
#include "budgets/admission.hpp"
#include "listener/connection_guard.hpp"
#include "listener/json_depth.hpp"
#include "orvane/base/secret.hpp"
#include "budgets/rate_limiter.hpp"
#include "realtime/realtime.hpp"
#include "logging/server_log.hpp"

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
    out.computer_proof = std::string(in["Orvane-Computer-Proof"]);
    out.kit_proof = std::string(in["Orvane-Kit-Proof"]);
    out.body = std::move(in.body());
    out.peer = rate_key_address(peer);
    return out;
}

http::response<http::string_body> reply_message(unsigned version, bool keep_alive, Response reply) {
    http::response<http::string_body> out{static_cast<http::status>(reply.status), version};
    out.set(http::field::server, "orvane-server");
    if (!reply.body.empty()) out.set(http::field::content_type, "application/json");
    if (reply.retry_after > 0) out.set(http::field::retry_after, std::to_string(reply.retry_after));
    out.keep_alive(keep_alive);
    out.body() = std::move(reply.body);
    out.prepare_payload();
    return out;
}

void write_reply(ssl::stream<tcp::socket>& stream, unsigned version, bool keep_alive, Response reply,
                 beast::error_code& ec) {
    auto out = reply_message(version, keep_alive, std::move(reply));
    http::write(stream, out, ec);
}

// What an answer writes at once: its hold shrinks by as much each time.
constexpr std::size_t kAnswerPiece = 64 * 1024;

// The head, then the body in pieces, each counted as moved (for the answer's hold and for its
// connection's place) and no longer held once it is out.
void write_in_pieces(ssl::stream<tcp::socket>& stream, http::response<http::string_body>& out, Admission::Hold& held,
                     ConnectionCounts::Slot& place, beast::error_code& ec) {
    http::response_serializer<http::string_body> head(out);
    head.split(true);
    const std::string& body = out.body();
    std::size_t sent = 0;
    // Its client may have read the last piece, and come back on another connection, before
    // this thread runs again.
    auto last_piece_next = [&] {
        if (body.size() - sent <= kAnswerPiece) place.finishing();
    };
    last_piece_next();
    http::write_header(stream, head, ec);
    while (!ec && sent < body.size()) {
        last_piece_next();
        const std::size_t piece = std::min(kAnswerPiece, body.size() - sent);
        sent += asio::write(stream, asio::buffer(body.data() + sent, piece), ec);
        held.moved(piece);
        place.moved(piece);
        held.shrink_to(body.size() - sent);
    }
}

// A realtime upgrade with the anonymous key and the protocol version the clients speak.
std::optional<Response> refuse_live(const Service& service, const Request& request) {
    const std::string* key = query_value(request.query, "apikey");
    if (!key || !base::constant_time_equal(*key, service.anon_key)) return error_reply(401, "PGRST301", "Invalid API key");
    const std::string* vsn = query_value(request.query, "vsn");
    if (!vsn || *vsn != "1.0.0") return error_reply(400, "PGRST100", "vsn must be 1.0.0");
    return std::nullopt;
}

// A reserve is at most a quarter of its budget, so that a budget set small still serves large holders.
std::size_t reserve_of(std::size_t reserved, std::size_t total) { return std::min(reserved, total / 4); }

AdmissionRule body_rule(const Limits& l) {
    return {.total = l.body_memory_bytes,
            .per_address = l.body_memory_per_address,
            .per_group = l.body_memory_per_group,
            .per_account = l.body_memory_per_account,
            .anonymous_per_address = l.body_memory_anonymous_per_address,
            .anonymous_per_group = l.body_memory_anonymous_per_group,
            .reserve = reserve_of(l.body_memory_reserved, l.body_memory_bytes),
            .small_address = l.body_memory_small,
            .small_group = l.body_memory_small,
            .floor_bytes_per_second = l.body_floor_bytes_per_second,
            .window = std::chrono::seconds(l.body_floor_after_seconds),
            .finish = std::chrono::seconds(l.body_seconds)};
}

AdmissionRule answer_rule(const Limits& l) {
    return {.total = l.answer_memory_bytes,
            .per_address = l.answer_memory_per_address,
            .per_group = l.answer_memory_per_group,
            .per_account = l.answer_memory_per_account,
            .reserve = reserve_of(l.answer_memory_reserved, l.answer_memory_bytes),
            .small_address = l.answer_memory_small,
            .small_group = l.answer_memory_small,
            .first_may_pass = true,
            .floor_bytes_per_second = l.answer_floor_bytes_per_second,
            .window = std::chrono::seconds(l.answer_floor_seconds),
            .finish = std::chrono::seconds(l.answer_finish_seconds)};
}

// A newcomer's place is kept for it as long as a kept-alive connection may wait for its next request.
CountCaps places(const Limits& limits) {
    CountCaps caps = limits.connections;
    caps.taken_kept_seconds = limits.idle_seconds;
    return caps;
}

struct Guards {
    explicit Guards(const Limits& limits)
        : connections(places(limits)), live(limits.live_sockets), bodies(body_rule(limits)),
          answers(answer_rule(limits)) {}
    ConnectionCounts connections;
    ConnectionCounts live;
    Deadlines deadlines;
    Admission bodies;
    Admission answers;
};

// What a parsed body holds beside its text, for each value in it: a tree node, and its share of
// the array or object around it.
constexpr std::size_t kTreeBytesPerValue = 64;
// Bodies and answers from this size on are counted for their account too; smaller ones are not
// worth the account's share.
constexpr std::size_t kCountedForTheAccount = 256 * 1024;

Response busy_reply(std::string_view what) {
    Response reply = error_reply(503, "PGRST000", "the server holds too many " + std::string(what) + "; try again shortly");
    reply.retry_after = 1;
    return reply;
}

// The account a user's token names, for its shares of the budgets; none for the anonymous key.
// A token that ran out within its own lifetime still names its account here, so that its request
// is answered 401 (and the client renews) rather than held to the anonymous shares.
std::string account_of(const Service& service, std::string_view bearer) {
    if (!bearer.starts_with("Bearer ")) return {};
    auto claims = service.signer.verify(bearer.substr(7), unix_now() - service.config.access_token_seconds);
    if (!claims || claims->value("role", "") != "authenticated") return {};
    auto sub = claims->find("sub");
    return sub != claims->end() && sub->is_string() ? sub->get<std::string>() : std::string();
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
    c.buffer.commit(c.stream.read_some(c.buffer.prepare(kReadAhead), c.ec));
    c.deadline.cancel();
    return !c.ec;
}

enum class HeadEnd { whole_request, body_follows, two_lengths, failed, past_deadline };

// Reads until the parser holds a whole head. The parser takes a head line by line as it comes,
// and its own limit bounds only what one call is given: the bytes of the whole head are counted
// here.
void read_whole_head(Connection& c, Parser& parser) {
    const std::size_t limit = c.limits.head_limit_bytes;
    bool got_some = c.buffer.size() != 0;
    std::size_t taken = 0;
    for (;;) {
        if (c.buffer.size() != 0) {
            const std::size_t used = parser.put(c.buffer.data(), c.ec);
            c.buffer.consume(used);
            taken += used;
            if (taken > limit) {
                c.ec = http::error::header_limit;
                return;
            }
            if (!c.ec && parser.is_header_done()) return;
            if (c.ec != http::error::need_more) return;
            c.ec = {};
            // What is waiting is all head so far: past the limit, it can only be a larger one.
            if (taken + c.buffer.size() > limit) {
                c.ec = http::error::header_limit;
                return;
            }
        }
        c.buffer.commit(c.stream.read_some(c.buffer.prepare(kReadAhead), c.ec));
        if (c.ec == asio::error::eof || c.ec == ssl::error::stream_truncated) {
            c.ec = got_some ? http::error::partial_message : http::error::end_of_stream;
            return;
        }
        if (c.ec) return;
        got_some = true;
    }
}

HeadEnd read_head(Connection& c, Parser& parser) {
    parser.body_limit(c.limits.body_limit_bytes);
    parser.header_limit(static_cast<std::uint32_t>(c.limits.head_limit_bytes));
    // Shut for reading only, so the client is still told why.
    c.deadline.arm(std::chrono::seconds(c.limits.head_seconds), SHUT_RD);
    read_whole_head(c, parser);
    if (c.ec && c.deadline.passed()) return HeadEnd::past_deadline;
    c.deadline.cancel();
    if (c.ec) return HeadEnd::failed;
    // Two lengths leave the body's end to whoever reads it; a proxy in front may read the other.
    if (parser.get().count(http::field::content_length) > 1) return HeadEnd::two_lengths;
    return parser.is_done() ? HeadEnd::whole_request : HeadEnd::body_follows;
}

// How reading a body ended; on `failed` the checks after it name the fault.
enum class BodyEnd { read, failed, wrong_key, over_budget, too_large, past_deadline, below_floor };

// Whose body it is: a user's (named by a token of ours) or no one's, and the account it is
// counted for, if any.
struct BodyCaller {
    bool user = false;
    std::string account;
};

// What one caller may hold of the body budget: a user's share, or the anonymous one.
std::size_t body_share(const Limits& limits, const BodyCaller& caller) {
    return caller.user ? limits.body_memory_per_address : limits.body_memory_anonymous_per_address;
}

// The body holds its share of the budget by the bytes read so far, whatever length it
// announced, and must bring the floor's worth in every window: what it sent fast before does not
// let it stall after. While it comes too slowly it is idle, and a small newcomer may end it.
BodyEnd read_body(Connection& c, Parser& parser, Admission::Hold& held, const BodyCaller& caller) {
    using namespace std::chrono;
    const Limits& limits = c.limits;
    const auto end = steady_clock::now() + seconds(limits.body_seconds);
    auto armed = std::min(held.due(), end);
    c.deadline.arm_at(armed, SHUT_RD);
    held.endable(c.fd);
    // The place too is idle while the body moves less than the places' floor.
    auto moving = c.slot.moving(c.fd);
    std::size_t read = 0;
    while (!c.ec && !parser.is_done()) {
        http::read_some(c.stream, c.buffer, parser, c.ec);
        const std::size_t now_read = parser.get().body().size();
        held.moved(now_read - read);
        c.slot.moved(now_read - read);
        read = now_read;
        if (!c.ec && !held.cover(read, caller.account)) {
            held.endable(-1);
            return read > body_share(limits, caller) ? BodyEnd::too_large : BodyEnd::over_budget;
        }
        // Armed again only when the window moved on.
        if (auto due = std::min(held.due(), end); due != armed) {
            armed = due;
            c.deadline.move_to(armed, SHUT_RD);
        }
    }
    // Once read it is being handled, not idle.
    held.endable(-1);
    if (c.ec && c.deadline.passed()) return armed < end ? BodyEnd::below_floor : BodyEnd::past_deadline;
    return c.ec ? BodyEnd::failed : BodyEnd::read;
}

BodyEnd take_body(Connection& c, Parser& parser, Admission::Hold& held, const BodyCaller& caller) {
    // Nothing is read for a request that is refused whatever its body holds.
    if (!base::constant_time_equal(std::string_view(parser.get()["apikey"]), c.service.anon_key))
        return BodyEnd::wrong_key;
    // Larger than its caller's share, it could never be held.
    if (auto length = parser.content_length(); length && *length > body_share(c.limits, caller))
        return BodyEnd::too_large;
    if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
        // curl waits a second for this before it sends a body over 1 KiB.
        http::response<http::empty_body> go_on{http::status::continue_, parser.get().version()};
        http::write(c.stream, go_on, c.ec);
    }
    return read_body(c, parser, held, caller);
}

// The reply, then what the client still sends read away so that it sees the
// reply; `bounded`: within the body's deadline, where none holds the read yet.
Next reply_then_drain(Connection& c, Response r, bool bounded) {
    c.reply(std::move(r));
    if (bounded) c.deadline.arm(std::chrono::seconds(c.limits.body_seconds), SHUT_RD);
    // What is read away serves nothing.
    auto waiting = c.slot.waiting(c.fd);
    drain(c.stream, c.limits.drain_bytes, c.ec);
    return Next::close;
}

Next settle_body(Connection& c, BodyEnd end) {
    switch (end) {
        case BodyEnd::read:
        case BodyEnd::failed:
            return Next::go_on;
        case BodyEnd::wrong_key:
            return reply_then_drain(c, error_reply(401, "PGRST301", "Invalid API key"), true);
        case BodyEnd::over_budget:
            return reply_then_drain(c, busy_reply("request bodies"), false);
        case BodyEnd::too_large:
            return reply_then_drain(c, error_reply(413, "PGRST413", "the request is too large"), true);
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
    if (c.ec == http::error::body_limit || c.ec == http::error::header_limit)
        return reply_then_drain(c, error_reply(413, "PGRST413", "the request is too large"), head != HeadEnd::body_follows);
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
Handling hold_handling(const Connection& c, Admission::Hold& held, const BodyCaller& caller, std::size_t body_bytes,
                       const JsonShape& shape) {
    // One nested too deeply is refused unparsed.
    std::size_t handling = body_bytes + (shape.depth > kMaxJsonDepth ? 0 : shape.values * kTreeBytesPerValue);
    if (held.cover(handling, caller.account)) return Handling::held;
    return handling > body_share(c.limits, caller) ? Handling::too_large : Handling::busy;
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

Next answer(Connection& c, Request& request, Admission::Hold& body, const std::expected<Query, std::string>& query,
            unsigned version, bool keep_alive) {
    Response reply;
    try {
        reply = query ? c.service.handle(request) : error_reply(400, "PGRST100", query.error());
    } catch (const std::exception& e) {
        // One bad request must not end the process and every other connection with it.
        log_line(LogLevel::error, request.method + " " + request.path + " failed: " + e.what());
        reply = error_reply(500, "PGRST000", "the server could not do this");
    }
    // The body is handled: it holds nothing more.
    std::string().swap(request.body);
    body.shrink_to(0);
    // Held by what is not yet written; while it is read more slowly than the floor, a small
    // newcomer finding no room may end it.
    Admission::Hold held(c.guards.answers, c.peer);
    std::size_t size = reply.body.size();
    if (!held.cover(size, size >= kCountedForTheAccount ? account_of(c.service, request.authorization) : std::string())) {
        c.reply(busy_reply("answers"), version, keep_alive);
        return c.ec || !keep_alive ? Next::close : Next::go_on;
    }
    auto out = reply_message(version, keep_alive, std::move(reply));
    held.endable(c.fd);
    {
        auto moving = c.slot.moving(c.fd);
        write_in_pieces(c.stream, out, held, c.slot, c.ec);
    }
    held.endable(-1);
    return c.ec || !keep_alive ? Next::close : Next::go_on;
}

// One request: its head, its body, then an answer or an upgrade.
Next serve_request(Connection& c) {
    Parser parser;
    HeadEnd head = HeadEnd::failed;
    {
        // Until the head is whole, nothing is served: the place is idle.
        auto waiting = c.slot.waiting(c.fd);
        if (!await_request(c)) return Next::close;
        head = read_head(c, parser);
    }
    if (head == HeadEnd::past_deadline) {
        c.reply(too_slow("head", c.limits.head_seconds));
        return Next::close;
    }
    // Held until the body is handled.
    Admission::Hold held(c.guards.bodies, c.peer);
    // A body without a user's token takes only the anonymous shares. Bodies of their account's
    // size are counted for the account too; a chunked one may grow as large as any.
    BodyCaller caller;
    if (head == HeadEnd::body_follows || parser.get().body().size() > 0) {
        std::string user = account_of(c.service, std::string_view(parser.get()[http::field::authorization]));
        caller.user = !user.empty();
        if (caller.user) held.of_a_user();
        const auto length = parser.content_length();
        if (!length || *length >= kCountedForTheAccount) caller.account = std::move(user);
    }
    if (head == HeadEnd::body_follows)
        if (const Next next = settle_body(c, take_body(c, parser, held, caller)); next != Next::go_on) return next;
    if (const Next next = refuse_unread(c, head); next != Next::go_on) return next;
    auto& in = parser.get();
    const JsonShape shape = json_shape(in.body());
    switch (hold_handling(c, held, caller, in.body().size(), shape)) {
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
    return answer(c, request, held, query, in.version(), in.keep_alive());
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
    // A client that trickles its handshake still gets only this long in all, and serves nothing
    // meanwhile, as a head begun and not finished.
    deadline.arm(std::chrono::seconds(limits.handshake_seconds), SHUT_RDWR);
    {
        auto waiting = slot.waiting(fd);
        stream.handshake(ssl::stream_base::server, ec);
    }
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
    log_line(LogLevel::info, "listening on https://" + service.config.listen_host + ":" + std::to_string(port));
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
