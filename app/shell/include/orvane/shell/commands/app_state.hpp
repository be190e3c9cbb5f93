// The one record of shared program state, reached by every command, handler
// and worker for the life of the process. Every mutable field has its own
// lock or is atomic, and no code path holds two of these locks at once.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/commands/context.hpp"
#include "orvane/commands/once_cell.hpp"
#include "orvane/db/database.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/i18n/localisation.hpp"
#include "orvane/ipc/runtime.hpp"
#include "orvane/platform/spell_service.hpp"
#include "orvane/shell/commands/app_lock.hpp"

namespace orvane::commands::tasks {
class RecipeBooks;
}

namespace orvane::bridge {
class BridgeService;
class ExportKeys;
}
namespace orvane::sync {
class AccountService;
class SyncService;
}
namespace orvane::platform {
class CredentialStore;
class KeyringState;
}

namespace orvane::shell {

class StateTaskContext;

// Set when the page reports its writes are done (the commands' flush_done);
// the quit waits on it.
using QuitSignal = commands::QuitFlush;
// Forgets an earlier flush, at the start of a quit.
inline void clear_flush(QuitSignal& signal) {
    std::lock_guard lock(signal.mutex);
    signal.flushed = false;
}

// What the installation's command context is made with.
struct InstallationOptions {
    std::filesystem::path data_folder;
    // The web view's own folder, when it lives in the data folder.
    std::optional<std::filesystem::path> webview_folder;
    commands::DesktopServices desktop;
    bool sandbox = false;
    commands::BuildInfo build;
    // Starts the spell checker quick capture asks, on the first check, for
    // an interface language; none starts the system's.
    std::function<std::shared_ptr<platform::SpellService>(std::string ui_language)> start_speller;
    // The step recipes (they come with the AI features); must outlive the
    // state. None lists and teaches no recipes.
    const commands::tasks::RecipeBooks* recipe_books = nullptr;
    // The run's keyring state, which the wrapping key's store shares; none
    // gives the sign-in's store one of its own.
    std::shared_ptr<platform::KeyringState> keyring;
};

class AppState {
public:
    AppState(std::optional<std::string> pending_link, const base::Clock& clock, base::Logger log,
             InstallationOptions options = {});
    ~AppState();

    // The commands' context of this installation and the runtime their
    // bodies run on; both live as long as the state.
    commands::Context& context() { return *context_; }
    ipc::Runtime& runtime() { return *runtime_; }
    i18n::Localisation& localisation() { return *l10n_; }
    // The task bodies' view of this state.
    StateTaskContext& task_context() { return *task_context_; }

    commands::OnceCell<std::filesystem::path> data_folder;
    // The context's flush handshake, which the commands' flush_done sets.
    QuitSignal& quit() { return context_->quit_flush; }

    // The sign-in store's removals that a keyring which stopped answering
    // left in an earlier run, done on the blocking pool.
    void finish_keyring_removals();

    void set_pending_link(std::string link);
    void set_pending_action(std::string action);

    // The app lock over this state's context and `session`; once (false
    // when one was built already), before the database is installed.
    bool install_app_lock(boot::VaultSession& session, AppLockParts parts);
    // None until installed.
    lock::LockService* app_lock() const;

    // The opened task database into the command context; the app lock
    // then reads its settings (on, engaged at start when on). False when one
    // was installed already.
    bool install_database(db::Database db);
    // The agent bridge of this run; lives as long as the state.
    bridge::BridgeService& agent_bridge() { return *bridge_; }
    // A usable access token of the hosted account, or why there is none
    // ("signed_out", "offline", ...). Blocks: never on the main loop.
    base::Result<base::SecretString, std::string> account_access_token();
    // Sync of this run: its commands from the start, its engine once started
    // after unlock.
    sync::SyncService& sync_service() { return *sync_; }
    // The hosted account of this run.
    sync::AccountService& account_service() { return *account_; }
    // Starts the engine when this run syncs (the sandbox only with
    // ORVANE_SYNC=1); whether it started now.
    bool start_sync();
    // The main window gained or lost the focus.
    void main_window_focus(bool focused);

private:
    const base::Clock& clock_;
    base::Logger log_;
    std::unique_ptr<ipc::Runtime> runtime_;
    i18n::ProcessEnvironment environment_;
    i18n::PosixLocaleSource locale_source_{environment_};
    std::unique_ptr<i18n::Localisation> l10n_;
    std::unique_ptr<commands::Context> context_;
    std::unique_ptr<StateTaskContext> task_context_;
    mutable std::mutex lock_mutex_;
    std::unique_ptr<AppLock> lock_;
    void build_bridge(bool sandbox, std::shared_ptr<platform::KeyringState> keyring);
    std::unique_ptr<platform::CredentialStore> credentials_;
    std::unique_ptr<bridge::ExportKeys> export_keys_;
    std::unique_ptr<bridge::BridgeService> bridge_;
    void build_account();
    void build_sync();
    std::unique_ptr<platform::CredentialStore> account_credentials_;
    std::unique_ptr<sync::AccountService> account_;
    std::unique_ptr<sync::SyncService> sync_;
};

}  // namespace orvane::shell
