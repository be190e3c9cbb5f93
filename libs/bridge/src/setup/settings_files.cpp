/*
 * Replaces a file in one step, so that a reader sees either the old bytes or the new ones, and
 * keeps a first copy of a file under its owner's name. The order is what gives the guarantee:
 * write the temporary file, set its mode, flush, close, rename, then flush the folder. Backups go
 * through the same writer.
 */
#include "setup/settings_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace orvane::bridge::setup {

namespace fs = std::filesystem;

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Hands over the descriptor and leaves -1, so the destructor won't close it a second time.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Reads errno, so it has to be called before any clean-up that could overwrite it.
std::string errno_text(std::string_view what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

}  // namespace

std::expected<void, std::string> write_settings_atomically(const fs::path& path, std::string_view bytes,
                                                           std::string_view temp_prefix) {
    // Through a link the file that changes is the link's target; writing
    // it in place would leave it half written after a crash or a full disk.
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        auto resolved = fs::canonical(path, ec);
        if (ec) return std::unexpected("the file is gone");
        target = resolved;
    }
    // The temporary file shares the target's folder because rename can't cross file systems.
    const fs::path temp =
        target.parent_path() / (std::string(temp_prefix) + target.filename().string() + ".orvane-tmp");
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    // A leftover from an interrupted run is emptied and reused. A file with no predecessor keeps
    // at most mode 0600.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) return std::unexpected(errno_text("can't write", temp));
    auto fail = [&](std::string text) -> std::expected<void, std::string> {
        ::close(fd.release());
        std::error_code ignored;
        fs::remove(temp, ignored);
        return std::unexpected(std::move(text));
    };
    if (existed && ::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail(errno_text("can't set the mode of", temp));
    // A write may take only part: if 6 of 10 bytes go out, the next round sends the other 4.
    for (std::size_t done = 0; done < bytes.size();) {
        const auto n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno_text("can't write", temp));
        done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename, or a crash could leave the real name on data that never reached
    // the disk.
    if (::fsync(fd.get()) != 0) return fail(errno_text("can't flush", temp));
    if (::close(fd.release()) != 0) return fail(errno_text("can't close", temp));
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const auto text = errno_text("can't replace", target);
        fs::remove(temp, ec);
        return std::unexpected(text);
    }
    // The rename itself lasts once the folder is flushed too.
    Fd dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that can't be opened or flushed is no error, as the new file is already in place.
    if (dir.get() >= 0) ::fsync(dir.get());
    return {};
}

std::expected<fs::path, std::string> backup_settings_file(const fs::path& folder, std::string_view owner,
                                                          const fs::path& file, std::string_view old_bytes) {
    std::string name = file.filename().string();
    // ".claude.json" for the owner "claude-code" becomes "claude-code-claude.json".
    name.erase(0, name.find_first_not_of('.'));
    const fs::path backup = folder / (std::string(owner) + "-" + name);
    std::error_code ec;
    // Looks at the entry itself, so even a dangling link counts as an existing backup.
    if (fs::exists(fs::symlink_status(backup, ec))) return backup;
    fs::create_directories(folder, ec);
    if (ec) return std::unexpected("can't make " + folder.string() + ": " + ec.message());
    auto written = write_settings_atomically(backup, old_bytes);
    if (!written) return std::unexpected(written.error());
    return backup;
}

}  // namespace orvane::bridge::setup
