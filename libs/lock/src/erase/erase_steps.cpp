/*
 * File primitives that report failure as a value: a flushed write, a removal that picks its method
 * by what the path itself is, and a check for links along a path. They keep no state between
 * calls, so a path check describes only the moment it ran.
 */
#include "erase_steps.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>
#include <system_error>

#include "orvane/ipc/io_error_kind.hpp"

namespace orvane::lock::detail {

int write_synced(const fs::path& path, std::string_view bytes) {
    // A link as the last component makes the open fail instead of being written through. Mode 0600
    // applies only when the file is created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return errno;
    int failed = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const auto n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (failed == 0 && ::fsync(fd) != 0) failed = errno;
    // The close runs after a failed write or flush too, and the first error is the one kept.
    if (::close(fd) != 0 && failed == 0) failed = errno;
    return failed;
}

std::string io_kind(int os_code) {
    return std::string(ipc::io_error_kind_text(std::error_code(os_code, std::generic_category())));
}

Result<void, base::Error> remove_path_with_retry(const fs::path& path, const base::RetryPolicy& retry) {
    std::error_code ec;
    const auto st = fs::symlink_status(path, ec);
    if (ec || st.type() == fs::file_type::not_found) return {};
    if (st.type() == fs::file_type::directory) return base::remove_tree_retrying(path, retry);
    return base::remove_file_retrying(path, retry);
}

bool reached_without_links(const fs::path& folder, const fs::path& path) {
    const auto relative = path.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return false;
    fs::path at = folder;
    auto it = relative.begin();
    // The last component is left out: for /d/a/b under /d only /d/a is checked, so the path itself
    // may be a link or missing.
    auto last = std::prev(relative.end());
    for (; it != last; ++it) {
        at /= *it;
        std::error_code ec;
        const auto st = fs::symlink_status(at, ec);
        if (ec || st.type() != fs::file_type::directory) return false;
    }
    return true;
}

}  // namespace orvane::lock::detail
