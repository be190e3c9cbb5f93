/*
 * Writes, reads and flushes whole files with POSIX calls, turning a failing errno into an Error
 * that names the step and the path. An atomic write goes through a temporary file beside the
 * target: create, set the mode, write, flush, close, rename, then flush the folder. That order
 * keeps the old content under the target's name until the new content is complete. Descriptors sit
 * in an Fd, which closes them on early returns.
 */
#include "orvane/base/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os_error.hpp"

namespace orvane::base {

using detail::os_error;
namespace fs = std::filesystem;

namespace {

// Closes on scope exit unless released.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    int release() { return std::exchange(fd, -1); }
};

// Returns 0 or the errno. One write may take fewer bytes than asked, so the loop goes on from the
// first unwritten byte.
int write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int fsync_retrying_eintr(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return errno;
    }
    return 0;
}

// A bare name such as "notes.txt" has an empty parent, which cannot be opened as a folder, so "."
// stands in.
fs::path folder_of(const fs::path& path) {
    fs::path folder = path.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

Result<void, Error> write_file_atomically(const fs::path& path, std::span<const std::uint8_t> data,
                                          const AtomicWriteOptions& options) {
    if (path.empty() || !path.has_filename())
        return std::unexpected(Error::invalid_argument("cannot write a file without a name: \"" +
                                                       path.string() + "\""));
    // An empty suffix would make the temporary file the target itself and truncate it; a slash
    // would put it in another folder.
    if (options.temp_suffix.empty() || options.temp_suffix.find('/') != std::string::npos)
        return std::unexpected(Error::invalid_argument(
            "the temporary suffix for " + path.string() + " must be a non-empty file name part"));

    const fs::path folder = folder_of(path);
    if (options.create_folders) TRY(create_folders(folder));

    fs::path temp = path;
    temp += options.temp_suffix;

    Fd file;
    // O_NOFOLLOW makes the open fail when the temporary name is a symbolic link, instead of
    // writing to what the link points at.
    file.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, options.mode);
    if (file.fd < 0) return std::unexpected(os_error(errno, "create the temporary file", temp));

    // The errno arrives by value, so the close and unlink here cannot overwrite it. The step's
    // wording matters: one starting with "replace" names the target in the error, the others name
    // the temporary file.
    const auto fail = [&](int code, std::string_view step) -> Result<void, Error> {
        if (file.fd >= 0) ::close(file.release());
        ::unlink(temp.c_str());
        return std::unexpected(os_error(code, step, step.starts_with("replace") ? path : temp));
    };

    // A leftover temporary file keeps its old mode through O_TRUNC, and the
    // umask may narrow a new one: set it outright.
    if (::fchmod(file.fd, options.mode) != 0) return fail(errno, "set the mode of");
    if (int code = write_all(file.fd, data.data(), data.size())) return fail(code, "write");
    // Must come before the rename, or a crash could leave the target's name on incomplete content.
    if (int code = fsync_retrying_eintr(file.fd)) return fail(code, "flush");
    // Released before the result is known, so neither `fail` nor the destructor closes the
    // descriptor a second time.
    if (::close(file.release()) != 0) return fail(errno, "close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno, "replace");

    // The rename has taken effect by now and is not undone; the added text tells the caller that
    // the new content is in place.
    if (auto synced = sync_folder(folder); !synced) {
        synced.error().message += " (" + path.string() + " was replaced)";
        return synced;
    }
    return {};
}

Result<void, Error> write_file_atomically(const fs::path& path, std::string_view data,
                                          const AtomicWriteOptions& options) {
    return write_file_atomically(
        path, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), options);
}

Result<void, Error> create_folders(const fs::path& path, mode_t mode) {
    if (path.empty()) return {};
    fs::path current;
    // "/srv/data/" gives the parts "/", "srv", "data" and an empty one; only /srv and /srv/data
    // reach mkdir.
    for (const auto& part : path.lexically_normal()) {
        current /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(current.c_str(), mode) == 0) {
            // mkdir honours the umask; a new folder gets exactly `mode`.
            if (::chmod(current.c_str(), mode) != 0)
                return std::unexpected(os_error(errno, "set the mode of the folder", current));
            continue;
        }
        const int code = errno;
        if (code != EEXIST) return std::unexpected(os_error(code, "create the folder", current));
        // An existing folder is accepted and keeps its mode. stat follows links, so a link to a
        // folder passes too.
        struct stat st {};
        if (::stat(current.c_str(), &st) != 0)
            return std::unexpected(os_error(errno, "inspect the folder", current));
        if (!S_ISDIR(st.st_mode)) return std::unexpected(os_error(ENOTDIR, "create the folder", current));
    }
    return {};
}

Result<std::string, Error> read_file(const fs::path& path, std::size_t max_bytes) {
    Fd file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return std::unexpected(os_error(errno, "open", path));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return std::unexpected(os_error(errno, "inspect", path));
    if (S_ISDIR(st.st_mode)) return std::unexpected(os_error(EISDIR, "read", path));
    const auto too_large = [&] {
        return std::unexpected(Error::invalid_argument("the file " + path.string() + " is larger than " +
                                                       std::to_string(max_bytes) + " bytes"));
    };
    // Refuses a large regular file before reading it; for pipes and devices only the check in the
    // loop applies.
    if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) > max_bytes) return too_large();

    std::string out;
    if (S_ISREG(st.st_mode)) out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(file.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error(errno, "read", path));
        }
        if (n == 0) break;
        // `out` never holds more than max_bytes, so the subtraction cannot wrap. With a limit of
        // 100 and 90 bytes held, a chunk of 20 is refused. This also catches a file that grew
        // after fstat.
        if (static_cast<std::size_t>(n) > max_bytes - out.size()) return too_large();
        out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
}

Result<void, Error> sync_file(const fs::path& path) {
    Fd file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) return std::unexpected(os_error(errno, "open", path));
    if (int code = fsync_retrying_eintr(file.fd)) return std::unexpected(os_error(code, "flush", path));
    return {};
}

Result<void, Error> sync_folder(const fs::path& path) {
    Fd folder;
    folder.fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd < 0) return std::unexpected(os_error(errno, "open the folder", path));
    const int code = fsync_retrying_eintr(folder.fd);
    // Some file systems cannot flush a folder; nothing is lost by going on.
    if (code != 0 && code != EINVAL && code != EROFS)
        return std::unexpected(os_error(code, "flush the folder", path));
    return {};
}

Result<void, Error> replace_file(const fs::path& from, const fs::path& to) {
    // An error from the flush below comes after the rename, when `to` is already replaced.
    if (::rename(from.c_str(), to.c_str()) != 0)
        return std::unexpected(os_error(errno, "rename " + from.string() + " to", to));
    return sync_folder(folder_of(to));
}

}  // namespace orvane::base
