// File writes that never leave a half-written file: the data goes to a
// temporary file in the same folder, which is flushed to disk and renamed
// over the target, and the folder is then flushed. Also private folder
// creation and whole-file reads. Any thread; callers keep two writers of one
// path apart (they would share the temporary name).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::base {

// Files that hold secrets or user data, and their folders.
inline constexpr mode_t private_file_mode = 0600;
inline constexpr mode_t private_folder_mode = 0700;

struct AtomicWriteOptions {
    // The temporary file is the target's name followed by this suffix
    // (vault.json -> vault.json.tmp).
    std::string temp_suffix = ".tmp";
    // The mode the file ends up with, whatever the umask.
    mode_t mode = private_file_mode;
    // Create missing parent folders (with `private_folder_mode`).
    bool create_folders = false;
};

// On failure the target is as it was and the temporary file is removed. The
// error names the path and the failing step; `os_code` holds the errno. The
// one exception: when only the final flush of the folder fails, the new
// content is already in place and the error says so.
Result<void, Error> write_file_atomically(const std::filesystem::path& path,
                                          std::span<const std::uint8_t> data,
                                          const AtomicWriteOptions& options = {});
Result<void, Error> write_file_atomically(const std::filesystem::path& path, std::string_view data,
                                          const AtomicWriteOptions& options = {});

// Creates the folder and its missing parents with `mode`; existing folders
// keep their mode. A non-folder in the way is an error.
Result<void, Error> create_folders(const std::filesystem::path& path,
                                   mode_t mode = private_folder_mode);

// The whole file. A missing file is a not_found error; a file larger than
// `max_bytes` an invalid_argument error.
Result<std::string, Error> read_file(const std::filesystem::path& path,
                                     std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// fsync of a file, and of a folder (after renames or creations inside it).
Result<void, Error> sync_file(const std::filesystem::path& path);
Result<void, Error> sync_folder(const std::filesystem::path& path);

// Replaces `to` with `from` by rename, then flushes the folder of `to`.
Result<void, Error> replace_file(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace orvane::base
