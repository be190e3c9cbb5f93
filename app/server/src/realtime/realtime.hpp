// The realtime channel at /realtime/v1/websocket: Phoenix channels, JSON
// format 1.0.0. Topics are private and admitted by the access token given at
// the join; broadcasts go to the other sockets on the topic in every server
// process, carried between processes by PostgreSQL's LISTEN/NOTIFY. Nothing
// but open sockets lives here, so a restart loses nothing the clients do not
// rebuild by joining again.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "orvane/base/asio.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/http.hpp>

#include "listener/connection_guard.hpp"
#include "realtime/live_work.hpp"
#include "service.hpp"

namespace orvane::server {

class LiveSession;

// The sockets of this process by topic.
class LiveHub {
public:
    LiveHub();
    void subscribe(const std::string& topic, std::uint64_t session, std::weak_ptr<LiveSession> socket);
    void unsubscribe(const std::string& topic, std::uint64_t session);
    // Hands a frame to every local socket on the topic but the origin.
    void deliver(const std::string& topic, const std::string& frame, const std::string& origin);
    // Asks every local socket on the topic to check its membership again.
    void recheck(const std::string& topic);
    // Closes every topic joined under the sign-in, on every local socket, telling why.
    void end_session(const std::string& session, const std::string& why);
    std::string origin_of(std::uint64_t session) const { return process_ + ":" + std::to_string(session); }
    std::uint64_t next_session() { return ++sessions_; }
    // Counts one broadcast or join (`kind`) of the account; false past `per_minute` in the
    // minute since its first of that kind.
    bool allow_in_minute(const char* kind, const std::string& user_id, int per_minute);

private:
    std::string process_;
    std::atomic<std::uint64_t> sessions_{0};
    std::mutex mutex_;
    std::map<std::string, std::map<std::uint64_t, std::weak_ptr<LiveSession>>> topics_;
    std::mutex counted_mutex_;
    std::map<std::pair<std::string, std::string>, std::pair<std::chrono::steady_clock::time_point, int>> counted_;
    std::chrono::steady_clock::time_point swept_;
};

// Listens for the broadcasts of every process and delivers them here; returns at once.
void start_live_fanout(Service& service, LiveHub& hub);

// Where realtime sockets live once upgraded: one thread runs all of them, so an
// idle socket costs no thread; database work goes to a small pool of its own, in turns.
struct LiveContext {
    base::asio::io_context& io;  // every accepted socket is made on this context
    LiveWork& work;
    LiveHub& hub;
};

// Takes over an upgraded connection and returns at once; the socket lives on in `live`,
// holding its place in the socket counts until it closes.
void serve_live(Service& service, LiveContext& live, base::asio::ssl::stream<base::asio::ip::tcp::socket> stream,
                boost::beast::http::request<boost::beast::http::string_body> request, ConnectionCounts::Slot slot);

}  // namespace orvane::server
