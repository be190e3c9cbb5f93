// Moving a file that another program may hold open for a moment: the
// rename is retried with growing waits while the file is locked, and a
// failure is told apart as disk full, locked or other. Sleeps on the
// calling thread: call from a background thread of the vault boot only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "orvane/base/result.hpp"

namespace orvane::commands {

struct RetryPolicy {
    std::chrono::nanoseconds first_wait{};
    std::chrono::nanoseconds longest_wait{};
    std::uint32_t attempts = 1;
};

// The plaintext-to-encrypted migration's policy.
inline constexpr RetryPolicy kMigrationRetryPolicy{std::chrono::milliseconds(50), std::chrono::seconds(2), 10};

enum class MoveErrorKind { DiskFull, Locked, Other };

struct MoveError {
    MoveErrorKind kind = MoveErrorKind::Other;
    std::error_code error;
    std::string context = "move your tasks";
};

MoveError classify_move_error(std::error_code error);

// What a move calls; the defaults rename on disk and sleep the thread.
struct MoveOps {
    std::function<std::error_code(const std::filesystem::path&, const std::filesystem::path&)> rename;
    std::function<void(std::chrono::nanoseconds)> sleep;
};

// Renames `from` to `to`, replacing `to`. Only a locked file is retried; the
// first attempt counts as one of the policy's.
base::Result<void, MoveError> move_with_retry(const std::filesystem::path& from, const std::filesystem::path& to,
                                              const RetryPolicy& policy, const MoveOps& ops = {});

// A path's components as texts: the root as "\", "." and ".." as written,
// names lossily decoded; an empty path gives none.
std::vector<std::string> path_component_texts(const std::filesystem::path& path);

}  // namespace orvane::commands
