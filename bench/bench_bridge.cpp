// The agent bridge's latencies: `status` over loopback HTTP from 100 clients
// at once (each request its own connection, as the listener closes after
// one answer), and one MCP line's round trip on the local socket.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/http_server.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/db/database_files.hpp"

using namespace orvane;

namespace {

struct BridgeBench {
    std::filesystem::path dir;
    std::optional<db::Database> database;
    bridge::BadTokenState bad_tokens;
    bridge::RequestWindows windows;
    bridge::AgentHost host;
    std::string token;

    BridgeBench() {
        dir = std::filesystem::temp_directory_path() / ("orvane-bench-bridge-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::array<std::uint8_t, 32> key{};
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(key), progress);
        if (!opened) std::abort();
        database.emplace(std::move(*opened));
        token = std::string(bridge::new_agent_token()->view());
        db::ApiClient c;
        c.id = "bench";
        c.name = "Bench";
        c.token_hash = bridge::token_digest(token);
        c.permissions = {db::AgentScope::read};
        c.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
        if (!database->insert_api_client(c)) std::abort();
        host.connections_on = [] { return true; };
        host.database = [this] { return database; };
        host.app_lock_on = [] { return false; };
        host.now = [] { return std::chrono::steady_clock::now(); };
        host.time_zone = [] { return std::optional<std::string>("UTC"); };
        host.bad_tokens = &bad_tokens;
        host.windows = &windows;
        host.tools = &bridge::meta_tool_catalogue();
    }
    ~BridgeBench() {
        database.reset();
        std::filesystem::remove_all(dir);
    }
};

std::string read_all(int fd) {
    std::string out;
    char buf[4096];
    for (;;) {
        auto n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::ranges::sort(v);
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

void BM_HttpStatusFrom100Clients(benchmark::State& state) {
    BridgeBench bench;
    // The rate window would refuse the bench's client after 120 calls.
    bench.host.windows = nullptr;
    bridge::RequestWindows fresh;
    bench.host.windows = &fresh;
    ipc::Runtime runtime;
    auto listener = bridge::HttpListener::start(runtime, bench.host, 0);
    if (!listener) {
        state.SkipWithError("no listener");
        return;
    }
    const auto port = (*listener)->port();
    const std::string request = "POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                "\r\nAuthorization: Bearer " + bench.token + "\r\nContent-Length: 0\r\n\r\n";
    std::vector<double> latencies;
    std::mutex mutex;
    for (auto _ : state) {
        fresh.reset();
        std::vector<std::thread> clients;
        for (int c = 0; c < 100; ++c)
            clients.emplace_back([&] {
                const auto began = std::chrono::steady_clock::now();
                int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in at{};
                at.sin_family = AF_INET;
                at.sin_port = htons(port);
                at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
                    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
                    auto answer = read_all(fd);
                    benchmark::DoNotOptimize(answer);
                }
                ::close(fd);
                const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
                std::lock_guard lock(mutex);
                latencies.push_back(took.count());
            });
        for (auto& t : clients) t.join();
    }
    state.counters["p50_ms"] = percentile(latencies, 0.50);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    (*listener)->stop();
    runtime.shutdown();
}
BENCHMARK(BM_HttpStatusFrom100Clients)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SocketLineRoundTrip(benchmark::State& state) {
    BridgeBench bench;
    auto folder = bench.dir / "run";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    auto server = bridge::SocketServer::start(folder, "orvane-todo-mcp.bench.0", bench.host);
    if (!server) {
        state.SkipWithError("no socket");
        return;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    const auto path = (*server)->path().string();
    std::copy(path.begin(), path.end(), at.sun_path);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) std::abort();
    const std::string hello = bench.token + "\n";
    (void)!::send(fd, hello.data(), hello.size(), MSG_NOSIGNAL);
    const std::string line =
        R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{}})"
        "\n";
    char buf[4096];
    for (auto _ : state) {
        (void)!::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
        std::size_t got = 0;
        while (got == 0 || buf[got - 1] != '\n') {
            auto n = ::recv(fd, buf + got, sizeof buf - got, 0);
            if (n <= 0) std::abort();
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    (*server)->stop();
}
BENCHMARK(BM_SocketLineRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
