/*
 * Reads an export file into memory under a size cap, and writes one so that the target keeps its
 * old content until the new file is complete. Reading measures the open file and then still counts
 * what arrives, because the size can change in between. Writing fills a temporary file in the
 * target's folder, flushes and closes it, and then renames it over the target. In both directions
 * an errno value becomes an ipc failure that carries a display name for the file.
 */
#include "orvane/archive/export_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "orvane/archive/export_file.hpp"
#include "orvane/base/files.hpp"
#include "orvane/base/io_kind.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/ipc/failures.hpp"
#include "orvane/ipc/io_error_kind.hpp"

namespace orvane::archive {

namespace {

// Closes on every path.
struct Fd {
    // A negative value means there is nothing to close.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    // Closes early so that the result of close can be checked. The field is cleared first, or the
    // destructor would close the same number again, which may by then belong to another file.
    int release() {
        int out = fd;
        fd = -1;
        return ::close(out);
    }
};

std::error_code os_error(int e) { return {e, std::generic_category()}; }

}  // namespace

ipc::Outcome<std::vector<std::uint8_t>> read_export_file(const base::Logger& log,
                                                                         const std::filesystem::path& path,
                                                                         std::string_view unknown_name) {
    auto not_read = [&](int e) { return std::unexpected(ipc::file_not_read_error(log, path, os_error(e), unknown_name)); };
    auto too_big = [] { return std::unexpected(ipc::open_failure(ipc::OpenError::too_big)); };
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return not_read(errno);
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return not_read(errno);
    // Opening a directory read-only succeeds, so it has to be turned away here, before its size is
    // used.
    if (S_ISDIR(st.st_mode)) return not_read(EISDIR);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > export_file_cap) return too_big();
    // One byte past the cap shows a file that grew since it was measured.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t filled = 0;
    for (;;) {
        // The buffer must have room before each read, because a read of zero bytes returns 0 and
        // would look like the end of the file. A 1000-byte file gets 1001 bytes, so its end shows
        // up without growing. A source that reports size 0 starts at 1 byte and doubles, up to one
        // past the cap.
        if (filled == bytes.size()) {
            if (filled > export_file_cap) return too_big();
            bytes.resize(std::min(bytes.size() * 2, export_file_cap + 1));
        }
        ssize_t n = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            // A signal interrupted the call before any data came, so it is simply repeated.
            if (errno == EINTR) continue;
            return not_read(errno);
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled > export_file_cap) return too_big();
    bytes.resize(filled);
    return bytes;
}

// The word returned becomes the "reason" argument of the file_not_saved error; errno values not
// listed end up as "other".
std::string_view save_failure_reason(int os_error) {
    switch (os_error) {
        case ENOENT:
        case ENOTDIR: return "gone";
        case EACCES:
        case EPERM:
        case EROFS: return "permission";
        case ENOSPC:
        case EDQUOT: return "full";
        default: return "other";
    }
}

ipc::Outcome<void> write_export_file(const base::Logger& log, const std::filesystem::path& target,
                                                     std::span<const std::uint8_t> bytes,
                                                     std::string_view unknown_name) {
    const std::string display = ipc::file_display_name(target, unknown_name);
    auto id = base::Uuid::new_v4();
    // The random id keeps two saves of the same file from sharing a temporary file; "0" stands in
    // when no id could be made.
    const std::string temp_name =
        "." + display + "." + (id ? id->to_simple_string() : std::string("0")) + ".tmp";
    // The temporary file sits beside the target because rename cannot move a file across file
    // systems.
    const std::filesystem::path temp =
        target.has_parent_path() ? target.parent_path() / temp_name : std::filesystem::path(temp_name);
    // created tells whether the temporary file is ours to delete; after a failed open it is not.
    // The errno value arrives as an argument, so the unlink cannot disturb it.
    auto fail = [&](int e, bool created) -> ipc::Outcome<void> {
        if (created) ::unlink(temp.c_str());
        log.warn("export: the file couldn't be written", {{"kind", std::string(base::io_kind_name(e))}});
        return std::unexpected(ipc::Failure::coded(
            ipc::InvokeError(ipc::code::file_not_saved).with_arg("file", display).with_arg("reason", save_failure_reason(e))));
    };
    // A plain export holds all the user's data: only they may read it.
    Fd file{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    if (file.fd < 0) return fail(errno, false);
    // The mode passed to open counts only when the file is created and is reduced by the umask.
    // Setting it again gives exactly 0600 before the first byte is written, even if a file of that
    // name was already there.
    if (::fchmod(file.fd, 0600) != 0) return fail(errno, true);
    // write may accept fewer bytes than offered, so the loop goes on from done until all are
    // written.
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(errno, true);
        }
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(file.fd) != 0) return fail(errno, true);
    // Some file systems report a failed write only at close, so the result is checked while the
    // old target is still in place.
    if (file.release() != 0) return fail(errno, true);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno, true);
    // The rename is durable only once the folder is flushed; the new file is
    // in place either way, so a failure here is not reported.
    (void)base::sync_folder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
    return {};
}

}  // namespace orvane::archive
