// Clean-up of the web view's own storage at start-up, before any web view
// runs: its autofill store (once), its old local storage (once, after the
// page reported that it moved what it kept there) and crash reports (every
// start). While the program runs only the request is recorded, as a marker
// file the next start acts on. Blocking file work; the start-up thread, or
// a command's blocking body for the marker.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"

namespace orvane::lock {

// Where a web view engine keeps what is cleaned, relative to its profile
// folder.
struct WebviewLayout {
    std::vector<std::string> web_data_files;  // the autofill store and its journal
    std::string local_storage_folder;         // the old store; none: nothing to delete
    std::vector<std::string> crash_folders;
};

// WebKitGTK under the data manager's base folder: its "localstorage" is the
// page's live store (theme, language, what it has shown), which stays; it
// keeps no autofill store and no crash reports there.
WebviewLayout webkitgtk_layout();

enum class WebDataCleanup { AlreadyCleared, Cleared, Retry };
enum class LocalStorageWipe { NotRequested, AlreadyWiped, Wiped, Retry };

struct WebviewCleanupReport {
    std::optional<WebDataCleanup> web_data;
    std::optional<LocalStorageWipe> local_storage;
    std::uint64_t dumps_removed = 0;
    std::uint64_t dumps_kept = 0;
};

std::string_view web_data_cleanup_name(WebDataCleanup v);
std::string_view local_storage_wipe_name(LocalStorageWipe v);

// Never fails: each problem is logged and shows in the report.
WebviewCleanupReport clean_webview_profile(const std::filesystem::path& profile, const WebviewLayout& layout,
                                           const base::Logger& log);

// True when the wipe marker was written, false when the old local storage
// is gone already.
base::Result<bool, std::error_code> mark_local_storage_for_wipe(const std::filesystem::path& profile);

}  // namespace orvane::lock
