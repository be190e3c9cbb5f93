/*
 * Moves a file or folder by renaming it, and tries again with growing waits while the error says
 * that something holds it. Other errors end the move at once, and the final error is classified so
 * the caller can tell a full disk from a locked file. The rename and the sleep can be replaced
 * through MoveOps.
 */
#include "orvane/commands/move_retry.hpp"

#include <algorithm>
#include <cerrno>
#include <thread>

#include "orvane/base/unicode.hpp"

namespace orvane::commands {

namespace {

// A file another process holds: no permission for the moment, or busy.
bool is_locked(std::error_code e) {
    // The numbers below mean errno values only in these categories; in another one the same number
    // could stand for something else.
    if (e.category() != std::generic_category() && e.category() != std::system_category()) return false;
    return e.value() == EACCES || e.value() == EPERM || e.value() == EBUSY || e.value() == ETXTBSY;
}

bool is_disk_full(std::error_code e) {
    if (e.category() != std::generic_category() && e.category() != std::system_category()) return false;
    return e.value() == ENOSPC || e.value() == EDQUOT;
}

std::error_code rename_on_disk(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code e;
    std::filesystem::rename(from, to, e);
    return e;
}

}  // namespace

MoveError classify_move_error(std::error_code error) {
    MoveErrorKind kind = is_disk_full(error) ? MoveErrorKind::DiskFull
                         : is_locked(error)  ? MoveErrorKind::Locked
                                             : MoveErrorKind::Other;
    return MoveError{kind, error, "move your tasks"};
}

base::Result<void, MoveError> move_with_retry(const std::filesystem::path& from, const std::filesystem::path& to,
                                              const RetryPolicy& policy, const MoveOps& ops) {
    auto rename = ops.rename ? ops.rename : rename_on_disk;
    auto sleep = ops.sleep ? ops.sleep : [](std::chrono::nanoseconds d) { std::this_thread::sleep_for(d); };
    auto wait = policy.first_wait;
    // A policy of zero attempts still tries once.
    const std::uint32_t attempts = std::max<std::uint32_t>(policy.attempts, 1);
    for (std::uint32_t attempt = 1;; ++attempt) {
        auto e = rename(from, to);
        if (!e) return {};
        // Tested before sleeping, so there is no wait after the last attempt.
        if (!is_locked(e) || attempt >= attempts) return std::unexpected(classify_move_error(e));
        sleep(wait);
        // With a first wait of 100 ms, a longest wait of 250 ms and four attempts, the sleeps are
        // 100, 200 and 250 ms. The first wait itself is not capped.
        wait = std::min(wait * 2, policy.longest_wait);
    }
}

std::vector<std::string> path_component_texts(const std::filesystem::path& path) {
    std::vector<std::string> out;
    for (const auto& part : path) {
        const auto& text = part.native();
        if (text.empty()) continue;  // the trailing separator of "a/"
        // The root is given as a single backslash, so /data/tasks/ yields a backslash, data and
        // tasks.
        if (part == path.root_directory()) out.emplace_back("\\");
        else out.push_back(base::to_valid_utf8(text));
    }
    return out;
}

}  // namespace orvane::commands
