// Removes and renames that retry for a while when the file is busy or access
// is refused for the moment (another process holding it), sleeping between
// attempts with a doubling delay. They block the calling thread: never call
// them on an async worker. Any thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "orvane/base/result.hpp"

namespace orvane::base {

struct RetryPolicy {
    std::chrono::milliseconds first_delay{50};
    std::chrono::milliseconds longest_delay{2000};
    std::uint32_t attempts = 10;  // 0 counts as 1

    // 50 ms doubling up to 2 s, 10 attempts (about 9.2 s of waiting).
    static RetryPolicy standard() { return {}; }
};

// The errno values worth another try: EACCES, EPERM, EBUSY, ETXTBSY, EAGAIN, EINTR.
bool is_retryable_file_error(int os_code) noexcept;

// Runs `step` (0 on success, else an errno) until it succeeds, fails with a
// code that is not retryable, or the attempts run out; gives the last code.
int retry_file_step(const RetryPolicy& policy, const std::function<int()>& step);

// A missing file counts as removed. Folders are not removed (use
// remove_tree_retrying).
Result<void, Error> remove_file_retrying(const std::filesystem::path& path,
                                         const RetryPolicy& policy = RetryPolicy::standard());
// Replaces an existing `to`.
Result<void, Error> rename_file_retrying(const std::filesystem::path& from,
                                         const std::filesystem::path& to,
                                         const RetryPolicy& policy = RetryPolicy::standard());
// Like rename_file_retrying, but never replaces: an existing `to` fails with
// os_code EEXIST and both files stay as they were.
Result<void, Error> rename_file_no_replace_retrying(const std::filesystem::path& from,
                                                    const std::filesystem::path& to,
                                                    const RetryPolicy& policy = RetryPolicy::standard());
// Removes a file or a folder with everything inside it, each removal retried;
// links are removed, never followed. A missing path counts as removed.
Result<void, Error> remove_tree_retrying(const std::filesystem::path& path,
                                         const RetryPolicy& policy = RetryPolicy::standard());

}  // namespace orvane::base
