/*
 * Removes and renames files and folder trees, repeating a step while its errno looks temporary.
 * Each operation wraps one system call as a step that returns 0 or an errno; retry_file_step runs
 * it and sleeps on the calling thread between attempts, and the last code becomes the Error.
 */
#include "orvane/base/files_retry.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

#include "os_error.hpp"

namespace orvane::base {

using detail::os_error;
namespace fs = std::filesystem;

// Permission errors count as temporary here; codes not listed, such as EEXIST or ENOTEMPTY, end
// the retries at once.
bool is_retryable_file_error(int os_code) noexcept {
    switch (os_code) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case ETXTBSY:
        case EAGAIN:
        case EINTR: return true;
        default: return false;
    }
}

int retry_file_step(const RetryPolicy& policy, const std::function<int()>& step) {
    // Zero attempts still runs the step once; three attempts sleep at most twice.
    const std::uint32_t attempts = std::max<std::uint32_t>(policy.attempts, 1);
    auto delay = policy.first_delay;
    for (std::uint32_t attempt = 1;; ++attempt) {
        const int code = step();
        if (code == 0 || !is_retryable_file_error(code) || attempt >= attempts) return code;
        std::this_thread::sleep_for(delay);
        // The delay doubles up to the longest one: 10 ms with a cap of 50 ms sleeps 10, 20, 40,
        // 50, 50. A cap below the first delay is raised to it, so the delay never shrinks.
        delay = std::min(delay * 2, std::max(policy.longest_delay, policy.first_delay));
    }
}

namespace {

int unlink_step(const fs::path& path) {
    // A file that is already gone counts as removed.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

int rmdir_step(const fs::path& path) {
    if (::rmdir(path.c_str()) == 0 || errno == ENOENT) return 0;
    return errno;
}

}  // namespace

Result<void, Error> remove_file_retrying(const fs::path& path, const RetryPolicy& policy) {
    if (int code = retry_file_step(policy, [&] { return unlink_step(path); }))
        return std::unexpected(os_error(code, "remove", path));
    return {};
}

Result<void, Error> rename_file_retrying(const fs::path& from, const fs::path& to,
                                         const RetryPolicy& policy) {
    const int code = retry_file_step(policy, [&] {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    });
    if (code) return std::unexpected(os_error(code, "rename " + from.string() + " to", to));
    return {};
}

Result<void, Error> rename_file_no_replace_retrying(const fs::path& from, const fs::path& to,
                                                    const RetryPolicy& policy) {
    const int code = retry_file_step(policy, [&] {
        // The kernel checks and renames in one step. An existing `to` gives EEXIST, which is not
        // retried.
        return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    });
    if (code) return std::unexpected(os_error(code, "rename " + from.string() + " to", to));
    return {};
}

Result<void, Error> remove_tree_retrying(const fs::path& path, const RetryPolicy& policy) {
    struct stat st {};
    // lstat does not follow links, so a link to a folder is itself removed and the folder's
    // content stays.
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return std::unexpected(os_error(errno, "inspect", path));
    }
    if (!S_ISDIR(st.st_mode)) return remove_file_retrying(path, policy);

    // Listed in full first, so that removals do not change the folder while it is being iterated.
    std::vector<fs::path> children;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        children.push_back(it->path());
    if (ec) return std::unexpected(os_error(ec.value(), "list the folder", path));
    // The first child that fails ends the call; what was removed before it stays removed.
    for (const auto& child : children) TRY(remove_tree_retrying(child, policy));

    if (int code = retry_file_step(policy, [&] { return rmdir_step(path); }))
        return std::unexpected(os_error(code, "remove the folder", path));
    return {};
}

}  // namespace orvane::base
