// The bridge's local socket: "orvane-todo-mcp.<instance>.<uid>" in the
// user's runtime folder, 0600 in a folder only the user can open, held by
// the first instance through a lock file beside it (a stale socket is
// removed only under that lock), every peer's uid checked, and, for the
// stdio proxy, the server checked to be this user's copy of the program.
// Blocking calls; each object is used by one thread at a time.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvane/base/result.hpp"

namespace orvane::bridge {

// A file descriptor, closed when dropped.
class OwnedFd {
public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    OwnedFd(OwnedFd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    OwnedFd& operator=(OwnedFd&& o) noexcept;
    OwnedFd(const OwnedFd&) = delete;
    OwnedFd& operator=(const OwnedFd&) = delete;
    ~OwnedFd();
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

enum class SocketFailure { folder_not_private, name_taken, not_a_socket, foreign_peer, io };

struct SocketError {
    SocketFailure failure = SocketFailure::io;
    std::string message;
    int os_code = 0;
};

template <class T>
using SocketResult = base::Result<T, SocketError>;

// "orvane-todo-mcp.<instance>.<uid>".
std::string bridge_socket_name(std::string_view instance, uid_t uid);
// "/run/user/<uid>", the folder a login session gives this user.
std::filesystem::path login_runtime_folder();
// $XDG_RUNTIME_DIR; when unset or empty, the login's folder if it is this
// user's alone (0700); none otherwise.
std::optional<std::filesystem::path> runtime_folder();

struct PeerCredentials {
    pid_t pid = 0;
    uid_t uid = 0;
    gid_t gid = 0;
};
SocketResult<PeerCredentials> peer_credentials(int fd);

// Accepts one connection on a listening socket and keeps it only when the
// peer runs as this user.
SocketResult<OwnedFd> accept_from_same_user(int listen_fd);

class LocalListener {
public:
    LocalListener() = default;
    LocalListener(LocalListener&&) noexcept = default;
    LocalListener& operator=(LocalListener&&) noexcept;
    ~LocalListener();

    // A peer of this user, or foreign_peer (its connection already closed).
    SocketResult<OwnedFd> accept_same_user() const { return accept_from_same_user(socket_.get()); }
    int fd() const { return socket_.get(); }
    const std::filesystem::path& path() const { return path_; }

private:
    friend SocketResult<LocalListener> listen_local_socket(const std::filesystem::path&, std::string_view);
    void close();
    OwnedFd socket_;
    OwnedFd lock_;
    std::filesystem::path path_;
};

// name_taken when another instance holds the lock; folder_not_private when
// the folder isn't this user's alone; not_a_socket when something else has
// the socket's name.
SocketResult<LocalListener> listen_local_socket(const std::filesystem::path& folder, std::string_view name);

// Connects and checks that the server runs as this user from `server_exe`
// (compared after making both canonical).
SocketResult<OwnedFd> connect_checked(const std::filesystem::path& socket, const std::filesystem::path& server_exe);

}  // namespace orvane::bridge
