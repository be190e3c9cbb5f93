/*
 * Holds the data folder for one owner at a time through an flock on a file inside it, with the
 * lock lasting as long as the object that owns the descriptor.
 */
#include "orvane/boot/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

namespace orvane::boot {

namespace fs = std::filesystem;

namespace {

FolderLockError unusable(std::string_view what, int code) {
    return {FolderLockError::Kind::unusable, std::string(what) + ": " + std::strerror(code), code};
}

}  // namespace

base::Result<FolderLock, FolderLockError> FolderLock::take(const fs::path& folder, std::chrono::milliseconds wait) {
    std::error_code ec;
    // Permissions are narrowed only on a folder made here; an existing one keeps its mode.
    if (fs::create_directories(folder, ec)) fs::permissions(folder, fs::perms::owner_all, ec);
    if (ec) return std::unexpected(unusable("the data folder could not be made", ec.value()));
    const auto path = folder / std::string(folder_lock_name);
    // Close-on-exec: the web view's processes must not keep the folder held,
    // and a restart's new image takes the lock again itself.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::unexpected(unusable("the data folder's lock could not be opened", errno));
    // Owning the descriptor before the loop means that the error returns below close it too.
    FolderLock lock(fd);
    const auto until = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return std::unexpected(unusable("the data folder could not be locked", errno));
        // The time is checked after a failed try, so a wait of zero still tries once; 120 ms gives
        // tries at about 0, 50, 100 and 150.
        if (std::chrono::steady_clock::now() >= until)
            return std::unexpected(FolderLockError{FolderLockError::Kind::held, std::string(folder_held_text), 0});
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lock;
}

// -1 marks an object that owns nothing, so its destructor doesn't close the descriptor a second
// time.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock.
FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace orvane::boot
