// The agent bridge's latencies: `status` over loopback HTTP from 100 clients
// at once (each request its own connection, as the listener closes after
// one answer; a connection the listener's limits close unanswered is tried
// again), the same burst of pings on the local socket, one MCP line's round
// trip on the local socket, and the same through the stdio proxy (the
// proxy's hop is the difference). The HTTP clients retry at once, or after
// the pause in milliseconds the argument gives. Beside a burst's latencies: the share of
// connections closed unanswered, the share of clients closed at their first
// try, how many of those one retry answered, and the most tries any needed.
// A burst's second argument is how many agents its clients are, turn about:
// one agent's 100 clients meet its share of the listener's places and are
// told it has too many connections; 100 agents of one client each meet only
// the places themselves.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <barrier>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/http_server.hpp"
#include "orvane/bridge/instance_name.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/db/database_files.hpp"
#include "meta_tools.hpp"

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
        token = add_client("bench");
        host.connections_on = [] { return true; };
        host.database = [this] { return database; };
        host.app_lock_on = [] { return false; };
        host.now = [] { return std::chrono::steady_clock::now(); };
        host.time_zone = [] { return std::optional<std::string>("UTC"); };
        host.bad_tokens = &bad_tokens;
        host.windows = &windows;
        host.tools = &testing::meta_tool_catalogue();
    }
    ~BridgeBench() {
        database.reset();
        std::filesystem::remove_all(dir);
    }
    // A read-only agent client; its token.
    std::string add_client(std::string id) {
        auto added = std::string(bridge::new_agent_token()->view());
        db::ApiClient c;
        c.id = std::move(id);
        c.name = "Bench";
        c.token_hash = bridge::token_digest(added);
        c.permissions = {db::AgentScope::read};
        c.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
        if (!database->insert_api_client(c)) std::abort();
        return added;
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

// The whole process's CPU time, the clients' and the listener's threads
// together: per request, it moves far less with the machine's load than the
// latencies do.
double process_cpu_us() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times any thread of the process went to sleep and was woken again, from
// every thread's count: the hand-offs a request costs, whatever the load.
double process_sleeps() {
    double total = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("voluntary_ctxt_switches:")) total += std::stod(line.substr(line.find(':') + 1));
    }
    return total;
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::ranges::sort(v);
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// How a burst's clients fared: the connections closed unanswered, as a share
// of all that were opened, and the tries each client needed for its answer.
struct BurstTries {
    std::size_t answered = 0, closed = 0;
    std::size_t closed_first = 0, answered_second = 0, most_tries = 0;

    void client_answered(std::size_t refused) {
        ++answered;
        closed += refused;
        if (refused > 0) ++closed_first;
        if (refused == 1) ++answered_second;
        most_tries = std::max(most_tries, refused + 1);
    }
    void report(benchmark::State& state) const {
        const auto pct = [](std::size_t part, std::size_t whole) {
            return whole == 0 ? 0.0 : 100.0 * static_cast<double>(part) / static_cast<double>(whole);
        };
        state.counters["closed_share_pct"] = pct(closed, closed + answered);
        state.counters["first_try_closed_pct"] = pct(closed_first, answered);
        // Of the clients closed at first, those a single retry answered.
        state.counters["retry_once_answered_pct"] = closed_first == 0 ? 100.0 : pct(answered_second, closed_first);
        state.counters["most_tries"] = static_cast<double>(most_tries);
    }
};

// One request on a connection of its own: the whole answer, empty when the
// listener could not be reached.
std::string http_exchange(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0) {
        (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        answer = read_all(fd);
    }
    ::close(fd);
    return answer;
}

// One status call on its own connection: whether it was answered.
bool status_call(std::uint16_t port, const std::string& request) {
    return http_exchange(port, request).starts_with("HTTP/1.1 200");
}

// A bridge's HTTP listener on a free port and the status request its
// clients send, one for each agent. The rate window is the bench's own: the
// program's would refuse the bench's client after 120 calls.
struct StatusOverHttp {
    BridgeBench bench;
    bridge::RequestWindows fresh;
    ipc::Runtime runtime;
    std::unique_ptr<bridge::HttpListener> listener;
    std::uint16_t port = 0;
    std::string request;
    std::vector<std::string> requests;  // the first agent's is `request`

    explicit StatusOverHttp(std::size_t agents = 1) {
        bench.host.windows = &fresh;
        auto started = bridge::HttpListener::start(runtime, bench.host, 0);
        if (!started) return;
        listener = std::move(*started);
        port = listener->port();
        for (std::size_t a = 0; a < std::max<std::size_t>(agents, 1); ++a)
            requests.push_back(
                "POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAuthorization: Bearer " +
                (a == 0 ? bench.token : bench.add_client("bench-" + std::to_string(a))) +
                "\r\nContent-Length: 0\r\n\r\n");
        request = requests.front();
    }
    ~StatusOverHttp() {
        if (listener) listener->stop();
        runtime.shutdown();
    }
    // Marks the run skipped when the listener did not start.
    bool missing(benchmark::State& state) const {
        if (!listener) state.SkipWithError("no listener");
        return !listener;
    }
    StatusOverHttp(const StatusOverHttp&) = delete;
    StatusOverHttp& operator=(const StatusOverHttp&) = delete;
};

void BM_HttpStatusFrom100Clients(benchmark::State& state) {
    StatusOverHttp http(static_cast<std::size_t>(state.range(1)));
    if (http.missing(state)) return;
    const auto port = http.port;
    auto& fresh = http.fresh;
    // Per answered request, and per client from its first try to its answer.
    std::vector<double> answered, to_answer;
    std::size_t closed_unanswered = 0;
    BurstTries tries;
    std::mutex mutex;
    // The clients' threads live across rounds, so a round measures requests,
    // not thread starts; each round every client sends one request at once.
    constexpr int kClients = 100;
    // How long a closed client waits before it tries again.
    const std::chrono::milliseconds pause(state.range(0));
    bool done = false;
    std::barrier round(kClients + 1);
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            const std::string& request = http.requests[static_cast<std::size_t>(c) % http.requests.size()];
            for (;;) {
                round.arrive_and_wait();
                if (done) return;
                const auto first = std::chrono::steady_clock::now();
                std::size_t refused = 0;
                for (;;) {
                    const auto began = std::chrono::steady_clock::now();
                    const bool ok = status_call(port, request);
                    const auto end = std::chrono::steady_clock::now();
                    if (ok) {
                        std::lock_guard lock(mutex);
                        answered.push_back(std::chrono::duration<double, std::milli>(end - began).count());
                        to_answer.push_back(std::chrono::duration<double, std::milli>(end - first).count());
                        closed_unanswered += refused;
                        tries.client_answered(refused);
                        break;
                    }
                    ++refused;
                    if (pause.count() > 0) std::this_thread::sleep_for(pause);
                }
                round.arrive_and_wait();
            }
        });
    const double cpu_before = process_cpu_us();
    const double sleeps_before = process_sleeps();
    for (auto _ : state) {
        fresh.reset();
        round.arrive_and_wait();  // go
        round.arrive_and_wait();  // all answered
    }
    const double cpu = process_cpu_us() - cpu_before;
    const double sleeps = process_sleeps() - sleeps_before;
    done = true;
    round.arrive_and_wait();
    for (auto& t : clients) t.join();
    state.counters["p50_ms"] = percentile(answered, 0.50);
    state.counters["p99_ms"] = percentile(answered, 0.99);
    state.counters["retried_p50_ms"] = percentile(to_answer, 0.50);
    state.counters["retried_p99_ms"] = percentile(to_answer, 0.99);
    state.counters["closed_per_100"] =
        answered.empty() ? 0 : 100.0 * static_cast<double>(closed_unanswered) / static_cast<double>(answered.size());
    state.counters["cpu_us_per_request"] = answered.empty() ? 0 : cpu / static_cast<double>(answered.size());
    state.counters["sleeps_per_request"] = answered.empty() ? 0 : sleeps / static_cast<double>(answered.size());
    tries.report(state);
}
BENCHMARK(BM_HttpStatusFrom100Clients)
    ->ArgNames({"pause_ms", "agents"})
    ->Args({0, 1})
    ->Args({50, 1})
    ->Args({0, 100})
    ->Args({50, 100})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same 100 connections at once, driven by one thread with poll()
// instead of a thread each: 100 client threads on a shared machine measure
// their own wake-ups as much as the listener, this leaves the listener and
// the kernel's TCP.
void BM_HttpStatusFrom100PolledConnections(benchmark::State& state) {
    StatusOverHttp http(static_cast<std::size_t>(state.range(0)));
    if (http.missing(state)) return;
    const auto port = http.port;
    auto& fresh = http.fresh;
    constexpr std::size_t kClients = 100;
    using Clock = std::chrono::steady_clock;
    struct Client {
        int fd = -1;
        bool sent = false;
        std::string answer;
        Clock::time_point began, first;
        std::size_t refused = 0;
        const std::string* request = nullptr;
    };
    auto open = [&](Client& c) {
        c.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        int one = 1;
        ::setsockopt(c.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        c.sent = false;
        c.answer.clear();
        c.began = Clock::now();
        (void)::connect(c.fd, reinterpret_cast<sockaddr*>(&at), sizeof at);
    };
    std::vector<double> answered, to_answer;
    std::size_t closed_unanswered = 0;
    BurstTries tries;
    std::vector<Client> clients(kClients);
    for (std::size_t i = 0; i < kClients; ++i) clients[i].request = &http.requests[i % http.requests.size()];
    std::vector<pollfd> polled;
    char buf[4096];
    const double cpu_before = process_cpu_us();
    const double sleeps_before = process_sleeps();
    for (auto _ : state) {
        fresh.reset();
        for (auto& c : clients) {
            open(c);
            c.first = c.began;
            c.refused = 0;
        }
        std::size_t left = kClients;
        while (left > 0) {
            polled.clear();
            for (auto& c : clients)
                if (c.fd >= 0) polled.push_back({c.fd, static_cast<short>(c.sent ? POLLIN : POLLOUT), 0});
            if (::poll(polled.data(), polled.size(), 5000) <= 0) {
                state.SkipWithError("no progress");
                return;
            }
            for (std::size_t i = 0, k = 0; i < clients.size(); ++i) {
                auto& c = clients[i];
                if (c.fd < 0) continue;
                const auto events = polled[k++].revents;
                if (events == 0) continue;
                if (!c.sent) {
                    c.sent = ::send(c.fd, c.request->data(), c.request->size(), MSG_NOSIGNAL) ==
                             static_cast<ssize_t>(c.request->size());
                    if (c.sent) continue;
                } else {
                    const auto n = ::recv(c.fd, buf, sizeof buf, 0);
                    if (n > 0) {
                        c.answer.append(buf, static_cast<std::size_t>(n));
                        continue;
                    }
                    if (n < 0 && errno == EAGAIN) continue;
                }
                ::close(c.fd);
                c.fd = -1;
                if (c.answer.starts_with("HTTP/1.1 200")) {
                    const auto end = Clock::now();
                    answered.push_back(std::chrono::duration<double, std::milli>(end - c.began).count());
                    to_answer.push_back(std::chrono::duration<double, std::milli>(end - c.first).count());
                    tries.client_answered(c.refused);
                    --left;
                } else {
                    ++closed_unanswered;
                    ++c.refused;
                    open(c);
                }
            }
        }
    }
    state.counters["p50_ms"] = percentile(answered, 0.50);
    state.counters["p99_ms"] = percentile(answered, 0.99);
    state.counters["retried_p50_ms"] = percentile(to_answer, 0.50);
    state.counters["retried_p99_ms"] = percentile(to_answer, 0.99);
    state.counters["closed_per_100"] =
        answered.empty() ? 0 : 100.0 * static_cast<double>(closed_unanswered) / static_cast<double>(answered.size());
    state.counters["cpu_us_per_request"] =
        answered.empty() ? 0 : (process_cpu_us() - cpu_before) / static_cast<double>(answered.size());
    state.counters["sleeps_per_request"] =
        answered.empty() ? 0 : (process_sleeps() - sleeps_before) / static_cast<double>(answered.size());
    tries.report(state);
}
BENCHMARK(BM_HttpStatusFrom100PolledConnections)
    ->ArgName("agents")
    ->Arg(1)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One client, one request at a time: the cost of a request alone.
void BM_HttpStatusOneClient(benchmark::State& state) {
    StatusOverHttp http;
    if (http.missing(state)) return;
    const auto port = http.port;
    const std::string& request = http.request;
    auto& fresh = http.fresh;
    const double cpu_before = process_cpu_us();
    const double sleeps_before = process_sleeps();
    for (auto _ : state) {
        fresh.reset();
        if (!status_call(port, request)) state.SkipWithError("unanswered");
    }
    const auto requests = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_us_per_request"] = (process_cpu_us() - cpu_before) / requests;
    state.counters["sleeps_per_request"] = (process_sleeps() - sleeps_before) / requests;
}
BENCHMARK(BM_HttpStatusOneClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same call as an MCP agent makes it: `tools/call status` in a session
// over streamable HTTP, one connection per request.
void BM_McpStatusOverHttpOneClient(benchmark::State& state) {
    StatusOverHttp http;
    if (http.missing(state)) return;
    const auto port = http.port;
    auto& fresh = http.fresh;
    auto mcp_request = [&](std::string_view extra_headers, std::string_view body) {
        return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\nAuthorization: Bearer " +
               http.bench.token +
               "\r\nAccept: application/json, text/event-stream\r\nContent-Type: application/json\r\n" +
               std::string(extra_headers) + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               std::string(body);
    };
    auto call = [&](const std::string& request) { return http_exchange(port, request); };
    const auto opened = call(mcp_request(
        "", R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18",)"
            R"("capabilities":{},"clientInfo":{"name":"bench","version":"1"}}})"));
    constexpr std::string_view kSession = "Mcp-Session-Id: ";
    const auto at = opened.find(kSession);
    if (!opened.starts_with("HTTP/1.1 200") || at == std::string::npos) {
        state.SkipWithError("no session");
        return;
    }
    const auto id = opened.substr(at + kSession.size(), opened.find("\r\n", at) - at - kSession.size());
    const auto request = mcp_request(std::string(kSession) + id + "\r\n",
                                     R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"status"}})");
    const double cpu_before = process_cpu_us();
    const double sleeps_before = process_sleeps();
    for (auto _ : state) {
        fresh.reset();
        const auto answer = call(request);
        if (!answer.starts_with("HTTP/1.1 200") || answer.find("client_id") == std::string::npos)
            state.SkipWithError("unanswered");
    }
    const auto requests = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["cpu_us_per_request"] = (process_cpu_us() - cpu_before) / requests;
    state.counters["sleeps_per_request"] = (process_sleeps() - sleeps_before) / requests;
}
BENCHMARK(BM_McpStatusOverHttpOneClient)->Unit(benchmark::kMicrosecond)->UseRealTime();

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

// 100 clients connecting to the local socket at once, each sending its token
// and one ping on a connection of its own; one the admission limit closes
// unanswered connects again.
void BM_SocketPingFrom100Clients(benchmark::State& state) {
    BridgeBench bench;
    auto folder = bench.dir / "run";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    auto server = bridge::SocketServer::start(folder, "orvane-todo-mcp.bench.0", bench.host);
    if (!server) {
        state.SkipWithError("no socket");
        return;
    }
    sockaddr_un at{};
    at.sun_family = AF_UNIX;
    const auto path = (*server)->path().string();
    std::copy(path.begin(), path.end(), at.sun_path);
    const std::string hello = bench.token + "\n" + R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{}})" + "\n";
    using Clock = std::chrono::steady_clock;
    struct Client {
        int fd = -1;
        std::string answer;
        Clock::time_point began, first;
        std::size_t refused = 0;
    };
    auto open = [&](Client& c) {
        c.fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        c.answer.clear();
        c.began = Clock::now();
        // A full backlog refuses at once: that too is a closed try.
        if (::connect(c.fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            ::send(c.fd, hello.data(), hello.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(hello.size())) {
            ::close(c.fd);
            c.fd = -2;
        }
    };
    constexpr std::size_t kClients = 100;
    std::vector<Client> clients(kClients);
    std::vector<double> answered, to_answer;
    BurstTries tries;
    std::vector<pollfd> polled;
    char buf[4096];
    for (auto _ : state) {
        bench.windows.reset();
        for (auto& c : clients) {
            c.refused = 0;
            open(c);
            c.first = c.began;
        }
        std::size_t left = kClients;
        while (left > 0) {
            for (auto& c : clients)
                while (c.fd == -2) {
                    ++c.refused;
                    open(c);
                }
            polled.clear();
            for (auto& c : clients)
                if (c.fd >= 0) polled.push_back({c.fd, POLLIN, 0});
            if (::poll(polled.data(), polled.size(), 5000) <= 0) {
                state.SkipWithError("no progress");
                return;
            }
            for (std::size_t i = 0, k = 0; i < clients.size(); ++i) {
                auto& c = clients[i];
                if (c.fd < 0) continue;
                if (polled[k++].revents == 0) continue;
                const auto n = ::recv(c.fd, buf, sizeof buf, 0);
                if (n > 0) c.answer.append(buf, static_cast<std::size_t>(n));
                if (n > 0 && c.answer.find('\n') == std::string::npos) continue;
                ::close(c.fd);
                c.fd = -1;
                if (c.answer.find("\"result\"") != std::string::npos) {
                    const auto end = Clock::now();
                    answered.push_back(std::chrono::duration<double, std::milli>(end - c.began).count());
                    to_answer.push_back(std::chrono::duration<double, std::milli>(end - c.first).count());
                    tries.client_answered(c.refused);
                    --left;
                } else {
                    ++c.refused;
                    open(c);
                }
            }
        }
    }
    (*server)->stop();
    state.counters["p50_ms"] = percentile(answered, 0.50);
    state.counters["p99_ms"] = percentile(answered, 0.99);
    state.counters["retried_p50_ms"] = percentile(to_answer, 0.50);
    state.counters["retried_p99_ms"] = percentile(to_answer, 0.99);
    tries.report(state);
}
BENCHMARK(BM_SocketPingFrom100Clients)->Unit(benchmark::kMillisecond)->UseRealTime();

// The proxy runs in a child of this process, so it finds this very
// executable serving the socket; it is forked before any thread starts and
// waits to be let go until the server listens.
void BM_StdioProxyLineRoundTrip(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / ("orvane-bench-proxy-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    for (const char* sub : {"run", "config", "data"}) {
        std::filesystem::create_directories(root / sub);
        std::filesystem::permissions(root / sub, std::filesystem::perms::owner_all);
    }
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("ORVANE_DATA_DIR", (root / "data").c_str(), 1);
    ::unsetenv("ORVANE_DEV_SANDBOX");
    int to_proxy[2], from_proxy[2], go[2];
    if (::pipe(to_proxy) != 0 || ::pipe(from_proxy) != 0 || ::pipe(go) != 0) std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(to_proxy[0], STDIN_FILENO);
        ::dup2(from_proxy[1], STDOUT_FILENO);
        ::close(to_proxy[1]);
        ::close(from_proxy[0]);
        ::close(go[1]);
        char b;
        if (::read(go[0], &b, 1) != 1) ::_exit(2);
        ::_exit(bridge::run_stdio_proxy(std::string("bench")));
    }
    ::close(to_proxy[0]);
    ::close(from_proxy[1]);
    ::close(go[0]);
    {
        BridgeBench bench;
        const auto instance = bridge::bridge_instance_name(false, bridge::data_dir_override_from_env());
        platform::FileCredentialStore store(bridge::agent_credential_folder());
        std::filesystem::create_directories(bridge::agent_credential_folder());
        std::filesystem::permissions(bridge::agent_credential_folder(), std::filesystem::perms::owner_all);
        auto saved = store.write(bridge::agent_token_entry_name(instance, "bench"), bench.token);
        auto server =
            bridge::SocketServer::start(root / "run", bridge::bridge_socket_name(instance, ::getuid()), bench.host);
        if (!saved || !server) {
            state.SkipWithError(!saved ? saved.error().message.c_str() : "no socket");
        } else {
            (void)!::write(go[1], "g", 1);
            const std::string line = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{}})"
                                     "\n";
            char buf[4096];
            for (auto _ : state) {
                if (::write(to_proxy[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::abort();
                std::size_t got = 0;
                while (got == 0 || buf[got - 1] != '\n') {
                    auto n = ::read(from_proxy[0], buf + got, sizeof buf - got);
                    if (n <= 0) {
                        state.SkipWithError("the proxy ended");
                        break;
                    }
                    got += static_cast<std::size_t>(n);
                }
                if (got == 0 || buf[got - 1] != '\n') break;
            }
        }
        ::close(to_proxy[1]);
        ::close(go[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(from_proxy[0]);
        if (server) (*server)->stop();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_StdioProxyLineRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
