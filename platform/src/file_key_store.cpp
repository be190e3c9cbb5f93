/*
 * Keeps the wrapping key in a file that must belong to the current user and be closed to everyone
 * else. Loading, storing, removing and locking each start with open_folder, which checks the
 * folder and returns a descriptor; the files are then reached relative to that descriptor, so the
 * folder checked is the folder used. A new key is written under a temporary name and linked into
 * place, and a separate lock file lets callers hold off other processes across several of these
 * calls. The default key path is worked out here too.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "orvane/base/hex.hpp"
#include "orvane/base/random.hpp"
#include "orvane/platform/user_key_store.hpp"

namespace orvane::platform {

namespace {

namespace fs = std::filesystem;

// Owns one descriptor and closes it on each way out. It cannot be copied, as two owners would
// close the same number twice; setting fd to -1 gives up ownership.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    explicit operator bool() const { return fd >= 0; }
};

// Not ours, or readable or writable by anyone else: refused.
const char* unsafe_reason(const struct stat& st) {
    if (st.st_uid != ::geteuid()) return "owned by another user";
    // Any group or other bit counts: 0640 & 077 leaves 040 and is refused, 0600 leaves 0 and
    // passes.
    if (st.st_mode & 077) return "open to group or others";
    return nullptr;
}

// The key's folder, made private when missing, checked when present. One of
// ours that others could write to but that holds no key yet (a first start
// in a folder made by something else) is made private and used: there is
// nothing in it to distrust. One that already holds a key is refused, as
// that key could have been planted.
base::Result<int, std::uint32_t> open_folder(const fs::path& dir, const fs::path& key, const base::Logger& log) {
    // Missing parents get the usual modes; only the last folder is made private.
    if (!dir.parent_path().empty()) {
        std::error_code ec;
        fs::create_directories(dir.parent_path(), ec);
        if (ec) return std::unexpected(status::from_errno(ec.value()));
    }
    bool made = ::mkdir(dir.c_str(), 0700) == 0;
    if (!made && errno != EEXIST) return std::unexpected(status::from_errno(errno));
    // A symbolic link or a plain file at this path fails to open. From here the checks use the
    // descriptor, so a later swap of the path cannot change what was checked.
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        log.error("wrapping key folder refused", {{"path", dir}, {"reason", "not a folder"}});
        return std::unexpected(e == ENOTDIR || e == ELOOP ? status::E_ACCESSDENIED : status::from_errno(e));
    }
    Fd guard(fd);
    // A umask could have taken the owner's bits away.
    if (made && ::fchmod(fd, 0700) != 0) return std::unexpected(status::from_errno(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::unexpected(status::from_errno(errno));
    if (st.st_uid == ::geteuid() && (st.st_mode & 077)) {
        const std::string name = key.filename().string();
        auto holds_key = [&] {
            struct stat held {};
            // Any failure but ENOENT counts as holding a key, since absence has not been shown.
            return ::fstatat(fd, name.c_str(), &held, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
        };
        // Looked in before and after it is closed: a key that came in
        // meanwhile leaves the folder as it was, to be refused again.
        bool planted = holds_key();
        if (!planted) {
            if (::fchmod(fd, 0700) != 0) return std::unexpected(status::from_errno(errno));
            planted = holds_key();
            // 07777 puts back the set-id and sticky bits along with the permissions.
            if (planted) static_cast<void>(::fchmod(fd, st.st_mode & 07777));
        }
        if (planted) {
            log.error("wrapping key folder refused",
                      {{"path", dir},
                       {"reason", "open to group or others"},
                       {"advice", "the key file in it may not be yours alone: if it is, make the folder yours with "
                                  "chmod 700 and start again; else move the folder away and enter the Recovery Kit"}});
            return std::unexpected(status::E_ACCESSDENIED);
        }
        log.info("wrapping key folder was open to others and held no key; made private", {{"path", dir}});
        // st was read before the chmod, so it is brought in line for the check below: 0755 becomes
        // 0700.
        st.st_mode &= ~mode_t(077);
    }
    if (const char* why = unsafe_reason(st)) {
        log.error("wrapping key folder refused", {{"path", dir}, {"reason", why}});
        return std::unexpected(status::E_ACCESSDENIED);
    }
    // The descriptor now belongs to the caller, which must close it.
    guard.fd = -1;
    return fd;
}

// An empty optional means there is no such file; a file that is there but refused or unreadable is
// an error, so callers do not take it for a missing key.
base::Result<std::optional<base::SecretBuffer>, std::uint32_t> read_at(int dir, const fs::path& file,
                                                                       const base::Logger& log) {
    std::string name = file.filename().string();
    // O_NONBLOCK keeps a FIFO under this name from hanging the open, and O_NOCTTY keeps a terminal
    // from becoming the controlling one. The type is checked once the file is open.
    int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) return std::optional<base::SecretBuffer>();
        if (e == ELOOP) {
            log.error("wrapping key file refused", {{"path", file}, {"reason", "a symbolic link"}});
            return std::unexpected(status::E_ACCESSDENIED);
        }
        return std::unexpected(status::from_errno(e));
    }
    Fd guard(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::unexpected(status::from_errno(errno));
    const char* why = S_ISREG(st.st_mode) ? unsafe_reason(st) : "not a regular file";
    if (why) {
        log.error("wrapping key file refused", {{"path", file}, {"reason", why}});
        return std::unexpected(status::E_ACCESSDENIED);
    }
    // One byte more than a key, so that a file that is too long shows: with 32-byte keys it reads
    // 33 bytes and is rejected instead of being cut to fit. Short and empty files fail the same
    // test.
    base::SecretBuffer key(kWrappingKeyBytes + 1);
    std::size_t got = 0;
    while (got < key.size()) {
        ssize_t n = ::read(fd, key.data() + got, key.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::unexpected(status::from_errno(errno));
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got != kWrappingKeyBytes) return std::unexpected(status::NTE_BAD_KEY_STATE);
    return std::optional(base::SecretBuffer::copy_of(key.span().first(kWrappingKeyBytes)));
}

}  // namespace

KeyCreationLock& KeyCreationLock::operator=(KeyCreationLock&& o) noexcept {
    if (this != &o) {
        // A lock already held here is released before the other one is taken over, and the source
        // is left with -1 so that its destructor closes nothing.
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(o.fd_, -1);
    }
    return *this;
}

KeyCreationLock::~KeyCreationLock() {
    // Closing the descriptor releases the flock.
    if (fd_ >= 0) ::close(fd_);
}

// Goes through open_folder, so even a load makes the folder when it is missing.
base::Result<std::optional<base::SecretBuffer>, std::uint32_t> FileKeyStore::load() {
    Fd dir(TRY(open_folder(file_.parent_path(), file_, log_)));
    return read_at(dir.fd, file_, log_);
}

// Never replaces a key already in place. The result is the key that the file holds afterwards,
// which may not be the one passed in, so callers must go on with the returned one.
base::Result<base::SecretBuffer, std::uint32_t> FileKeyStore::store(const base::SecretBuffer& key) {
    if (key.size() != kWrappingKeyBytes) return std::unexpected(status::E_INVALIDARG);
    Fd dir(TRY(open_folder(file_.parent_path(), file_, log_)));
    // A random part in the name keeps a temporary file left by a stopped run from blocking the
    // O_EXCL create.
    std::uint8_t tag[4];
    if (!base::random_bytes({tag, sizeof tag})) return std::unexpected(status::E_FAIL);
    std::string tmp = file_.filename().string() + "." + base::lower_hex(tag) + ".tmp";
    int fd = ::openat(dir.fd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(status::from_errno(errno));
    int e = 0;
    {
        Fd out(fd);
        // The mode given to openat is cut down by the umask; this sets it exactly.
        if (::fchmod(fd, 0600) != 0) e = errno;
        std::size_t done = 0;
        while (e == 0 && done < key.size()) {
            ssize_t n = ::write(fd, key.data() + done, key.size() - done);
            if (n < 0 && errno == EINTR) continue;
            // A write that takes no bytes becomes EIO, as the loop would otherwise spin.
            if (n <= 0) e = n < 0 ? errno : EIO;
            else done += static_cast<std::size_t>(n);
        }
        // The bytes must be on disk before the final name points at them, or a crash could leave a
        // key file with missing contents.
        if (e == 0 && ::fsync(fd) != 0) e = errno;
    }
    // link, not rename: of two creators racing, the first key in place stays.
    bool rival = false;
    if (e == 0 && ::linkat(dir.fd, tmp.c_str(), dir.fd, file_.filename().c_str(), 0) != 0) {
        if (errno == EEXIST) rival = true;
        else e = errno;
    }
    ::unlinkat(dir.fd, tmp.c_str(), 0);
    if (e != 0) return std::unexpected(status::from_errno(e));
    // Flushes the folder entry itself; syncing the file does not make its new name last.
    if (::fsync(dir.fd) != 0) return std::unexpected(status::from_errno(errno));
    if (!rival) return key.clone();
    // Another creator won, so its key is read back with the same checks as any load.
    auto kept = TRY(read_at(dir.fd, file_, log_));
    if (!kept) return std::unexpected(status::NTE_BAD_KEY_STATE);
    return std::move(*kept);
}

// A file that is already gone counts as success, so the call can be repeated.
base::Result<void, std::uint32_t> FileKeyStore::remove() {
    Fd dir(TRY(open_folder(file_.parent_path(), file_, log_)));
    if (::unlinkat(dir.fd, file_.filename().c_str(), 0) != 0) {
        if (errno == ENOENT) return {};
        return std::unexpected(status::from_errno(errno));
    }
    if (::fsync(dir.fd) != 0) return std::unexpected(status::from_errno(errno));
    return {};
}

// The lock sits on its own file because the key file may not exist yet and can be removed. The
// lock file is left behind on release. flock is advisory: it holds off only those who also take
// it.
base::Result<KeyCreationLock, std::uint32_t> FileKeyStore::lock(std::chrono::milliseconds wait) {
    Fd dir(TRY(open_folder(file_.parent_path(), file_, log_)));
    std::string name = file_.filename().string() + ".lock";
    int fd = ::openat(dir.fd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return std::unexpected(status::from_errno(errno));
    // Takes ownership before the loop, so the error returns below close the descriptor.
    KeyCreationLock held(fd);
    auto until = std::chrono::steady_clock::now() + wait;
    // Tries without blocking and sleeps 20 ms between tries, which lets the wait have an end. A
    // wait of zero still makes one try.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return std::unexpected(status::from_errno(errno));
        if (std::chrono::steady_clock::now() >= until) {
            log_.warn("wrapping key lock not free", {{"path", file_}});
            return std::unexpected(status::NTE_DEVICE_NOT_READY);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return held;
}

// Looks without changing anything for one case that open_folder refuses: our own folder, open to
// others, with a key in it or one that cannot be ruled out. A folder owned by someone else gives
// nullopt, so nullopt does not mean the folder will be accepted.
std::optional<std::filesystem::path> refused_key_folder(const std::filesystem::path& key_file) {
    const fs::path dir = key_file.parent_path();
    struct stat st {};
    if (dir.empty() || ::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    if (st.st_uid != ::geteuid() || !(st.st_mode & 077)) return std::nullopt;
    struct stat held {};
    if (::lstat(key_file.c_str(), &held) != 0 && errno == ENOENT) return std::nullopt;
    return dir;
}

// Relative values are passed over: XDG_CONFIG_HOME=cfg falls through to HOME, and HOME=/home/a
// gives /home/a/.config as the base. The user database is asked only when neither variable is
// absolute.
base::Result<std::filesystem::path, std::uint32_t> default_user_protection_key_file() {
    fs::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') config = fs::path(home) / ".config";
    else {
        long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
        struct passwd pw {};
        struct passwd* found = nullptr;
        int e;
        // ERANGE means the buffer was too small. It doubles from 16384, if sysconf gave no size,
        // up to 1 MiB, where a further ERANGE ends in E_FAIL.
        while ((e = ::getpwuid_r(::geteuid(), &pw, buf.data(), buf.size(), &found)) == ERANGE && buf.size() < (1u << 20))
            buf.resize(buf.size() * 2);
        // A user without an entry gives a return of 0 with found still null, so both are tested.
        if (e != 0 || !found || !pw.pw_dir || pw.pw_dir[0] != '/') return std::unexpected(status::E_FAIL);
        config = fs::path(pw.pw_dir) / ".config";
    }
    return config / "com.orvane.todo" / "user-protection.key";
}

}  // namespace orvane::platform
