#include "orvane/shell/log/log_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "orvane/base/files.hpp"

namespace orvane::shell {

namespace fs = std::filesystem;

LogFile::~LogFile() {
    if (file_) ::close(file_->fd);
}

std::optional<LogFile::Open> LogFile::open_in(const fs::path& folder) {
    // Made before the vault boot makes the data folder, and like it for the
    // user alone, whatever the umask.
    if (!base::create_folders(folder)) return std::nullopt;
    // The log names tasks' ids and the user's actions: for the user alone.
    int fd = ::open((folder / "orvane.log").c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return Open{folder, fd, static_cast<std::uint64_t>(st.st_size)};
}

void LogFile::append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::lock_guard lock(mutex_);
    append_locked(bytes);
}

void LogFile::try_append(std::string_view bytes) {
    if (bytes.empty()) return;
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (lock.owns_lock()) append_locked(bytes);
}

void LogFile::rotate_locked() {
    const fs::path& folder = file_->folder;
    std::error_code ec;
    fs::remove(folder / "orvane.log.2", ec);
    if (fs::exists(folder / "orvane.log.1", ec)) {
        fs::rename(folder / "orvane.log.1", folder / "orvane.log.2", ec);
        if (ec) return;
    }
    if (fs::exists(folder / "orvane.log", ec)) {
        fs::rename(folder / "orvane.log", folder / "orvane.log.1", ec);
        if (ec) return;
    }
    // When the new file cannot be made the old handle writes on into .1.
    if (auto fresh = open_in(folder)) {
        ::close(file_->fd);
        file_ = std::move(fresh);
    }
}

void LogFile::append_locked(std::string_view bytes) {
    if (!file_) {
        if (stopped_) return;
        if (buffer_.size() + bytes.size() > kLogBufferLimit) return;
        buffer_.append(bytes);
        return;
    }
    if (file_->size != 0 && file_->size + bytes.size() > kLogRotateSize) rotate_locked();
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(file_->fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // A short write leaves part of the line; only a whole one counts.
    if (written == bytes.size()) file_->size += written;
}

void LogFile::set_folder(const std::optional<fs::path>& folder) {
    std::lock_guard lock(mutex_);
    std::string kept = std::move(buffer_);
    buffer_.clear();
    if (!folder) return;
    auto opened = open_in(*folder);
    if (!opened) return;
    if (file_) ::close(file_->fd);
    file_ = std::move(opened);
    if (!kept.empty()) append_locked(kept);
}

void LogFile::stop() {
    std::lock_guard lock(mutex_);
    if (file_) ::close(file_->fd);
    file_.reset();
    buffer_.clear();
    stopped_ = true;
}

}  // namespace orvane::shell
