// Load for the realtime channel: live_load HOST PORT CA TARGET TOKEN TOPIC SOCKETS ROUNDS.
// Opens SOCKETS websockets on one thread and joins each to TOPIC. With ROUNDS
// above 0, the first socket then broadcasts ROUNDS times, each after the last
// one reached every other socket, and the times from send to each arrival are
// printed as "latency_ms P50 P99 MAX". With ROUNDS 0 it prints "ready" once
// all are joined and holds the sockets until its input ends.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orvane/base/asio.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace asio = orvane::base::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

struct Load;

struct Socket : std::enable_shared_from_this<Socket> {
    Socket(asio::io_context& io, asio::ssl::context& tls, Load& load) : ws(io, tls), load(load) {}
    websocket::stream<asio::ssl::stream<tcp::socket>> ws;
    Load& load;
    beast::flat_buffer in;
    std::string join;
    void start(const tcp::resolver::results_type& where);
    void read();
};

struct Load {
    std::string host, target, token, topic, frame;
    std::size_t sockets = 0, rounds = 0, joined = 0, arrived = 0, round = 0, failed = 0;
    std::vector<std::shared_ptr<Socket>> all;
    std::size_t started = 0;
    tcp::resolver::results_type where;
    // The server takes at most 64 connections at once from one address; clients are paced below that.
    void start_next() {
        if (started < all.size()) all[started++]->start(where);
    }
    std::vector<double> latencies;
    Clock::time_point sent;
    void on_joined();
    void on_failed();
    void next_round();
    void on_broadcast();
};

void Socket::start(const tcp::resolver::results_type& where) {
    auto self = shared_from_this();
    asio::async_connect(beast::get_lowest_layer(ws), where, [self](beast::error_code ec, const tcp::endpoint&) {
        if (ec) return self->load.on_failed();
        self->ws.next_layer().async_handshake(asio::ssl::stream_base::client, [self](beast::error_code ec2) {
            if (ec2) return self->load.on_failed();
            self->ws.async_handshake(self->load.host, self->load.target, [self](beast::error_code ec3) {
                if (ec3) return self->load.on_failed();
                self->join = R"({"topic":"realtime:)" + self->load.topic +
                             R"(","event":"phx_join","payload":{"config":{"broadcast":{"self":false,"ack":false},)"
                             R"("presence":{"enabled":false},"postgres_changes":[],"private":true},"access_token":")" +
                             self->load.token + R"("},"ref":"1"})";
                self->ws.text(true);
                self->ws.async_write(asio::buffer(self->join), [self](beast::error_code ec4, std::size_t) {
                    if (ec4) return self->load.on_failed();
                    self->read();
                });
            });
        });
    });
}

void Socket::read() {
    auto self = shared_from_this();
    ws.async_read(in, [self](beast::error_code ec, std::size_t) {
        if (ec) return;
        std::string text = beast::buffers_to_string(self->in.data());
        self->in.consume(self->in.size());
        if (text.find("\"phx_reply\"") != std::string::npos) {
            if (text.find("\"ok\"") == std::string::npos) return self->load.on_failed();
            self->load.on_joined();
        } else if (text.find("\"broadcast\"") != std::string::npos) {
            self->load.on_broadcast();
        }
        self->read();
    });
}

void Load::on_failed() {
    start_next();
    ++failed;
    --sockets;
    if (joined == sockets) {
        --joined;
        on_joined();
    }
}

void Load::on_joined() {
    start_next();
    if (++joined != sockets) return;
    if (rounds > 0) return next_round();
    std::printf("ready %zu %zu\n", sockets, failed);
    std::fflush(stdout);
}

void Load::next_round() {
    if (round == rounds) {
        std::sort(latencies.begin(), latencies.end());
        auto at = [&](double q) {
            return latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * static_cast<double>(latencies.size())))];
        };
        std::printf("latency_ms %.2f %.2f %.2f deliveries %zu failed %zu\n", at(0.5), at(0.99), latencies.back(),
                    latencies.size(), failed);
        std::fflush(stdout);
        std::exit(0);
    }
    ++round;
    arrived = 0;
    frame = R"({"topic":"realtime:)" + topic +
            R"(","event":"broadcast","payload":{"type":"broadcast","event":"changed","payload":{}},"ref":")" +
            std::to_string(round + 1) + "\"}";
    sent = Clock::now();
    all.front()->ws.text(true);
    all.front()->ws.async_write(asio::buffer(frame), [](beast::error_code, std::size_t) {});
}

void Load::on_broadcast() {
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    if (++arrived == sockets - 1) next_round();
}

int main(int argc, char** argv) {
    if (argc != 9) {
        std::fprintf(stderr, "usage: live_load HOST PORT CA TARGET TOKEN TOPIC SOCKETS ROUNDS\n");
        return 2;
    }
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    asio::io_context io(1);
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(argv[3]);
    tls.set_verify_mode(asio::ssl::verify_peer);
    Load load;
    load.host = std::string(argv[1]) + ":" + argv[2];
    load.target = argv[4];
    load.token = argv[5];
    load.topic = argv[6];
    load.sockets = std::stoul(argv[7]);
    load.rounds = std::stoul(argv[8]);
    load.where = tcp::resolver(io).resolve(argv[1], argv[2]);
    for (std::size_t i = 0; i < load.sockets; ++i) load.all.push_back(std::make_shared<Socket>(io, tls, load));
    for (std::size_t i = 0; i < 48; ++i) load.start_next();
    asio::posix::stream_descriptor input(io, ::dup(STDIN_FILENO));
    char sink[64];
    std::function<void()> hold = [&] {
        input.async_read_some(asio::buffer(sink), [&](beast::error_code ec, std::size_t) {
            if (ec) std::exit(0);
            hold();
        });
    };
    if (load.rounds == 0) hold();
    io.run();
}
