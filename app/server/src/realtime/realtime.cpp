#include "realtime/realtime.hpp"

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <set>
#include <thread>

#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/rand.h>

#include "listener/json_depth.hpp"
#include "realtime/live_frames.hpp"
#include "orvane/base/hex.hpp"
#include "orvane/base/secret.hpp"
#include "logging/server_log.hpp"

namespace orvane::server {
namespace {

namespace asio = base::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using nlohmann::json;
using SslStream = asio::ssl::stream<asio::ip::tcp::socket>;

constexpr const char* kChannel = "orvane_live";
// Frames a socket may send behind one join before its reply.
constexpr std::size_t kHeldBehindJoin = 16;

template <class T>
using Work = std::function<std::expected<T, DbError>(PgConnection&)>;

std::string wire_topic(const std::string& topic) { return topic == "phoenix" ? topic : "realtime:" + topic; }

std::string frame(const std::string& topic, std::string_view event, const json& payload, const json& ref) {
    return json{{"topic", wire_topic(topic)}, {"event", event}, {"payload", payload}, {"ref", ref}}.dump();
}

struct Joined {
    std::int64_t expires = 0;  // the join token's expiry, in Unix seconds
    std::string user_id;
    std::string session;  // the sign-in the join token came from
    bool stream = false;
    bool self = false;
    Scope scope() const { return {user_id, session}; }
};

// A refusal of the request scope itself: the sign-in ended, or its computer was removed.
bool scope_refused(const DbError& error) { return error.sqlstate == "42501" || error.sqlstate == "28000"; }

}  // namespace

class LiveSession : public std::enable_shared_from_this<LiveSession> {
public:
    LiveSession(Service& service, LiveContext& live, SslStream stream, ConnectionCounts::Slot slot)
        : service_(service), limits_(service.config.limits), hub_(live.hub), work_(live.work), ws_(std::move(stream)),
          tick_(ws_.get_executor()), id_(live.hub.next_session()), slot_(std::move(slot)) {}

    void run(beast::http::request<beast::http::string_body> request) {
        ws_.read_message_max(limits_.live_frame_bytes);
        ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& r) { r.set(beast::http::field::server, "orvane-server"); }));
        ws_.async_accept(request, [self = shared_from_this()](beast::error_code ec) {
            if (ec) return;
            self->read();
            self->schedule_tick();
        });
    }

    // From any thread: the frame goes out on this connection's own thread.
    void push(std::string text) {
        asio::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            self->guarded([&] { self->send(std::move(text)); });
        });
    }

    void recheck(const std::string& topic) {
        asio::post(ws_.get_executor(), [self = shared_from_this(), topic] { self->guarded([&] { self->check_topic(topic); }); });
    }

    // The sign-in ended (signed out, or its computer removed): every topic it joined closes now.
    void end_session(const std::string& session, const std::string& why) {
        asio::post(ws_.get_executor(), [self = shared_from_this(), session, why] {
            self->guarded([&] {
                std::vector<std::string> ended;
                for (const auto& [topic, joined] : self->joined_)
                    if (joined.session == session) ended.push_back(topic);
                for (const auto& topic : ended) self->close_topic(topic, why);
            });
        });
    }

private:
    // Runs `work` on the database pool in the account's turn, then `done` with its result back
    // on the socket's thread; false, running nothing, when the account holds its share already.
    template <class Work, class Done>
    bool off_thread(const std::string& account, Work work, Done done) {
        return work_.submit(account, [self = shared_from_this(), work = std::move(work), done = std::move(done)]() mutable {
            std::optional<decltype(work(*self))> result;
            std::string fault;
            try {
                result.emplace(work(*self));
            } catch (const std::exception& e) {
                fault = e.what();
            }
            asio::post(self->ws_.get_executor(), [self, done = std::move(done), result = std::move(result),
                                                  fault = std::move(fault)]() mutable {
                self->guarded([&] {
                    if (!result) throw std::runtime_error(fault);
                    done(*self, std::move(*result));
                });
            });
        });
    }

    // The edge of what runs for one socket: a fault there closes this socket with an
    // error, never the process that every other socket and request shares.
    template <class F>
    void guarded(F&& run) {
        try {
            run();
        } catch (const std::exception& e) {
            log_line(LogLevel::error, std::string("a realtime socket was closed after a fault: ") + e.what());
            if (!closed_) end("the server could not handle this socket", websocket::close_code::internal_error);
        }
    }

    // Whether the topic's sign-in still holds, and a stream topic's membership.
    void check_topic(const std::string& topic) {
        auto found = joined_.find(topic);
        if (closed_ || found == joined_.end()) return;
        Joined joined = found->second;
        // Refused while the account holds its share of the work: the next check comes soon.
        off_thread(joined.user_id, [joined, topic](LiveSession& s) { return s.may_hold(joined, topic); },
                   [topic, joined](LiveSession& s, std::expected<bool, DbError> allowed) {
                       auto still = s.joined_.find(topic);
                       if (s.closed_ || still == s.joined_.end() || still->second.session != joined.session) return;
                       if (!allowed && scope_refused(allowed.error())) s.close_topic(topic, allowed.error().message);
                       else if (allowed && !*allowed)
                           s.close_topic(topic, "Unauthorized: no longer a member of this stream");
                   });
    }

    void read() {
        ws_.async_read(in_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->finish();
            std::string text = beast::buffers_to_string(self->in_.data());
            self->in_.consume(self->in_.size());
            self->in_.shrink_to_fit();  // idle sockets keep no read buffer
            if (self->ws_.got_text()) self->guarded([&] { self->handle(text); });
            if (!self->closed_) self->read();
        });
    }

    void finish() {
        closed_ = true;
        tick_.cancel();
        for (const auto& [topic, _] : joined_) hub_.unsubscribe(topic, id_);
        joined_.clear();
        joining_.clear();
    }

    void send(std::string text) {
        if (closed_) return;
        // A reader that stopped reading would hold whatever is sent to it.
        if (out_bytes_ + text.size() > limits_.live_queue_bytes) return drop();
        out_bytes_ += text.size();
        out_.push_back(std::move(text));
        if (out_.size() == 1) write();
    }

    void write() {
        ws_.text(true);
        ws_.async_write(asio::buffer(out_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
            self->out_bytes_ -= self->out_.front().size();
            self->out_.pop_front();
            if (ec) {
                self->out_.clear();
                self->out_bytes_ = 0;
                return;
            }
            if (!self->out_.empty()) self->write();
        });
    }

    // Ends the socket at once: the pending read and write fail, and the session goes with them.
    void drop() {
        finish();
        beast::error_code ec;
        beast::get_lowest_layer(ws_).close(ec);
    }

    // Ends the socket with a close frame that says why, when nothing is waiting to go out.
    void end(std::string why, websocket::close_code code = websocket::close_code::policy_error) {
        if (!out_.empty()) return drop();
        finish();
        ws_.async_close(websocket::close_reason(code, why),
                        [self = shared_from_this()](beast::error_code) {});
    }

    void reply(const std::string& topic, const json& ref, bool ok, const json& response) {
        send(frame(topic, "phx_reply", {{"status", ok ? "ok" : "error"}, {"response", response}}, ref));
    }

    void handle(const std::string& text) {
        if (nests_deeper_than(text, kMaxJsonDepth)) return;
        auto frame = read_client_frame(text);
        if (!frame) return;
        const std::string& topic = frame->topic;
        if (topic == "phoenix") {
            if (frame->event == "heartbeat") reply(topic, frame->ref, true, json::object());
            return;
        }
        if (frame->event == "phx_join") return join(topic, frame->payload, frame->ref);
        // A client may send on a topic right behind its join, as the socket keeps order:
        // what comes while the join is checked waits for its answer.
        if (auto waiting = joining_.find(topic); waiting != joining_.end()) {
            if (waiting->second.size() >= kHeldBehindJoin)
                return reply(topic, frame->ref, false, {{"reason", "too many messages behind a join; wait for its reply"}});
            waiting->second.push_back(text);
            return;
        }
        auto found = joined_.find(topic);
        if (found == joined_.end()) {
            if (frame->event == "phx_leave" || frame->event == "broadcast")
                reply(topic, frame->ref, false, {{"reason", "unmatched topic"}});
            return;
        }
        if (frame->event == "phx_leave") {
            hub_.unsubscribe(topic, id_);
            joined_.erase(found);
            reply(topic, frame->ref, true, json::object());
            return;
        }
        if (frame->event == "broadcast") broadcast(topic, found->second, frame->payload, frame->ref);
    }

    void join(const std::string& topic, const json& payload, const json& ref) {
        // No client needs this many: the socket goes before its joins cost anything more.
        auto now = std::chrono::steady_clock::now();
        if (now - joins_since_ >= std::chrono::minutes(1)) {
            joins_since_ = now;
            joins_counted_ = 0;
        }
        if (++joins_counted_ > limits_.live_socket_joins_per_minute) return end("too many joins on this socket");
        auto ask = read_join(payload);
        if (!ask) return reply(topic, ref, false, {{"reason", ask.error()}});
        auto caller = verify_user_token(service_.signer, ask->access_token);
        base::secure_wipe(ask->access_token);
        if (!caller)
            return reply(topic, ref, false, {{"reason", caller.error() == "expired" ? "the access token has expired" : "invalid access token"}});
        Joined joined{caller->expires_at, caller->user_id, caller->session, false, ask->self};
        if (topic.starts_with("orvane-user:")) {
            if (topic.substr(12) != joined.user_id) return admit(topic, ref, joined, false);
        } else if (topic.starts_with("orvane-stream:")) {
            joined.stream = true;
        } else {
            return admit(topic, ref, joined, false);
        }
        if (!hub_.allow_in_minute("join", joined.user_id, limits_.live_joins_per_minute))
            return reply(topic, ref, false, {{"reason", "too many joins from this account; wait a minute"}});
        if (joins_in_flight_ >= limits_.live_joins_in_flight)
            return reply(topic, ref, false, {{"reason", "too many joins waiting on this socket; wait for their replies"}});
        // The sign-in is checked as every request's is, so a removed computer joins nothing.
        bool queued = off_thread(joined.user_id, [joined, topic](LiveSession& s) { return s.may_hold(joined, topic); },
                   [topic, ref, joined](LiveSession& s, std::expected<bool, DbError> allowed) {
                       --s.joins_in_flight_;
                       std::vector<std::string> held;
                       if (auto waiting = s.joining_.find(topic); waiting != s.joining_.end()) {
                           held = std::move(waiting->second);
                           s.joining_.erase(waiting);
                       }
                       if (s.closed_) return;
                       if (!allowed && scope_refused(allowed.error()))
                           s.reply(topic, ref, false, {{"reason", allowed.error().message}});
                       else if (!allowed)
                           s.reply(topic, ref, false, {{"reason", "the server could not check this topic"}});
                       else
                           s.admit(topic, ref, joined, *allowed);
                       for (const std::string& text : held)
                           if (!s.closed_) s.handle(text);
                   });
        if (!queued) return reply(topic, ref, false, {{"reason", "the server is busy; join again in a moment"}});
        ++joins_in_flight_;
        joining_.try_emplace(topic);
    }

    void admit(const std::string& topic, const json& ref, const Joined& joined, bool allowed) {
        if (!allowed) return reply(topic, ref, false, {{"reason", "Unauthorized: you may not join this topic"}});
        joined_[topic] = joined;
        hub_.subscribe(topic, id_, weak_from_this());
        reply(topic, ref, true, {{"postgres_changes", json::array()}});
    }

    // Runs in the joined sign-in's scope, whose check refuses an ended one.
    std::expected<bool, DbError> may_hold(const Joined& joined, const std::string& topic) {
        return service_.pool.in_request<bool>(joined.scope(), Work<bool>([&](PgConnection& c) -> std::expected<bool, DbError> {
            if (!joined.stream) return true;
            return map_rows(c.exec("SELECT orvane_is_member($1)", {topic.substr(14)}),
                            [](const PgResult& r) { return r.text(0, 0) == "t"; });
        }));
    }

    void broadcast(const std::string& topic, const Joined& joined, const json& payload, const json& ref) {
        auto ask = read_broadcast(payload);
        if (!ask) return;
        if (!hub_.allow_in_minute("broadcast", joined.user_id, limits_.live_broadcasts_per_minute))
            return reply(topic, ref, false, {{"reason", "too many broadcasts from this account; wait a minute"}});
        // Who is active is the joined account, whatever the sender wrote.
        if (ask->event == "activity" && joined.stream) ask->inner["user"] = joined.user_id;
        std::string out = frame(topic, "broadcast", {{"type", "broadcast"}, {"event", ask->event}, {"payload", ask->inner}}, json());
        if (out.size() > limits_.live_broadcast_bytes) return;
        // Without `self` the sender is left out; with it, the sender gets its own broadcast too.
        std::string note = json{{"t", topic}, {"o", joined.self ? std::string() : hub_.origin_of(id_)}, {"f", out}}.dump();
        bool queued = work_.submit(joined.user_id, [&service = service_, note = std::move(note)] {
            auto sent = service.pool.in_request<bool>({}, Work<bool>([&](PgConnection& c) {
                return map_rows(c.exec("SELECT pg_notify($1, $2)", {std::string(kChannel), note}),
                                [](const PgResult&) { return true; });
            }));
            if (!sent) log_line(LogLevel::warning, "a broadcast was not passed on: " + sent.error().message);
        });
        if (!queued) reply(topic, ref, false, {{"reason", "the server is busy; broadcast again in a moment"}});
    }

    void close_topic(const std::string& topic, const std::string& why) {
        hub_.unsubscribe(topic, id_);
        joined_.erase(topic);
        send(frame(topic, "system", {{"status", "error"}, {"message", why}, {"extension", "system"},
                                     {"channel", topic}}, json()));
        send(frame(topic, "phx_close", json::object(), json()));
    }

    void schedule_tick() {
        tick_.expires_after(std::chrono::seconds(1));
        tick_.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (ec || self->closed_) return;
            self->guarded([&] { self->on_tick(); });
            if (!self->closed_) self->schedule_tick();
        });
    }

    // A topic lasts as long as the token that joined it, and a stream topic as long as the
    // membership: changes are told at once; the slow check covers an access_until that passes.
    void on_tick() {
        // Only a socket that holds a topic joined under a user's token stays open.
        auto steady = std::chrono::steady_clock::now();
        if (!joined_.empty()) bare_since_ = steady;
        else if (steady - bare_since_ >= std::chrono::seconds(limits_.live_join_seconds))
            return end("no topic joined with a signed-in token");
        auto now = unix_now();
        bool recheck = ++ticks_ % static_cast<std::uint64_t>(limits_.live_recheck_seconds) == 0;
        std::vector<std::pair<std::string, std::string>> ended;
        std::vector<std::string> held;
        for (const auto& [topic, joined] : joined_) {
            if (joined.expires <= now) ended.emplace_back(topic, "the access token has expired");
            else if (recheck) held.push_back(topic);
        }
        for (const auto& [topic, why] : ended) close_topic(topic, why);
        for (const auto& topic : held) check_topic(topic);
    }

    Service& service_;
    const Limits& limits_;
    LiveHub& hub_;
    LiveWork& work_;
    websocket::stream<SslStream> ws_;
    asio::steady_timer tick_;
    std::uint64_t id_;
    ConnectionCounts::Slot slot_;
    std::chrono::steady_clock::time_point bare_since_ = std::chrono::steady_clock::now();
    beast::flat_buffer in_;
    std::deque<std::string> out_;
    std::size_t out_bytes_ = 0;
    std::map<std::string, Joined> joined_;
    std::uint64_t ticks_ = 0;
    int joins_in_flight_ = 0;
    // Per topic whose join is being checked, the frames that came behind it.
    std::map<std::string, std::vector<std::string>> joining_;
    int joins_counted_ = 0;  // in the minute since joins_since_
    std::chrono::steady_clock::time_point joins_since_ = std::chrono::steady_clock::now();
    bool closed_ = false;
};

LiveHub::LiveHub() {
    unsigned char bytes[8];
    RAND_bytes(bytes, sizeof bytes);
    process_ = base::lower_hex(bytes);
}

void LiveHub::subscribe(const std::string& topic, std::uint64_t session, std::weak_ptr<LiveSession> socket) {
    std::lock_guard lock(mutex_);
    topics_[topic][session] = std::move(socket);
}

void LiveHub::unsubscribe(const std::string& topic, std::uint64_t session) {
    std::lock_guard lock(mutex_);
    auto found = topics_.find(topic);
    if (found == topics_.end()) return;
    found->second.erase(session);
    if (found->second.empty()) topics_.erase(found);
}

bool LiveHub::allow_in_minute(const char* kind, const std::string& user_id, int per_minute) {
    auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(counted_mutex_);
    // Windows that passed go, so the map holds only the accounts of the last minute.
    if (now - swept_ >= std::chrono::minutes(1)) {
        std::erase_if(counted_, [&](const auto& entry) { return now - entry.second.first >= std::chrono::minutes(1); });
        swept_ = now;
    }
    auto& [since, count] = counted_[{kind, user_id}];
    if (count == 0 || now - since >= std::chrono::minutes(1)) {
        since = now;
        count = 0;
    }
    return ++count <= per_minute;
}

void LiveHub::deliver(const std::string& topic, const std::string& text, const std::string& origin) {
    // Posting under the lock: once a socket has unsubscribed, nothing more reaches its thread.
    std::lock_guard lock(mutex_);
    auto found = topics_.find(topic);
    if (found == topics_.end()) return;
    for (const auto& [session, socket] : found->second) {
        if (origin_of(session) == origin) continue;
        if (auto live = socket.lock()) live->push(text);
    }
}

void LiveHub::end_session(const std::string& session, const std::string& why) {
    std::lock_guard lock(mutex_);
    for (const auto& [topic, sockets] : topics_)
        for (const auto& [id, socket] : sockets)
            if (auto live = socket.lock()) live->end_session(session, why);
}

void LiveHub::recheck(const std::string& topic) {
    std::lock_guard lock(mutex_);
    auto found = topics_.find(topic);
    if (found == topics_.end()) return;
    for (const auto& [session, socket] : found->second)
        if (auto live = socket.lock()) live->recheck(topic);
}

void start_live_fanout(Service& service, LiveHub& hub) {
    std::thread([&service, &hub] {
        while (true) {
            PGconn* conn = PQconnectdb(service.pool.conninfo().c_str());
            log_notices_of(conn);
            if (PQstatus(conn) == CONNECTION_OK) {
                PGresult* listening = PQexec(conn, (std::string("LISTEN ") + kChannel).c_str());
                bool ok = PQresultStatus(listening) == PGRES_COMMAND_OK;
                PQclear(listening);
                while (ok) {
                    pollfd fd{PQsocket(conn), POLLIN, 0};
                    if (::poll(&fd, 1, 10000) < 0 || PQconsumeInput(conn) == 0) break;
                    while (PGnotify* note = PQnotifies(conn)) {
                        json body = json::parse(note->extra, nullptr, false);
                        PQfreemem(note);
                        // Our own notices, read as carefully as a client's frames.
                        auto text = [&body](const char* name) -> const std::string* {
                            auto found = body.is_object() ? body.find(name) : body.end();
                            return found != body.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
                        };
                        const std::string* origin = text("o");
                        // A removal names no reason; every other end of a sign-in does.
                        if (const std::string* session = text("s"))
                            hub.end_session(*session, text("r") ? *text("r") : "this computer was removed from the account");
                        else if (const std::string* stream = text("m")) hub.recheck("orvane-stream:" + *stream);
                        else if (text("t") && text("f")) hub.deliver(*text("t"), *text("f"), origin ? *origin : std::string());
                    }
                }
            }
            // The database went away; broadcasts sent meanwhile are lost, and clients pull anyway.
            PQfinish(conn);
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }).detach();
}

void serve_live(Service& service, LiveContext& live, SslStream stream,
                beast::http::request<beast::http::string_body> request, ConnectionCounts::Slot slot) {
    std::make_shared<LiveSession>(service, live, std::move(stream), std::move(slot))->run(std::move(request));
}

}  // namespace orvane::server
