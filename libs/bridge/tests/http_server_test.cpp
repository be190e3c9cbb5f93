#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/agent_tools.hpp"
#include "orvane/bridge/connection_sightings.hpp"
#include "orvane/bridge/http_server.hpp"
#include "orvane/db/database_files.hpp"
#include "meta_tools.hpp"

namespace orvane::bridge {
namespace {

std::string round_trip(std::uint16_t port, const std::string& request) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

// A body the head announced and that doesn't come within the body's
// deadline (none at all here) is refused as a timeout, with Retry-After.
TEST(HttpListener, BodyThatMissesItsDeadlineIsATimeout) {
    ipc::Runtime runtime;
    BadTokenState bad;
    RequestWindows windows;
    AgentHost host;
    host.connections_on = [] { return true; };
    host.database = [] { return std::optional<db::Database>(); };
    host.app_lock_on = [] { return false; };
    host.now = [] { return std::chrono::steady_clock::now(); };
    host.bad_tokens = &bad;
    host.windows = &windows;
    host.tools = &testing::meta_tool_catalogue();
    HttpLimits limits;
    limits.body_time = std::chrono::seconds(0);
    auto listener = HttpListener::start(runtime, host, 0, limits);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    const auto answer = round_trip(port, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                                           "\r\nContent-Type: application/json\r\nContent-Length: 10\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 408")) << answer;
    EXPECT_NE(answer.find("Retry-After: 1\r\n"), std::string::npos) << answer;
    EXPECT_NE(answer.find("\"code\":\"REQUEST_TIMEOUT\""), std::string::npos) << answer;
    (*listener)->stop();
    // With the usual deadline the same application, locked, answers the MCP
    // route as a bridge error.
    auto usual = HttpListener::start(runtime, host, 0);
    ASSERT_TRUE(usual);
    const auto p2 = (*usual)->port();
    const std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    const auto locked = round_trip(p2, "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(p2) +
                                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(locked.starts_with("HTTP/1.1 423")) << locked;
    (*usual)->stop();
    runtime.shutdown();
}

// A data folder with one agent, and a host whose calls each stop where they
// note their sighting, after the token check, until the test lets them go.
struct HeldCalls {
    std::filesystem::path dir;
    std::optional<db::Database> database;
    std::string token;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t held = 0;
    bool go = false;
    BadTokenState bad;
    RequestWindows windows;
    ConnectionSightings sightings;
    AgentHost host;

    explicit HeldCalls(std::string_view name) {
        dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir / "orvane.db", db::DataKey(std::array<std::uint8_t, 32>{}), progress);
        EXPECT_TRUE(opened);
        if (opened) database.emplace(std::move(*opened));
        token = std::string(new_agent_token()->view());
        db::ApiClient client;
        client.id = "agent";
        client.name = "Agent";
        client.token_hash = token_digest(token);
        client.permissions = {db::AgentScope::read};
        client.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
        if (database) {
            EXPECT_TRUE(database->insert_api_client(client));
        }
        host.connections_on = [] { return true; };
        host.database = [this] { return database; };
        host.app_lock_on = [] { return false; };
        host.now = [] { return std::chrono::steady_clock::now(); };
        host.utc_now = [this] {
            std::unique_lock lock(mutex);
            ++held;
            changed.notify_all();
            changed.wait(lock, [&] { return go; });
            return std::chrono::system_clock::now();
        };
        host.sightings = &sightings;
        host.bad_tokens = &bad;
        host.windows = &windows;
        host.tools = &testing::meta_tool_catalogue();
    }
    ~HeldCalls() {
        release();
        database.reset();
        std::filesystem::remove_all(dir);
    }
    HeldCalls(const HeldCalls&) = delete;
    HeldCalls& operator=(const HeldCalls&) = delete;

    std::string status_request(std::uint16_t port) const {
        return "POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
               "\r\nAuthorization: Bearer " + token + "\r\nContent-Length: 0\r\n\r\n";
    }
    void release() {
        {
            std::lock_guard lock(mutex);
            go = true;
        }
        changed.notify_all();
    }
};

// Status calls sent one after another, each connecting once the ones
// before it are held: their answers, once the test lets them all go.
struct HeldCallers {
    HeldCalls& calls;
    std::vector<std::string> answers;
    std::vector<char> done;
    std::vector<std::thread> threads;

    HeldCallers(HeldCalls& c, std::uint16_t port, std::size_t count) : calls(c), answers(count), done(count, 0) {
        const auto request = calls.status_request(port);
        for (std::size_t i = 0; i < count; ++i) {
            threads.emplace_back([this, i, port, request] {
                auto answer = round_trip(port, request);
                std::lock_guard lock(calls.mutex);
                answers[i] = std::move(answer);
                done[i] = 1;
                calls.changed.notify_all();
            });
            std::unique_lock lock(calls.mutex);
            calls.changed.wait(lock, [&] { return calls.held == i + 1 || done[i]; });
        }
    }
    ~HeldCallers() { join(); }
    HeldCallers(const HeldCallers&) = delete;
    HeldCallers& operator=(const HeldCallers&) = delete;
    void join() {
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
};

// A tool call counts among the connections not yet admitted only until its
// token is accepted: with every place's worth of admitted calls still
// running, one more connection is served rather than closed unanswered.
TEST(HttpListener, AdmittedCallsStillRunningLeaveThePlacesFree) {
    HeldCalls calls("orvane-http-admit");
    ipc::Runtime runtime;
    auto listener = HttpListener::start(runtime, calls.host, 0);
    ASSERT_TRUE(listener);
    {
        HeldCallers callers(calls, (*listener)->port(), kHttpAdmissionSlots + 1);
        calls.release();
        callers.join();
        for (const auto& answer : callers.answers) EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    }
    (*listener)->stop();
    runtime.shutdown();
}

// The head is read at once when it is all there and waited for when it
// isn't: one cut inside each part of it, the rest sent a moment later, is
// still the one request it makes up.
TEST(HttpListener, HeadArrivingInPiecesIsStillRead) {
    HeldCalls calls("orvane-http-pieces");
    calls.release();
    ipc::Runtime runtime;
    auto listener = HttpListener::start(runtime, calls.host, 0);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    const auto request = calls.status_request(port);
    const std::vector<std::pair<std::string_view, std::size_t>> cuts = {
        {"request line", 9},
        {"a header's name", request.find("Authorization") + 4},
        {"the token", request.find("Bearer ") + 20},
        {"the blank line", request.size() - 1},
    };
    for (const auto& [where, at] : cuts) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        (void)!::send(fd, request.data(), at, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        (void)!::send(fd, request.data() + at, request.size() - at, MSG_NOSIGNAL);
        std::string answer;
        char buf[4096];
        for (ssize_t n; (n = ::recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << where << ": " << answer;
        EXPECT_NE(answer.find("\"client_name\""), std::string::npos) << where << ": " << answer;
    }
    (*listener)->stop();
    runtime.shutdown();
}

// `status`, `help` and one tool whose answer is larger than any socket
// takes at once.
class LargeAnswerTools final : public ToolCatalogue {
public:
    static constexpr std::size_t kText = 8 * 1024 * 1024;
    std::span<const AgentTool> tools() const override { return tools_; }
    nlohmann::json tool_record(const AgentTool& tool) const override { return {{"name", tool.name}}; }
    ToolOutcome run(const AgentTool&, const AdmittedClient&, const nlohmann::json&,
                    const db::Database&) const override {
        std::string text(kText, 'x');
        for (std::size_t i = 0; i < text.size(); i += 4096) text[i] = static_cast<char>('a' + (i / 4096) % 26);
        return nlohmann::json{{"text", std::move(text)}};
    }

private:
    std::array<AgentTool, 3> tools_{{{"status", kStatusToolId, kMetaScope},
                                     {"help", kHelpToolId, kMetaScope},
                                     {"large", 10, static_cast<std::uint8_t>(db::AgentScope::read)}}};
};

// An answer larger than the socket takes at once, to a client that reads
// slowly through a small window, still arrives whole and in order: what
// the pool's write left is written by the loop, and the end of file comes
// after it.
TEST(HttpListener, AnswerLargerThanTheSocketTakesArrivesWhole) {
    HeldCalls calls("orvane-http-large");
    calls.release();
    LargeAnswerTools tools;
    calls.host.tools = &tools;
    ipc::Runtime runtime;
    auto listener = HttpListener::start(runtime, calls.host, 0);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int small = 16 * 1024;
    ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    const auto request = "POST /v1/large HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                         "\r\nAuthorization: Bearer " + calls.token + "\r\nContent-Length: 0\r\n\r\n";
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    // Nothing read until the answer has filled the window and the socket.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string answer;
    std::vector<char> buf(64 * 1024);
    for (ssize_t n; (n = ::recv(fd, buf.data(), buf.size(), 0)) > 0;) answer.append(buf.data(), static_cast<std::size_t>(n));
    ::close(fd);
    ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 300);
    const auto head_end = answer.find("\r\n\r\n");
    const auto length_at = answer.find("Content-Length: ");
    ASSERT_LT(length_at, head_end);
    EXPECT_EQ(answer.size() - head_end - 4, std::stoul(answer.substr(length_at + 16)));
    const auto body = nlohmann::json::parse(answer.substr(head_end + 4), nullptr, false);
    ASSERT_TRUE(body.is_object()) << answer.substr(head_end, 300);
    EXPECT_EQ(body["text"], std::get<nlohmann::json>(tools.run({}, {}, {}, *calls.database))["text"]);
    (*listener)->stop();
    runtime.shutdown();
}

// The event loops share one count of open connections: with every slot
// held by calls spread over the loops, one more connection is closed
// unanswered, whichever loop takes it, and every held call is answered.
TEST(HttpListener, EveryLoopCountsAgainstTheSameConnectionSlots) {
    HeldCalls calls("orvane-http-slots");
    ipc::Runtime runtime;
    HttpLimits limits;
    limits.event_loops = 4;
    // The one agent here may hold every place.
    limits.client_share = kHttpConnectionSlots;
    limits.newcomer_places = 0;
    auto listener = HttpListener::start(runtime, calls.host, 0, limits);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    {
        HeldCallers callers(calls, port, kHttpConnectionSlots);
        {
            std::lock_guard lock(calls.mutex);
            ASSERT_EQ(calls.held, kHttpConnectionSlots);
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(round_trip(port, calls.status_request(port)), "");
        calls.release();
        callers.join();
        for (const auto& answer : callers.answers) EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    }
    (*listener)->stop();
    runtime.shutdown();
}

// A stop closes the connections still waiting for their head at once, and
// returns only once a call still running on the pool has ended, its answer
// unsent; the port is closed by then.
TEST(HttpListener, StopClosesOpenConnectionsAndWaitsForRunningCalls) {
    HeldCalls calls("orvane-http-stop");
    ipc::Runtime runtime;
    HttpLimits limits;
    limits.event_loops = 4;
    auto listener = HttpListener::start(runtime, calls.host, 0, limits);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    HeldCallers running(calls, port, 2);
    // Connections that never send a head, each on whichever loop takes it.
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        idle.push_back(fd);
    }
    std::atomic<bool> stopped{false};
    std::thread stopping([&] {
        (*listener)->stop();
        stopped = true;
    });
    char byte;
    for (int fd : idle) {
        // Ended: closed once taken, or reset by the closed port before a loop took it.
        const auto got = ::recv(fd, &byte, 1, 0);
        const int why = errno;
        EXPECT_TRUE(got == 0 || (got < 0 && why == ECONNRESET)) << got << " " << std::strerror(why);
        ::close(fd);
    }
    // The idle connections are closed while both calls are still held.
    EXPECT_FALSE(stopped.load());
    EXPECT_FALSE((*listener)->alive());
    calls.release();
    stopping.join();
    running.join();
    for (const auto& answer : running.answers) EXPECT_EQ(answer, "");
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_NE(::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
    ::close(fd);
    runtime.shutdown();
}

}  // namespace
}  // namespace orvane::bridge

namespace orvane::bridge {
namespace {

// One MCP request over HTTP: the status and the session id the answer names.
std::pair<int, std::string> mcp_post(std::uint16_t port, const std::string& token, const std::string& body,
                                     const std::string& session = {}) {
    std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                          "\r\nAuthorization: Bearer " + token +
                          "\r\nAccept: application/json, text/event-stream\r\nContent-Type: application/json\r\n";
    if (!session.empty()) request += "Mcp-Session-Id: " + session + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    const auto answer = round_trip(port, request);
    const int status = answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
    std::string id;
    if (auto at = answer.find("Mcp-Session-Id: "); at != std::string::npos)
        id = answer.substr(at + 16, answer.find("\r\n", at) - at - 16);
    return {status, id};
}

constexpr std::string_view kInitialize =
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18","capabilities":{},)"
    R"("clientInfo":{"name":"t","version":"1"}}})";
constexpr std::string_view kPing = R"({"jsonrpc":"2.0","id":2,"method":"ping"})";

// Sessions are kept per client and in all up to their bounds, the least
// recently used going first; a session is its own client's only, goes once
// unused for its idle time, and goes with a client no longer active.
TEST(HttpListener, McpSessionsAreBoundedExpiredAndDroppedWithTheirClient) {
    HeldCalls calls("orvane-http-sessions");
    calls.release();
    std::atomic<std::int64_t> seconds{0};
    const auto start = std::chrono::steady_clock::now();
    calls.host.now = [&] { return start + std::chrono::seconds(seconds.load()); };
    const auto other = std::string(new_agent_token()->view());
    db::ApiClient second;
    second.id = "other";
    second.name = "Other";
    second.token_hash = token_digest(other);
    second.permissions = {db::AgentScope::read};
    second.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
    ASSERT_TRUE(calls.database->insert_api_client(second));
    ipc::Runtime runtime;
    HttpLimits limits;
    limits.sessions_per_client = 2;
    limits.sessions_in_all = 3;
    limits.session_idle = std::chrono::minutes(1);
    auto listener = HttpListener::start(runtime, calls.host, 0, limits);
    ASSERT_TRUE(listener);
    auto& l = **listener;
    const auto port = l.port();
    const auto open = [&](const std::string& token) {
        ++seconds;  // each later than the one before
        auto [status, id] = mcp_post(port, token, std::string(kInitialize));
        EXPECT_EQ(status, 200);
        return id;
    };
    const auto ping = [&](const std::string& token, const std::string& id) {
        ++seconds;
        return mcp_post(port, token, std::string(kPing), id).first;
    };

    const auto a1 = open(calls.token), a2 = open(calls.token), a3 = open(calls.token);
    EXPECT_EQ(ping(calls.token, a1), 404);  // the client's least recently used went
    EXPECT_EQ(ping(calls.token, a2), 200);
    EXPECT_EQ(ping(other, a2), 404);  // another client's session is no session
    const auto b1 = open(other);
    // A fourth session in all: the least recently used of all (a3) goes.
    const auto b2 = open(other);
    EXPECT_EQ(ping(calls.token, a3), 404);
    EXPECT_EQ(ping(calls.token, a2), 200);
    EXPECT_EQ(ping(other, b1), 200);

    // Unused for its idle time, a session goes; one used meanwhile stays.
    seconds += 50;
    EXPECT_EQ(ping(other, b2), 200);
    seconds += 20;
    EXPECT_EQ(ping(calls.token, a2), 404);
    EXPECT_EQ(ping(other, b2), 200);

    // A client no longer active loses its sessions with its connections.
    l.close_inactive({"agent"});
    EXPECT_EQ(ping(other, b2), 404);
    l.stop();
    runtime.shutdown();
}

}  // namespace
}  // namespace orvane::bridge
