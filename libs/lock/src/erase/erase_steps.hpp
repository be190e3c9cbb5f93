// File steps the erase shares between the live run and the finish at
// start. Internal; blocking; any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "orvane/base/files_retry.hpp"
#include "orvane/base/result.hpp"

namespace orvane::lock::detail {

using base::Result;

namespace fs = std::filesystem;

// Create or truncate, write all, flush, close; 0 or the errno.
int write_synced(const fs::path& path, std::string_view bytes);

// "permission denied" and the like, for an errno.
std::string io_kind(int os_code);

// A real folder goes as a tree, anything else (a file, a link) as a file;
// missing counts as removed.
Result<void, base::Error> remove_path_with_retry(const fs::path& path, const base::RetryPolicy& retry);

// Every folder between `folder` and the path's own parent is a real folder,
// so reaching the path follows no link.
bool reached_without_links(const fs::path& folder, const fs::path& path);

}  // namespace orvane::lock::detail
