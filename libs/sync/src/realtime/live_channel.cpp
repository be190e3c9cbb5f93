/*
 * Keeps one WebSocket to the realtime server open while sync is active, passing incoming frames to
 * LiveDispatch and sending queued messages out. start() launches one thread that runs the
 * io_context; run() loops there, fetching credentials, calling attempt() to connect and serve() to
 * work the socket until it ends, then waiting after an error. post(), wakeup() and
 * topics_changed() may come from other threads, so they do no work themselves but post a handler
 * to that context. Queue, flags and timer pointers are thus touched by one thread and need no
 * lock.
 */
#include "orvane/sync/realtime/live_channel.hpp"

#include <openssl/ssl.h>

#include <deque>

#include "orvane/base/asio.hpp"
#include "orvane/base/threads.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace orvane::sync::live {

namespace asio = base::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Socket = websocket::stream<asio::ssl::stream<tcp::socket>>;
using Error = std::optional<std::string>;  // none: an orderly end
using asio::awaitable;
using asio::use_awaitable;

// Messages wait for the socket at most this many deep.
constexpr std::size_t kQueuedAtMost = 256;

// The user's own topic is in the result even with no shares; a stream whose status is not live
// gets no entry, and repeated stream ids collapse in the set.
std::set<std::string> live_topic_set(const std::string& user_id,
                                     const std::vector<std::pair<std::string, db::ShareStatus>>& share_states) {
    std::set<std::string> topics{std::string(kUserTopicPrefix) + user_id};
    for (const auto& [stream_id, status] : share_states) {
        if (db::live(status)) topics.insert(std::string(kStreamTopicPrefix) + stream_id);
    }
    return topics;
}

struct LiveChannel::Impl {
    LiveSettings settings;
    LiveHost& host;
    LiveTimings t;
    base::Logger log;
    asio::io_context io;
    LiveDispatch dispatch;
    std::atomic<bool> live_connected{false};
    std::atomic<bool> started{false};
    // Posts are queued only while the task runs; afterwards they are dropped
    // at once instead of piling up on a context nobody runs.
    std::atomic<bool> running{false};

    // Touched on the channel's thread only.
    std::deque<LiveMessage> queue;
    bool wake_pending = false;
    // Outlives a connection: set while the socket is down, it makes the next one compare its
    // topics again on its first pass.
    bool topics_pending = false;
    bool check_pending = false;  // wakeup() while connected
    // Both timers are locals of a suspended coroutine. The pointer is set just before the wait and
    // cleared right after it, so it is null whenever there is no wait to cancel.
    asio::steady_timer* idle_timer = nullptr;  // what wakeup() cuts short
    asio::steady_timer* busy_timer = nullptr;  // what a connection waits on

    base::Threads threads;  // last: joined before anything above goes

    Impl(LiveSettings s, LiveHost& h, RealtimeSink& sink, base::Logger l, LiveTimings timings)
        : settings(std::move(s)), host(h), t(timings), log(std::move(l)),
          dispatch(sink, log, [] { return MonoClock::now(); },
                   [this](MonoClock::duration after, std::function<void()> run) {
                       // The handler owns the timer through the shared_ptr; a plain local would be
                       // destroyed on return and cancel its wait.
                       auto timer = std::make_shared<asio::steady_timer>(io, after);
                       timer->async_wait([timer, run = std::move(run)](boost::system::error_code ec) {
                           if (!ec) run();
                       });
                   }) {}

    ~Impl() {
        // Makes io.run() return without waiting for pending handlers, so the join that follows can
        // end.
        io.stop();
        threads.stop_and_join();
    }

    void poke_busy() {
        if (busy_timer) busy_timer->cancel();
    }

    // Unlike idle(), not shortened by wakeup(): the timer is registered nowhere, so a backoff runs
    // its full length.
    awaitable<void> sleep(std::chrono::milliseconds d) {
        asio::steady_timer timer(io, d);
        boost::system::error_code ec;
        co_await timer.async_wait(asio::redirect_error(use_awaitable, ec));
    }

    // Until wakeup() or the idle wait has passed.
    awaitable<void> idle() {
        if (std::exchange(wake_pending, false)) co_return;
        asio::steady_timer timer(io, t.idle_wait);
        idle_timer = &timer;
        boost::system::error_code ec;
        co_await timer.async_wait(asio::redirect_error(use_awaitable, ec));
        idle_timer = nullptr;
        wake_pending = false;
    }

    // Beast allows one write at a time on a stream. The messages sent after the handshake pass
    // through here and are awaited by serve() or sync_topics(), so none overlap; a direct write
    // from post() would break that. text is held by reference and has to live until the write
    // ends.
    awaitable<Error> send(Socket& ws, const std::string& text) {
        boost::system::error_code ec;
        co_await ws.async_write(asio::buffer(text), asio::redirect_error(use_awaitable, ec));
        if (ec) co_return ec.message();
        co_return std::nullopt;
    }

    // Joins come before leaves, and joined changes only after a send succeeded, so on failure it
    // still matches what went out. With joined {a, b} and wanted {b, c} it joins c, then leaves a.
    // It records what was sent, not what the server accepted.
    awaitable<Error> sync_topics(Socket& ws, std::set<std::string>& joined, const std::set<std::string>& wanted,
                                 const base::SecretString& token, std::uint64_t& counter) {
        for (const auto& topic : wanted) {
            if (joined.contains(topic)) continue;
            if (auto e = co_await send(ws, build_join_message(topic, token.view(), ++counter))) co_return e;
            joined.insert(topic);
        }
        for (auto it = joined.begin(); it != joined.end();) {
            if (wanted.contains(*it)) {
                ++it;
                continue;
            }
            if (auto e = co_await send(ws, build_leave_message(*it, ++counter))) co_return e;
            it = joined.erase(it);
        }
        co_return std::nullopt;
    }

    // Works one connection to its end. An empty result means this side chose to stop (lifetime
    // over, sync inactive, another user) and run() goes on without a backoff; text means a failure
    // and leads to one.
    awaitable<Error> serve(Socket& ws, const LiveCredentials& creds) {
        ws.text(true);
        std::uint64_t counter = 0;
        std::set<std::string> joined;
        if (auto e = co_await sync_topics(ws, joined, host.wanted_live_topics(creds.user_id), creds.access_token,
                                          counter)) {
            co_return e;
        }
        log.info("live: connected", {{"channels", joined.size()}});
        live_connected = true;
        host.connection_changed(true);
        if (host.linking_with_record()) {
            if (auto e = co_await send(ws, build_broadcast_message(message::Link{}, creds.user_id, ++counter).text)) {
                live_connected = false;
                host.connection_changed(false);
                co_return e;
            }
        }

        // The reader hands frames over and pokes the loop; it ends with the socket.
        std::deque<std::string> frames;
        Error read_end;
        bool reader_done = false;
        // Reads run beside the loop so that a frame can arrive while it is sending or waiting. The
        // lambda refers to locals of serve(), which is why serve() may not return before
        // reader_done is set.
        asio::co_spawn(
            io,
            [&]() -> awaitable<void> {
                beast::flat_buffer in;
                for (;;) {
                    boost::system::error_code ec;
                    co_await ws.async_read(in, asio::redirect_error(use_awaitable, ec));
                    if (ec) {
                        // A close from the other end is reduced to one word but is still an error
                        // to run(), which then backs off.
                        const bool closed = ec == websocket::error::closed || ec == asio::error::eof ||
                                            ec == asio::ssl::error::stream_truncated;
                        read_end = closed ? std::string("closed") : ec.message();
                        break;
                    }
                    if (ws.got_text()) frames.push_back(beast::buffers_to_string(in.data()));
                    in.consume(in.size());
                    poke_busy();
                }
                reader_done = true;
                poke_busy();
            },
            asio::detached);

        using Clock = asio::steady_timer::clock_type;
        // Both are due now, so the first full pass sends a heartbeat and makes a check.
        auto heartbeat_due = Clock::now(), check_due = Clock::now();
        // When the lifetime is over, run() connects anew with newly requested credentials; creds
        // stays the same throughout one connection.
        const auto end = Clock::now() + t.lifetime;
        asio::steady_timer wait(io);
        Error result;
        for (;;) {
            bool done = false;
            // Frames are emptied before read_end is looked at, so what arrived ahead of the close
            // is still dispatched, unless one of them ends the connection itself.
            while (!frames.empty() && !done) {
                std::string frame = std::move(frames.front());
                frames.pop_front();
                if (auto closed = dispatch.dispatch(classify_live_message(frame), creds.user_id)) {
                    result = closed;
                    done = true;
                }
            }
            if (done) break;
            if (read_end) {
                result = read_end;
                break;
            }
            // Topics first: a broadcast on a stream this computer has just
            // taken up would otherwise find it not yet joined and be dropped.
            if (std::exchange(topics_pending, false)) {
                if ((result = co_await sync_topics(ws, joined, host.wanted_live_topics(creds.user_id),
                                                   creds.access_token, counter))) {
                    break;
                }
            }
            while (!queue.empty() && !done) {
                // Taken out before the send suspends, as post() may meanwhile drop the front of a
                // full queue. A message whose send fails is therefore not tried again.
                LiveMessage m = std::move(queue.front());
                queue.pop_front();
                auto b = build_broadcast_message(m, creds.user_id, ++counter);
                // A message for a topic not joined is discarded, not kept; the number it used up
                // leaves a gap in the refs.
                if (!joined.contains(b.topic)) continue;
                if ((result = co_await send(ws, b.text))) done = true;
            }
            if (done) break;
            auto now = Clock::now();
            if (now >= heartbeat_due) {
                if ((result = co_await send(ws, build_heartbeat_message(++counter)))) break;
                heartbeat_due = now + t.heartbeat;
            }
            if (now >= check_due || std::exchange(check_pending, false)) {
                if (!host.sync_active()) break;
                // creds belong to one user, so a sign-out or a change of account has to end the
                // connection here.
                auto user = host.signed_in_user_id();
                if (!user || *user != creds.user_id) break;
                if ((result = co_await sync_topics(ws, joined, host.wanted_live_topics(creds.user_id),
                                                   creds.access_token, counter))) {
                    break;
                }
                check_due = now + t.check;
            }
            if (now >= end) break;
            // Anything that came in while the pass was suspended in a send gets another pass. No
            // suspension lies between this test and the wait, so a poke cannot fall in between and
            // be lost.
            if (!frames.empty() || read_end || !queue.empty() || topics_pending || check_pending) continue;
            wait.expires_at(std::min({heartbeat_due, check_due, end}));
            busy_timer = &wait;
            boost::system::error_code ec;
            co_await wait.async_wait(asio::redirect_error(use_awaitable, ec));
            busy_timer = nullptr;
        }
        live_connected = false;
        host.connection_changed(false);

        boost::system::error_code ignored;
        // Closing the TCP socket makes the pending read fail, which is what ends the reader.
        beast::get_lowest_layer(ws).shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).close(ignored);
        // Pokes from post() and wakeup() can also end the wait, hence the loop; idle_wait merely
        // bounds one round.
        while (!reader_done) {
            wait.expires_after(t.idle_wait);
            busy_timer = &wait;
            boost::system::error_code ec;
            co_await wait.async_wait(asio::redirect_error(use_awaitable, ec));
            busy_timer = nullptr;
        }
        co_return result;
    }

    // Splits the address, then resolves, connects, and does the TLS and WebSocket handshakes under
    // one shared time limit before handing over to serve(). made turns true when the last
    // handshake is done, so the caller can tell a connection that was lost from one never made.
    awaitable<Error> attempt(const std::string& address, const LiveCredentials& creds, bool& made) {
        constexpr std::string_view scheme = "wss://";
        if (!address.starts_with(scheme)) co_return "not a wss address";
        const std::string rest = address.substr(scheme.size());
        const auto slash = rest.find('/');
        const std::string host_part = rest.substr(0, slash);
        const std::string target = slash == std::string::npos ? "/" : rest.substr(slash);
        // The port is 443 unless the address names one (a backend run for tests or at home).
        std::string name = host_part, port = "443";
        // With host_part myhost:8443, name is myhost and port is 8443. name goes to the resolver,
        // SNI and the certificate check; host_part, port included, goes to the WebSocket
        // handshake.
        if (auto colon = host_part.rfind(':'); colon != std::string::npos && host_part.find(']') == std::string::npos) {
            name = host_part.substr(0, colon);
            port = host_part.substr(colon + 1);
        }

        asio::ssl::context tls(asio::ssl::context::tls_client);
        boost::system::error_code ec;
        tls.set_default_verify_paths(ec);
        if (!settings.extra_ca.empty()) {
            tls.load_verify_file(settings.extra_ca, ec);
            if (ec) co_return "the backend's CA could not be read: " + ec.message();
        }
        tls.set_verify_mode(asio::ssl::verify_peer);
        Socket ws(io, tls);
        tcp::resolver resolver(io);

        // Shared, as the timer's handler can run after this coroutine has ended: cancel() does not
        // recall a handler already due to run. open_done is then set, and the handler returns
        // before touching ws or resolver.
        auto open_done = std::make_shared<bool>(false);
        auto timed_out = std::make_shared<bool>(false);
        asio::steady_timer limit(io, t.open_within);
        limit.async_wait([open_done, timed_out, &ws, &resolver](boost::system::error_code e) {
            if (e || *open_done) return;
            *timed_out = true;
            resolver.cancel();
            boost::system::error_code ignored;
            beast::get_lowest_layer(ws).close(ignored);
        });
        // After a timeout the step itself reports an aborted operation, so the limit is named in
        // its place.
        auto failed = [&](std::string text) -> Error {
            *open_done = true;
            limit.cancel();
            return *timed_out ? std::string("timed out") : text;
        };

        auto found = co_await resolver.async_resolve(name, port, asio::redirect_error(use_awaitable, ec));
        if (ec || found.empty()) co_return failed("could not resolve to any address");
        co_await asio::async_connect(beast::get_lowest_layer(ws), found, asio::redirect_error(use_awaitable, ec));
        if (ec) co_return failed(ec.message());
        // SNI has to be set before the handshake. verify_peer checks the certificate chain; the
        // callback adds the match with name.
        SSL_set_tlsext_host_name(ws.next_layer().native_handle(), name.c_str());
        ws.next_layer().set_verify_callback(asio::ssl::host_name_verification(name));
        co_await ws.next_layer().async_handshake(asio::ssl::stream_base::client,
                                                 asio::redirect_error(use_awaitable, ec));
        if (ec) co_return failed(ec.message());
        co_await ws.async_handshake(host_part, target, asio::redirect_error(use_awaitable, ec));
        if (ec) co_return failed(ec.message());
        *open_done = true;
        limit.cancel();
        made = true;
        co_return co_await serve(ws, creds);
    }

    // Ends for good when there is no socket address or stopped_for_erase() holds; running then
    // turns false and later posts are dropped.
    awaitable<void> run() {
        auto address = realtime_socket_address(settings.backend_address, settings.anon_key);
        if (!address) {
            log.debug("live: no Realtime for this server");
            co_return;
        }
        LiveBackoff backoff(t);
        for (;;) {
            if (host.stopped_for_erase()) co_return;
            if (!host.sync_active()) {
                // What was said before sync stopped is for nobody now; what the
                // cycle that starts it again says is kept for the connection.
                queue.clear();
                co_await idle();
                continue;
            }
            bool made = false;
            Error error;
            {
                auto creds = host.valid_access_token();  // its token is wiped when this block ends
                if (!creds) error = creds.error();
                else error = co_await attempt(*address, *creds, made);
            }
            backoff.ended(made);
            if (error) {
                // A notice of a push still tells the others to pull once the socket is
                // back; whether someone is editing is stale by then.
                std::erase_if(queue, [](const LiveMessage& m) { return std::holds_alternative<message::Activity>(m); });
                auto wait = backoff.failed();
                log.info("live: the socket is down",
                         {{"error", *error}, {"wait_s", static_cast<long long>(wait.count() / 1000)}});
                co_await sleep(wait);
            }
        }
    }
};

LiveChannel::LiveChannel(LiveSettings settings, LiveHost& host, RealtimeSink& sink, base::Logger log,
                         LiveTimings timings)
    : impl_(std::make_unique<Impl>(std::move(settings), host, sink, std::move(log), timings)) {}

LiveChannel::~LiveChannel() = default;

void LiveChannel::start() {
    if (impl_->started.exchange(true)) return;
    Impl* impl = impl_.get();
    impl->running = true;
    asio::co_spawn(impl->io, impl->run(), [impl](std::exception_ptr e) {
        impl->running = false;
        impl->queue.clear();
        if (e) impl->log.error("live: the channel stopped on an unexpected failure");
    });
    impl->threads.start("orvane-live", [impl] { impl->io.run(); });
}

void LiveChannel::post(LiveMessage message) {
    Impl* impl = impl_.get();
    if (!impl->running) return;
    asio::post(impl->io, [impl, m = std::move(message)]() mutable {
        // Kept while the socket is down, so bounded: the oldest goes first.
        if (impl->queue.size() >= kQueuedAtMost) impl->queue.pop_front();
        impl->queue.push_back(std::move(m));
        impl->poke_busy();
    });
}

void LiveChannel::wakeup() {
    Impl* impl = impl_.get();
    if (!impl->running) return;
    asio::post(impl->io, [impl] {
        if (impl->idle_timer) impl->idle_timer->cancel();
        else impl->wake_pending = true;
        if (impl->live_connected) {
            impl->check_pending = true;
            impl->poke_busy();
        }
    });
}

void LiveChannel::topics_changed() {
    Impl* impl = impl_.get();
    if (!impl->running) return;
    asio::post(impl->io, [impl] {
        impl->topics_pending = true;
        impl->poke_busy();
    });
}


}  // namespace orvane::sync::live
