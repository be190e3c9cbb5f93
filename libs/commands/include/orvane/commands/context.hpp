// The one context object of an installation: the opened database, the
// erase flag, the process-wide cells and flags the commands share, and the
// desktop services they call. Two contexts (two data folders) may live in
// one process. Every member is safe from any thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/commands/app_open.hpp"
#include "orvane/commands/export/pending_import.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/commands/settings_save.hpp"
#include "orvane/commands/sync_hub.hpp"
#include "orvane/commands/tasks/reminder_pass.hpp"
#include "orvane/db/database.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/i18n/ui_language.hpp"
#include "orvane/ipc/runtime.hpp"
#include "orvane/platform/browser.hpp"
#include "orvane/platform/global_shortcut.hpp"
#include "orvane/platform/launch_at_login.hpp"
#include "orvane/platform/notifier.hpp"
#include "orvane/platform/window_host.hpp"

namespace orvane::lock {
class LockService;
}

namespace orvane::commands {

struct KitServices;
struct AiServices;
class BridgeControl;
class AccountControl;
class SyncControl;

// Facts of the build the page and the feedback form see.
struct BuildInfo {
    std::string version = "0.9.15";
    std::string arch = "x86_64";
    // The kind of build the feedback form is told.
    std::string build_kind = "Linux build";
    // An https address with the ORVANE_ placeholders; none in this build.
    std::optional<std::string> feedback_url;
    // Named instead when there is no form; empty takes the build's setting.
    std::string support_email;
};

// The desktop services. A null member is a service this run does without.
struct DesktopServices {
    platform::WindowHost* windows = nullptr;
    platform::BrowserOpener* browser = nullptr;
    platform::Notifier* notifier = nullptr;
    platform::LaunchAtLogin* launch_at_login = nullptr;
    platform::GlobalShortcuts* shortcuts = nullptr;
    // Retitles the desktop entry's actions in this interface language.
    std::function<void(std::string_view ui_locale)> retitle_desktop_actions;
    // Removes what the program's start put in the user's data folder: the
    // desktop entry, which also handles orvane-todo links, and the icon.
    std::function<std::expected<void, std::string>()> remove_desktop_files;
};

// The page's quit handshake: set when the page reports its writes are done.
struct QuitFlush {
    std::mutex mutex;
    std::condition_variable changed;
    bool flushed = false;

    void mark_flushed() {
        {
            std::lock_guard lock(mutex);
            flushed = true;
        }
        changed.notify_all();
    }
};

// The reminder worker's wake channel as commands see it: a send that the
// start-up installs once, and the stop flag the erase raises.
class ReminderWake {
public:
    // False (and `send` dropped) when one is installed already.
    bool install(std::function<void()> send) { return send_.set(std::move(send)); }
    void stop() { stopped_.store(true); }
    // Sends one wake unless stopped or not installed; whether it was sent.
    bool wake() const {
        if (stopped_.load()) return false;
        auto* send = send_.get();
        if (!send || !*send) return false;
        (*send)();
        return true;
    }

private:
    OnceCell<std::function<void()>> send_;
    std::atomic<bool> stopped_{false};
};

struct ContextOptions {
    ipc::Runtime* runtime = nullptr;  // required
    const base::Clock* clock = nullptr;  // the system clock when null
    base::Logger log;
    DesktopServices desktop;
    i18n::Localisation* l10n = nullptr;  // texts fall back to their message ids
    BuildInfo build;
    std::filesystem::path data_folder;
    // The web view's own data folder; none when it cannot be told.
    std::optional<std::filesystem::path> webview_folder;
    bool sandbox = false;  // the developer sandbox: no changes to the desktop
    bool started_in_tray = false;
};

class Context {
public:
    explicit Context(ContextOptions options);
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    ipc::Runtime& runtime() const { return *runtime_; }
    const base::Clock& clock() const { return *clock_; }
    const base::Logger& log() const { return log_; }
    const DesktopServices& desktop() const { return desktop_; }
    i18n::Localisation* l10n() const { return l10n_; }
    // Remembers the language the windows were last told; only with l10n().
    i18n::UiLanguageApplier& ui_language() const { return *ui_language_; }
    const BuildInfo& build() const { return build_; }
    const std::filesystem::path& data_folder() const { return data_folder_; }
    const std::optional<std::filesystem::path>& webview_folder() const { return webview_folder_; }
    bool sandbox() const { return sandbox_; }
    // The model client and catalogue of this run, built on first use.
    AiServices& ai() const;

    // The database of this run, once opened; copies share it.
    bool install_database(db::Database database) { return database_.set(std::move(database)); }
    std::optional<db::Database> database() const;

    // Erasing all data has begun; stays raised until the process ends.
    void begin_erase() { erasing_.store(true); }
    bool erasing() const { return erasing_.load(); }
    // The locked test of command bodies: no database opened in this run, or
    // erasing has begun.
    bool locked() const { return !database_.has_value() || erasing(); }

    // Flags of the run.
    std::atomic<bool> started_in_tray{false};
    std::atomic<bool> focus_mode_active{false};
    std::atomic<bool> windows_focus_active{false};

    // Texts the desktop layers leave for the page.
    GuardedText last_shortcut_error;
    GuardedText last_reminder_error;
    GuardedText pending_link;
    GuardedText pending_action;

    QuitFlush quit_flush;
    ReminderWake reminder_wake;
    // Raised when private reminders are turned on, for the reminder pass.
    PrivateReissueFlag private_reissue;
    // What the reminder passes keep between runs, over the two above; the
    // lock queues a locked task's shown reminder here.
    tasks::ReminderUpkeep reminder_upkeep{last_reminder_error, &private_reissue};
    // Shows the settings' test reminder as a reminder (its click and snoozes
    // heard); set once the shell's reminders run. The message on failure.
    OnceCell<std::function<std::optional<std::string>()>> test_reminder;
    // Set once following the desktop's focus sessions worked.
    OnceCell<bool> focus_sessions_followed;
    // This opening of the app, recorded by the first start-up snapshot.
    OnceCell<AppOpenRecord> app_open_record;
    // Built when sync starts.
    OnceCell<SyncHub> sync_hub;
    // What the Recovery Kit, privacy, key rotation and erase commands use;
    // installed once by the shell.
    OnceCell<std::shared_ptr<KitServices>> kit_services;
    // The app lock of this run, set once the shell has built it.
    OnceCell<lock::LockService*> lock_service;
    // The export file opened for import; dropped when the app locks.
    PendingImportSlot pending_import;
    // The agent bridge of this run, set once the shell has built it.
    OnceCell<BridgeControl*> bridge;
    // The hosted account of this run, set once the shell has built it.
    OnceCell<AccountControl*> account;
    // Sync's status and switch commands, set once the shell has built them.
    OnceCell<SyncControl*> sync;

private:
    ipc::Runtime* runtime_;
    const base::Clock* clock_;
    base::Logger log_;
    DesktopServices desktop_;
    i18n::Localisation* l10n_;
    std::unique_ptr<i18n::UiLanguageApplier> ui_language_;
    BuildInfo build_;
    std::filesystem::path data_folder_;
    std::optional<std::filesystem::path> webview_folder_;
    bool sandbox_;
    OnceCell<db::Database> database_;
    mutable std::once_flag ai_built_;
    mutable std::shared_ptr<AiServices> ai_;
    std::atomic<bool> erasing_{false};
};

}  // namespace orvane::commands
