/*
 * Writes the notification icon, registers the sender with it and then introduces the sender.
 * Errors end as log lines and do not reach the caller, and the introduction is tried even when
 * registration failed.
 */
#include "orvane/shell/reminders/notifications_start.hpp"

#include "orvane/base/files.hpp"
#include "orvane/shell/windows/program_icon.hpp"

namespace orvane::shell {

namespace {

std::expected<void, std::string> register_sender(const NotificationsStart& s) {
    const auto icon = s.data_folder / kNotificationIconFile;
    base::AtomicWriteOptions options;
    options.mode = 0644;
    options.create_folders = true;
    // The icon has to be on disk first, because registration is given its path.
    if (auto written = base::write_file_atomically(icon, program_icon_png(), options); !written)
        return std::unexpected(written.error().message);
    if (!s.sender) return std::unexpected(std::string("no notification sender"));
    return s.sender->register_sender(icon);
}

}  // namespace

void run_notifications_start(const NotificationsStart& s) {
    if (auto registered = register_sender(s); !registered) {
        s.log.warn("notification registration failed", {{"error", registered.error()}});
    } else {
        s.log.info("notification sender registered");
        // The second folder's icon goes only after registration with the new path succeeded;
        // failure to remove it is ignored.
        if (s.second_folder) {
            std::error_code ignored;
            std::filesystem::remove(*s.second_folder / kNotificationIconFile, ignored);
        }
    }
    const bool introduced = s.sender && s.sender->introduce().has_value();
    s.log.info("notification sender introduced", {{"ok", introduced}});
}

}  // namespace orvane::shell
