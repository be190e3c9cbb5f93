/*
 * Deletes leftover webview data from a profile folder and reports how each part went. Empty files
 * in the profile carry the state between runs: one says the web data is cleared, one asks for a
 * local storage wipe, one says that wipe is done. Deletion comes before the done file, so a run
 * cut short repeats the work instead of skipping it. Crash dumps have no such file and are looked
 * for again on later runs.
 */
#include "orvane/lock/erase/webview_cleanup.hpp"
#include "orvane/base/io_kind.hpp"

#include <cerrno>

#include "erase_steps.hpp"
#include "orvane/base/files.hpp"

namespace orvane::lock {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCleared = "orvane-web-data-cleared";
constexpr std::string_view kWipePending = "orvane-local-storage-wipe-pending";
constexpr std::string_view kWiped = "orvane-local-storage-wiped";

// Looks at the path itself, not at what it links to, so a dangling link counts as present.
bool present(const fs::path& p) {
    std::error_code ec;
    (void)fs::symlink_status(p, ec);
    return !ec && fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Create or truncate an empty file, for the user alone.
std::error_code touch(const fs::path& p) {
    if (int failed = detail::write_synced(p, {}); failed != 0) return {failed, std::generic_category()};
    return {};
}

void warn_with(const base::Logger& log, std::string_view message, const std::error_code& ec) {
    log.warn(message, {{"kind", std::string(base::io_kind_name(ec))}, {"code", ec.value()}});
}

WebDataCleanup clean_web_data(const fs::path& profile, const WebviewLayout& layout, const base::Logger& log) {
    if (present(profile / kCleared)) return WebDataCleanup::AlreadyCleared;
    bool all_gone = true;
    for (const auto& name : layout.web_data_files) {
        std::error_code ec;
        fs::remove(profile / name, ec);
        // A file that was not there counts as gone. After a real failure the loop still tries the
        // remaining names.
        if (ec && ec != std::errc::no_such_file_or_directory) {
            warn_with(log, "webview autofill store not deleted yet", ec);
            all_gone = false;
        }
    }
    if (!all_gone) return WebDataCleanup::Retry;
    // Written only once all names are gone, because later runs stop at this file. An empty list of
    // names gets here too and returns Cleared.
    if (auto ec = touch(profile / kCleared)) {
        log.warn("could not record that the webview autofill store was deleted", {{"kind", std::string(base::io_kind_name(ec))}});
        return WebDataCleanup::Retry;
    }
    return WebDataCleanup::Cleared;
}

LocalStorageWipe wipe_local_storage(const fs::path& profile, const WebviewLayout& layout, const base::Logger& log) {
    std::error_code ignored;
    // The done file outranks the request: if a run ended between writing the one and removing the
    // other, the request is dropped here without a second wipe.
    if (present(profile / kWiped)) {
        fs::remove(profile / kWipePending, ignored);
        return LocalStorageWipe::AlreadyWiped;
    }
    if (!present(profile / kWipePending)) return LocalStorageWipe::NotRequested;
    // An empty name joined to the profile would be the profile itself, and remove_all would take
    // everything in it.
    if (!layout.local_storage_folder.empty()) {
        std::error_code ec;
        fs::remove_all(profile / layout.local_storage_folder, ec);
        if (ec && ec != std::errc::no_such_file_or_directory) {
            warn_with(log, "old webview local storage not deleted yet", ec);
            return LocalStorageWipe::Retry;
        }
    }
    if (auto ec = touch(profile / kWiped)) {
        log.warn("could not record that the old webview local storage was deleted",
                 {{"kind", std::string(base::io_kind_name(ec))}});
        return LocalStorageWipe::Retry;
    }
    fs::remove(profile / kWipePending, ignored);
    return LocalStorageWipe::Wiped;
}

void remove_dumps(const fs::path& folder, WebviewCleanupReport& report) {
    std::error_code ec;
    // Paths are collected first so that deleting does not change the folder under a running
    // iterator. A missing folder yields no entries and no counts.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
    for (const auto& entry : entries) {
        std::error_code st_ec;
        const auto type = fs::symlink_status(entry, st_ec).type();
        if (st_ec || type == fs::file_type::not_found) continue;
        std::error_code rm;
        // A link is removed as a link; only a real folder goes as a tree.
        if (type == fs::file_type::directory)
            fs::remove_all(entry, rm);
        else
            fs::remove(entry, rm);
        // Counts are per direct entry: two files and a subfolder holding ten files add 3, not 12.
        if (!rm)
            ++report.dumps_removed;
        else if (rm != std::errc::no_such_file_or_directory)
            ++report.dumps_kept;
    }
}

}  // namespace

// Its "localstorage" is the page's live store, not copies an older version
// left: there is nothing of the old kind to delete.
WebviewLayout webkitgtk_layout() { return {{}, {}, {}}; }

std::string_view web_data_cleanup_name(WebDataCleanup v) {
    switch (v) {
        case WebDataCleanup::AlreadyCleared: return "AlreadyCleared";
        case WebDataCleanup::Cleared: return "Cleared";
        case WebDataCleanup::Retry: break;
    }
    return "Retry";
}

std::string_view local_storage_wipe_name(LocalStorageWipe v) {
    switch (v) {
        case LocalStorageWipe::NotRequested: return "NotRequested";
        case LocalStorageWipe::AlreadyWiped: return "AlreadyWiped";
        case LocalStorageWipe::Wiped: return "Wiped";
        case LocalStorageWipe::Retry: break;
    }
    return "Retry";
}

WebviewCleanupReport clean_webview_profile(const fs::path& profile, const WebviewLayout& layout,
                                           const base::Logger& log) {
    WebviewCleanupReport report;
    std::error_code ec;
    // A missing profile returns the report with its default values, and nothing is created.
    if (!fs::is_directory(profile, ec) || ec) return report;
    report.web_data = clean_web_data(profile, layout, log);
    report.local_storage = wipe_local_storage(profile, layout, log);
    for (const auto& folder : layout.crash_folders) remove_dumps(profile / folder, report);
    return report;
}

// False means the wipe was already done once, so no new request is recorded. True means the
// request file is in place; asking twice just rewrites it.
base::Result<bool, std::error_code> mark_local_storage_for_wipe(const fs::path& profile) {
    if (present(profile / kWiped)) return false;
    // A failure without an os code becomes EIO, since an error code of 0 would read as success.
    if (auto made = base::create_folders(profile); !made)
        return std::unexpected(std::error_code(made.error().os_code ? made.error().os_code : EIO, std::generic_category()));
    if (auto written = touch(profile / kWipePending)) return std::unexpected(written);
    return true;
}

}  // namespace orvane::lock
