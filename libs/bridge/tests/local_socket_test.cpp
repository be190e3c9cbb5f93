/*
 * Tries the bridge's Unix socket with real sockets in a temporary folder. The fixture gives each
 * test that folder, closed to other users, and a socket name made from the effective user id.
 * Tests bind the name with listen_local_socket, connect with connect_checked, which holds the
 * serving program against an expected path, and accept only the same user. Refusals are told apart
 * by their SocketFailure value, and replacing a LocalListener with an empty one frees its name for
 * the next step.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "orvane/bridge/local_socket.hpp"
#include "orvane/testing/temp_folder.hpp"

namespace orvane::bridge {
namespace {

class LocalSocket : public ::testing::Test {
protected:
    // Listening is refused in a folder that group or others may enter, so the mode is set outright
    // here.
    void SetUp() override { ::chmod(dir.path().c_str(), 0700); }
    testing::TempFolder dir{"orvane-bridge-sock"};
    std::string name = bridge_socket_name("app", ::geteuid());
};

// A bound socket file left behind, as by a process that died.
void leave_socket_file(const std::filesystem::path& path) {
    // Closing a bound Unix socket doesn't unlink its name, so the file stays with nobody listening
    // behind it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::close(fd);
}

TEST_F(LocalSocket, ServesThisUserAndChecksTheServer) {
    EXPECT_EQ(name, "orvane-todo-mcp.app." + std::to_string(::geteuid()));
    auto l = listen_local_socket(dir.path(), name);
    ASSERT_TRUE(l) << l.error().message;
    struct stat st {};
    ASSERT_EQ(::stat(l->path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // This one process is both server and client, so its own executable is the one the check must
    // accept.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    // The connection completes in the listen queue, which is why one thread can connect first and
    // accept afterwards.
    auto c = connect_checked(l->path(), self);
    ASSERT_TRUE(c) << c.error().message;
    auto served = l->accept_same_user();
    ASSERT_TRUE(served) << served.error().message;

    auto foreign = connect_checked(l->path(), "/bin/true");
    ASSERT_FALSE(foreign);
    EXPECT_EQ(foreign.error().failure, SocketFailure::foreign_peer);
    EXPECT_EQ(foreign.error().message, "the program on the socket isn't Orvane");

    const auto path = l->path();
    *l = LocalListener{};
    EXPECT_FALSE(std::filesystem::exists(path));  // the holder removes its name
}

TEST_F(LocalSocket, TheNameBelongsToTheFirstInstance) {
    auto first = listen_local_socket(dir.path(), name);
    ASSERT_TRUE(first);
    auto second = listen_local_socket(dir.path(), name);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().failure, SocketFailure::name_taken);
    // The refused second instance leaves the first one's socket alone.
    EXPECT_TRUE(std::filesystem::exists(first->path()));
    // Connecting again shows that the name still leads to a live listener, not just that a file is
    // there.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_TRUE(connect_checked(first->path(), self));
}

TEST_F(LocalSocket, StaleSocketsGoOtherFilesStay) {
    leave_socket_file(dir.path() / name);
    auto l = listen_local_socket(dir.path(), name);
    ASSERT_TRUE(l) << l.error().message;
    *l = LocalListener{};

    std::ofstream(dir.path() / name) << "mine";
    auto refused = listen_local_socket(dir.path(), name);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().failure, SocketFailure::not_a_socket);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / name));

    // One execute bit is enough for a refusal: 0710 lets only the group pass, 0701 only others.
    for (const mode_t mode : {0755, 0710, 0701}) {
        SCOPED_TRACE(mode);
        const auto open_dir = dir.path() / ("open" + std::to_string(mode));
        std::filesystem::create_directory(open_dir);
        ::chmod(open_dir.c_str(), mode);
        auto r = listen_local_socket(open_dir, name);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().failure, SocketFailure::folder_not_private);
    }
}

TEST_F(LocalSocket, AnotherUsersClientIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    // A folder others may pass through, so the peer check is what refuses.
    const auto open_dir = dir.path() / "open";
    std::filesystem::create_directory(open_dir);
    ::chmod(dir.path().c_str(), 0711);
    ::chmod(open_dir.c_str(), 0711);
    const auto path = open_dir / "s";
    // Bound by hand because listen_local_socket would refuse this 0711 folder.
    OwnedFd lfd(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(::bind(lfd.get(), reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ::chmod(path.c_str(), 0777);
    ASSERT_EQ(::listen(lfd.get(), 4), 0);

    // Forked after listen, so the child can't connect too early. Its exit code names the step that
    // failed: 2 changing user, 3 connecting, 4 reading anything but end of file.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing it would be refused.
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) ::_exit(3);
        char byte = 0;
        // Closed by the server: read gives end of file.
        ::_exit(::read(fd, &byte, 1) == 0 ? 0 : 4);
    }
    auto r = accept_from_same_user(lfd.get());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().failure, SocketFailure::foreign_peer);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace orvane::bridge
