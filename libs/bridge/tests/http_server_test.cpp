#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "orvane/bridge/agent_token.hpp"
#include "orvane/bridge/connection_sightings.hpp"
#include "orvane/bridge/http_server.hpp"
#include "orvane/db/database_files.hpp"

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
    host.tools = &meta_tool_catalogue();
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

// A tool call counts among the connections not yet admitted only until its
// token is accepted: with every place's worth of admitted calls still
// running, one more connection is served rather than closed unanswered.
TEST(HttpListener, AdmittedCallsStillRunningLeaveThePlacesFree) {
    const auto dir = std::filesystem::temp_directory_path() / ("orvane-http-admit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    db::NullProgressSink progress;
    auto opened = db::open_database(dir / "orvane.db", db::DataKey(std::array<std::uint8_t, 32>{}), progress);
    ASSERT_TRUE(opened);
    std::optional<db::Database> database(std::move(*opened));
    const auto token = std::string(new_agent_token()->view());
    db::ApiClient client;
    client.id = "agent";
    client.name = "Agent";
    client.token_hash = token_digest(token);
    client.permissions = {db::AgentScope::read};
    client.created_at = domain::Timestamp::from_time_point(std::chrono::system_clock::now());
    ASSERT_TRUE(database->insert_api_client(client));

    // Each call stops where it notes its sighting, after the token check,
    // until the test lets them all go.
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t held = 0;
    bool go = false;
    ipc::Runtime runtime;
    BadTokenState bad;
    RequestWindows windows;
    ConnectionSightings sightings;
    AgentHost host;
    host.connections_on = [] { return true; };
    host.database = [&] { return database; };
    host.app_lock_on = [] { return false; };
    host.now = [] { return std::chrono::steady_clock::now(); };
    host.utc_now = [&] {
        std::unique_lock lock(mutex);
        ++held;
        changed.notify_all();
        changed.wait(lock, [&] { return go; });
        return std::chrono::system_clock::now();
    };
    host.sightings = &sightings;
    host.bad_tokens = &bad;
    host.windows = &windows;
    host.tools = &meta_tool_catalogue();
    auto listener = HttpListener::start(runtime, host, 0);
    ASSERT_TRUE(listener);
    const auto port = (*listener)->port();
    const std::string status = "POST /v1/status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
                               "\r\nAuthorization: Bearer " + token + "\r\nContent-Length: 0\r\n\r\n";
    constexpr std::size_t kCalls = kHttpAdmissionSlots + 1;
    std::vector<std::string> answers(kCalls);
    std::vector<char> done(kCalls, 0);
    std::vector<std::thread> callers;
    for (std::size_t i = 0; i < kCalls; ++i) {
        callers.emplace_back([&, i] {
            auto answer = round_trip(port, status);
            std::lock_guard lock(mutex);
            answers[i] = std::move(answer);
            done[i] = 1;
            changed.notify_all();
        });
        // Each connects once the ones before it are held, the last with
        // every place's worth of calls running.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return held == i + 1 || done[i]; });
    }
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    changed.notify_all();
    for (auto& t : callers) t.join();
    for (const auto& answer : answers) EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    (*listener)->stop();
    runtime.shutdown();
    database.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace orvane::bridge
