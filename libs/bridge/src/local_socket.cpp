/*
 * Opens Unix stream sockets meant for the processes of one user. The listening side takes a lock
 * file, clears a leftover socket and binds; the accepting and the connecting side both ask the
 * kernel who the peer is before they hand the descriptor on. OwnedFd closes a descriptor on an
 * early return, and a failed system call comes back as a SocketError value.
 */
#include "orvane/bridge/local_socket.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orvane::bridge {

// The descriptor held so far is closed before the new one is taken, and -1 left in the source
// keeps its destructor from closing it again.
OwnedFd& OwnedFd::operator=(OwnedFd&& o) noexcept {
    if (this != &o) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

OwnedFd::~OwnedFd() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

std::unexpected<SocketError> fail(SocketFailure f, std::string message, int code = 0) {
    return std::unexpected(SocketError{f, std::move(message), code});
}

std::unexpected<SocketError> os_fail(std::string what) {
    // errno is copied first, because the string work and strerror below may change it.
    const int code = errno;
    return fail(SocketFailure::io, what + ": " + std::strerror(code), code);
}

SocketResult<sockaddr_un> address_of(const std::filesystem::path& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const auto& text = path.native();
    // The path needs room for its closing zero too: with Linux's 108 byte sun_path, 107 bytes is
    // the longest that fits.
    if (text.size() >= sizeof addr.sun_path) return fail(SocketFailure::io, "the socket's path is too long");
    std::memcpy(addr.sun_path, text.c_str(), text.size() + 1);
    return addr;
}

}  // namespace

std::string bridge_socket_name(std::string_view instance, uid_t uid) {
    return "orvane-todo-mcp." + std::string(instance) + "." + std::to_string(uid);
}

std::filesystem::path login_runtime_folder() { return "/run/user/" + std::to_string(::geteuid()); }

// The variable's folder is returned unchecked; only the fallback has to prove itself here.
// listen_local_socket() checks whichever folder it's given.
std::optional<std::filesystem::path> runtime_folder() {
    const char* v = std::getenv("XDG_RUNTIME_DIR");
    if (v && *v) return std::filesystem::path(v);
    // A tool may start its agents with a trimmed environment; the login's
    // own folder is where the session's variable would have pointed.
    auto folder = login_runtime_folder();
    struct stat st {};
    // lstat doesn't follow a link, so a symlink in the folder's place fails S_ISDIR.
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 0777) != 0700)
        return std::nullopt;
    return folder;
}

SocketResult<PeerCredentials> peer_credentials(int fd) {
    ucred cred{};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return os_fail("reading the peer's identity");
    return PeerCredentials{cred.pid, cred.uid, cred.gid};
}

// close() comes first, so this listener's own name is removed while its old path_ is still known.
LocalListener& LocalListener::operator=(LocalListener&& o) noexcept {
    if (this != &o) {
        close();
        socket_ = std::move(o.socket_);
        lock_ = std::move(o.lock_);
        path_ = std::move(o.path_);
    }
    return *this;
}

LocalListener::~LocalListener() { close(); }

// The order matters: the name goes while the lock is still held, and the lock goes last. Otherwise
// another process could lock and bind in between, and its new socket would be the one removed. A
// second call finds both descriptors empty and does nothing.
void LocalListener::close() {
    // Only the lock's holder may remove the name.
    if (socket_ && lock_) ::unlink(path_.c_str());
    socket_ = OwnedFd{};
    lock_ = OwnedFd{};
}

// A signal during the wait only repeats accept4. A connection from another user is closed by
// conn's destructor on the way out, so the caller gets just the error.
SocketResult<OwnedFd> accept_from_same_user(int listen_fd) {
    int fd = -1;
    do {
        fd = ::accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return os_fail("accepting a connection");
    OwnedFd conn(fd);
    const auto peer = peer_credentials(fd);
    if (!peer) return std::unexpected(peer.error());
    if (peer->uid != ::geteuid())
        return fail(SocketFailure::foreign_peer, "a connection from another user was refused");
    return conn;
}

SocketResult<LocalListener> listen_local_socket(const std::filesystem::path& folder, std::string_view name) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) return os_fail("reading the socket's folder");
    // The mask covers all group and other bits: 0700 passes, while 0750 leaves 050 and is refused.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return fail(SocketFailure::folder_not_private, "the socket's folder isn't this user's alone");

    LocalListener l;
    l.path_ = folder / std::string(name);
    const auto lock_path = folder / (std::string(name) + ".lock");
    // O_NOFOLLOW refuses a symlink as the lock file, and O_CLOEXEC keeps a program started by exec
    // from holding the lock on. The file stays behind after close(): removing it would let two
    // processes lock two different files under one name.
    const int lock_fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock_fd < 0) return os_fail("opening the socket's lock");
    l.lock_ = OwnedFd(lock_fd);
    if (::flock(lock_fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            l.lock_ = OwnedFd{};
            return fail(SocketFailure::name_taken, "another Orvane already serves agents under this name");
        }
        return os_fail("locking the socket's name");
    }
    // With the lock held, no other listener made here can be serving this name, so a socket found
    // now is a leftover. It has to go, as bind fails on an existing path.
    if (::lstat(l.path_.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode)) return fail(SocketFailure::not_a_socket, "something else has the socket's name");
        if (::unlink(l.path_.c_str()) != 0) return os_fail("removing a stale socket");
    }
    const auto addr = address_of(l.path_);
    if (!addr) return std::unexpected(addr.error());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return os_fail("making the socket");
    // From here on l holds both lock and socket, so a failed return also removes the name, through
    // close().
    l.socket_ = OwnedFd(fd);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr) != 0) return os_fail("binding the socket");
    // Until listen is called, connections are refused, so the mode is narrowed to 0600 before a
    // client can get in.
    if (::chmod(l.path_.c_str(), 0600) != 0 || ::listen(fd, 64) != 0) return os_fail("opening the socket");
    return l;
}

// The peer is only known once connected, so the checks follow connect, and the caller gets the
// descriptor only after they pass.
SocketResult<OwnedFd> connect_checked(const std::filesystem::path& socket, const std::filesystem::path& server_exe) {
    const auto addr = address_of(socket);
    if (!addr) return std::unexpected(addr.error());
    OwnedFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd) return os_fail("making the socket");
    int r = 0;
    do {
        r = ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*addr), sizeof *addr);
    } while (r != 0 && errno == EINTR);
    if (r != 0) return os_fail("connecting to Orvane");
    const auto peer = peer_credentials(fd.get());
    if (!peer) return std::unexpected(peer.error());
    if (peer->uid != ::geteuid()) return fail(SocketFailure::foreign_peer, "the socket belongs to another user");
    std::error_code ec1, ec2;
    // The kernel's link holds a resolved path, so server_exe is resolved as well before the two
    // are compared. If the running program's file has been deleted or replaced, the link ends in "
    // (deleted)" and the comparison fails.
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(peer->pid) + "/exe", ec1);
    const auto expected = std::filesystem::weakly_canonical(server_exe, ec2);
    if (ec1 || ec2 || exe != expected)
        return fail(SocketFailure::foreign_peer, "the program on the socket isn't Orvane");
    return fd;
}

}  // namespace orvane::bridge
