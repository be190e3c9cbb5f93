#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "orvane/bridge/http_server.hpp"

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

}  // namespace
}  // namespace orvane::bridge
