// Writing other programs' settings files without ever leaving one half
// written: a temporary ".<name>.orvane-tmp" beside the real file (beside a
// link's target, so the link stays a link), given the old file's mode,
// flushed, then renamed over it; and the first copy of a file kept in the
// backups folder before Orvane's first change. Blocking; any thread.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane::bridge::setup {

// `temp_prefix` starts the temporary file's name (the skill file's has none).
std::expected<void, std::string> write_settings_atomically(const std::filesystem::path& path,
                                                           std::string_view bytes, std::string_view temp_prefix = ".");

// "<owner>-<name without leading dots>" in `folder`; a copy there already
// is kept and nothing is written. The backup's path.
std::expected<std::filesystem::path, std::string> backup_settings_file(const std::filesystem::path& folder,
                                                                       std::string_view owner,
                                                                       const std::filesystem::path& file,
                                                                       std::string_view old_bytes);

}  // namespace orvane::bridge::setup
