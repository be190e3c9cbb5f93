/*
 * Does the clean-up that belongs to program start: finishing an erase that was left undone, and
 * cleaning the web view's profile. Both functions return an empty optional when no data folder is
 * known, which callers must tell apart from a run that found nothing to do. In a sandbox the erase
 * still runs on the data folder, but device keys are spared.
 */
#include "orvane/shell/start/start_up_maintenance.hpp"

#include <span>
#include <vector>

namespace orvane::shell {

// Must name the same folder that setup gives the state as webview_folder, or the erase and the
// clean-up would work on different places.
std::filesystem::path webview_folder_of(const std::filesystem::path& data_folder) { return data_folder / "webview"; }

std::optional<lock::Result<lock::EraseResult, lock::EraseError>> finish_erase_at_start(const StartUpMaintenance& m) {
    if (!m.data_folder) return std::nullopt;
    lock::EraseOptions options;
    options.retry = base::RetryPolicy::standard();
    // No web view runs yet, so its storage goes now.
    options.webview = true;
    options.at_start = true;
    ::orvane::vault::KeyDeleter deleter = m.deleter;
    if (m.sandbox) {
        // Stands in for the real deleter and reports success, so the erase can carry on while the
        // key stays where it is.
        deleter = [log = m.log](const ::orvane::vault::ProtectorContext&)
            -> ::orvane::vault::Result<void, ::orvane::vault::ProtectorError> {
            log.info("sandbox: a TPM key is left alone");
            return {};
        };
    }
    // Files that lie outside the data folder are worked out separately, since erasing the folder
    // alone would leave them behind.
    const auto outside = lock::outside_files_to_erase(m.data_dir_overridden, m.config_folder, *m.data_folder);
    return lock::finish_unfinished_erase(*m.data_folder, options, outside, deleter, m.log);
}

std::optional<lock::WebviewCleanupReport> clean_webview_at_start(const StartUpMaintenance& m) {
    if (!m.data_folder) {
        m.log.warn("no webview profile of this data folder is known; nothing cleaned");
        return std::nullopt;
    }
    auto report = lock::clean_webview_profile(webview_folder_of(*m.data_folder), lock::webkitgtk_layout(), m.log);
    // Gathered in a vector because the number of fields varies: the two cleaning results are
    // logged only when the report has them, the dump counts in each case.
    std::vector<base::LogField> fields;
    if (report.web_data) fields.emplace_back("web_data", lock::web_data_cleanup_name(*report.web_data));
    if (report.local_storage) fields.emplace_back("local_storage", lock::local_storage_wipe_name(*report.local_storage));
    fields.emplace_back("dumps_removed", report.dumps_removed);
    fields.emplace_back("dumps_kept", report.dumps_kept);
    m.log.log(base::LogLevel::info, "webview profile cleaned", std::span<const base::LogField>(fields));
    return report;
}

}  // namespace orvane::shell
