/*
 * Starts the desktop's side jobs (desktop actions, the renamed program check and the notification
 * setup) through OwnedThreads, and removes the desktop entry and icon on request. A thread that
 * cannot start is at most logged, never returned as an error.
 */
#include "orvane/shell/start/desktop_threads.hpp"

#include <cstdlib>
#include <memory>

#include "orvane/platform/desktop_entry.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/notification_sender.hpp"
#include "orvane/shell/reminders/notifications_start.hpp"
#include "orvane/shell/start/agent_settings_repointer.hpp"
#include "orvane/shell/start/renamed_program.hpp"
#include "orvane/shell/updates/updater.hpp"
#include "orvane/shell/windows/desktop_actions.hpp"

namespace orvane::shell {

void JumpListWriter::start(OwnedThreads& threads, AppState& state, std::string_view locale, const base::Logger& log) {
    auto* l10n = &state.localisation();
    {
        // The thread reads the locale later under the same mutex, and the caller's view may be
        // gone by then, so a copy is kept. After two quick starts both threads may use the second
        // locale.
        std::lock_guard lock(mutex_);
        locale_ = std::string(locale);
    }
    bool started = threads.start("jump-list", [this, l10n, log] {
        std::lock_guard lock(mutex_);
        auto entry = platform::XdgDesktopEntry::for_this_user();
        build_desktop_actions(entry, *l10n, locale_, log);
    });
    if (!started) log.warn("the desktop actions thread did not start", {{"err", "the thread could not be started"}});
}

void start_renamed_program_check(OwnedThreads& threads, const std::filesystem::path& backups_folder,
                                 const base::Logger& log) {
    std::optional<std::filesystem::path> home;
    // An empty HOME counts as unset, leaving home without a value.
    if (const char* h = std::getenv("HOME"); h && *h) home = std::filesystem::path(h);
    static_cast<void>(start_renamed_exe_check(
        [&threads](std::string_view name, std::function<void()> body) { return threads.start(name, std::move(body)); },
        {.program = running_program_path(),
         .launch_at_login = std::make_shared<platform::XdgAutostart>(platform::XdgAutostart::for_this_user()),
         .repointer = bridge_settings_repointer(),
         .home = std::move(home),
         .wait = [&threads](std::chrono::seconds s) { return threads.sleep(s); },
         .log = log},
        backups_folder));
}

void start_notifications_thread(OwnedThreads& threads, const std::filesystem::path& data_folder,
                                const std::optional<std::filesystem::path>& second_folder, const base::Logger& log) {
    // Shared so that the thread's capture keeps the sender alive after this function returns; the
    // run itself gets a plain pointer.
    auto sender = std::make_shared<platform::XdgNotificationSender>(platform::XdgNotificationSender::for_this_user());
    // A thread that cannot start leaves the icon as it was.
    static_cast<void>(threads.start("notifications", [sender, data_folder, second = second_folder, log] {
        run_notifications_start({data_folder, second, sender.get(), log});
    }));
}

std::expected<void, std::string> remove_desktop_files() {
    auto entry = platform::XdgDesktopEntry::for_this_user().remove();
    // Both removals run before either result is looked at, so a failed entry does not leave the
    // icon untried. If both fail, the entry's error is returned.
    auto icon = platform::XdgNotificationSender::for_this_user().remove_icon();
    if (!entry) return entry;
    return icon;
}

}  // namespace orvane::shell
