// An export's bytes to and from the disk: an export file is read whole
// within the 200 MiB cap, and an export is written through a temporary file
// in the target's folder (0600, flushed, renamed over the target, folder
// flushed), so a failed write leaves the target as it was. Any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::archive {

// `unknown_name` is the UI language's "the file" for a path without a name.
// FILE_NOT_READ (with a warning) or OPEN_TOO_BIG.
ipc::Outcome<std::vector<std::uint8_t>> read_export_file(const base::Logger& log,
                                                                         const std::filesystem::path& path,
                                                                         std::string_view unknown_name);

// The reason word of FILE_NOT_SAVED for an errno: "gone", "permission",
// "full" or "other".
std::string_view save_failure_reason(int os_error);

// FILE_NOT_SAVED with `file` and `reason`, after a warning with the kind.
ipc::Outcome<void> write_export_file(const base::Logger& log, const std::filesystem::path& target,
                                                     std::span<const std::uint8_t> bytes,
                                                     std::string_view unknown_name);

}  // namespace orvane::archive
