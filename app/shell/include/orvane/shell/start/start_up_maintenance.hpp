// What runs at start before any window or web view exists: finishing an
// erase of all data that was cut short, then cleaning the web view's
// storage that belongs to the data folder. Neither ever stops the start;
// each logs what it did. Main thread, before the event loop's windows.
#pragma once

#include <filesystem>
#include <optional>

#include "orvane/base/log.hpp"
#include "orvane/lock/erase/erase.hpp"
#include "orvane/lock/erase/webview_cleanup.hpp"

namespace orvane::shell {

struct StartUpMaintenance {
    std::optional<std::filesystem::path> data_folder;  // none: nothing to do
    bool data_dir_overridden = false;                   // ORVANE_DATA_DIR was set
    // The program's configuration folder, when it keeps files there.
    std::optional<std::filesystem::path> config_folder;
    bool sandbox = false;
    ::orvane::vault::KeyDeleter deleter;
    base::Logger log;
};

// The web view's storage of a data folder.
std::filesystem::path webview_folder_of(const std::filesystem::path& data_folder);

// None when no erase was pending.
std::optional<lock::Result<lock::EraseResult, lock::EraseError>> finish_erase_at_start(const StartUpMaintenance& m);
std::optional<lock::WebviewCleanupReport> clean_webview_at_start(const StartUpMaintenance& m);

}  // namespace orvane::shell
