#include "listener/connection_guard.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace orvane::server {
namespace {

// A read waiting on the socket when its deadline shuts it down.
bool read_side_shut(int fd) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 10'000) != 1) return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

TEST(Deadline, OneThatFiredBeforeItCouldBeMovedStaysPassed) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    Deadlines all;
    {
        Deadline deadline(all, pair[0]);
        deadline.arm(std::chrono::milliseconds(1), SHUT_RD);
        ASSERT_TRUE(read_side_shut(pair[0]));
        // Moved on once the wait's window moved: the socket was shut all the same, so the read
        // that fails next is the deadline's doing, not the client's.
        deadline.move_to(std::chrono::steady_clock::now() + std::chrono::hours(1), SHUT_RD);
        EXPECT_TRUE(deadline.passed());
        // A new wait starts afresh.
        deadline.arm(std::chrono::hours(1), SHUT_RD);
        EXPECT_FALSE(deadline.passed());
    }
    {
        Deadline deadline(all, pair[1]);
        deadline.arm(std::chrono::hours(1), SHUT_RD);
        deadline.move_to(std::chrono::steady_clock::now() + std::chrono::hours(2), SHUT_RD);
        EXPECT_FALSE(deadline.passed());
    }
    ::close(pair[0]);
    ::close(pair[1]);
}

}  // namespace
}  // namespace orvane::server
