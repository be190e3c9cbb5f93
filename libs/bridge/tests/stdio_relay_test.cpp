#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>

#include "orvane/bridge/local_socket.hpp"
#include "orvane/bridge/socket_server.hpp"
#include "orvane/bridge/stdio_proxy.hpp"

namespace orvane::bridge {
namespace {

// The tool's input and output as pipes, the program's end of the socket as
// the other half of a socket pair, and the relay running between them.
struct Relay {
    OwnedFd input_read, input_write, output_read, output_write, sock, server;
    std::future<RelayEnd> done;

    Relay() {
        int in[2], out[2], pair[2];
        EXPECT_EQ(::pipe(in), 0);
        EXPECT_EQ(::pipe(out), 0);
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        input_read = OwnedFd(in[0]);
        input_write = OwnedFd(in[1]);
        output_read = OwnedFd(out[0]);
        output_write = OwnedFd(out[1]);
        sock = OwnedFd(pair[0]);
        server = OwnedFd(pair[1]);
        done = std::async(std::launch::async,
                          [this] { return relay_both_ways(input_read.get(), output_write.get(), sock.get()); });
    }
    ~Relay() {
        // Ends a relay that a failed check left running.
        input_write = OwnedFd{};
        server = OwnedFd{};
        if (done.valid()) done.wait();
    }

    // Generous: the relay ends at once, a loaded machine may be slow to say so.
    bool ended() { return done.wait_for(std::chrono::seconds(60)) == std::future_status::ready; }
};

std::string read_some(int fd) {
    char buf[256];
    const auto n = ::read(fd, buf, sizeof buf);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

TEST(StdioRelay, CopiesBothWaysAndEndsWithEitherDirection) {
    {
        Relay r;
        ASSERT_EQ(::write(r.input_write.get(), "ask\n", 4), 4);
        EXPECT_EQ(read_some(r.server.get()), "ask\n");
        ASSERT_EQ(::write(r.server.get(), "answer\n", 7), 7);
        EXPECT_EQ(read_some(r.output_read.get()), "answer\n");
        // The tool closes its input while the program still holds the
        // connection open: the relay ends without waiting for an answer, and
        // the program hears that the connection is gone.
        r.input_write = OwnedFd{};
        ASSERT_TRUE(r.ended());
        char byte = 0;
        EXPECT_EQ(::recv(r.server.get(), &byte, 1, 0), 0);
    }
    {
        // The program closes the connection while the tool's input stays open.
        Relay r;
        r.server = OwnedFd{};
        ASSERT_TRUE(r.ended());
    }
}

TEST(StdioRelay, WhatTheProgramNeverAnsweredIsLeftToTheProxy) {
    const std::string no_place =
        R"({"error":{"code":-32001,"message":")" + std::string(kAllPlacesTaken) + R"("},"id":null,"jsonrpc":"2.0"})" +
        "\n";
    const struct {
        const char* name;
        std::string first_from_program;  // empty: none before the close
        bool left;
    } cases[] = {
        {"closed unanswered", "", true},
        {"no place", no_place, true},
        {"answered, then closed", "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":{}}\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Relay r;
        ASSERT_EQ(::write(r.input_write.get(), "ask\n", 4), 4);
        EXPECT_EQ(read_some(r.server.get()), "ask\n");
        if (!c.first_from_program.empty()) {
            ASSERT_EQ(::write(r.server.get(), c.first_from_program.data(), c.first_from_program.size()),
                      static_cast<ssize_t>(c.first_from_program.size()));
        }
        r.server = OwnedFd{};
        ASSERT_TRUE(r.ended());
        const auto end = r.done.get();
        EXPECT_EQ(end.unanswered.has_value(), c.left);
        if (c.left) {
            EXPECT_EQ(*end.unanswered, "ask\n");
        }
    }
    // The tool ending its input first is a plain end, answered or not.
    Relay r;
    ASSERT_EQ(::write(r.input_write.get(), "ask\n", 4), 4);
    EXPECT_EQ(read_some(r.server.get()), "ask\n");
    r.input_write = OwnedFd{};
    ASSERT_TRUE(r.ended());
    EXPECT_FALSE(r.done.get().unanswered);
}

}  // namespace
}  // namespace orvane::bridge
