/*
 * Owns the application's long-lived services and connects them through one shared command context.
 * The constructor builds the runtime, context, bridge, account and sync in that order, because
 * later steps take pointers or references to what earlier ones made. The app lock and the database
 * come afterwards through their install methods, and starting sync is a separate call. The
 * destructor takes the services down explicitly, since they refer to one another.
 */
#include "orvane/shell/commands/app_state.hpp"

#include <cstdlib>

#include "orvane/bridge/bridge_service.hpp"
#include "orvane/bridge/instance_name.hpp"
#include "orvane/bridge/local_socket.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/commands/embedded_recipe_books.hpp"
#include "orvane/platform/credential_store.hpp"
#include "orvane/shell/commands/command_gate.hpp"
#include "orvane/shell/commands/state_task_context.hpp"
#include "orvane/shell/commands/vault_export_keys.hpp"
#include "orvane/shell/updates/update_config.hpp"
#include "orvane/sync/account_service.hpp"
#include "orvane/sync/engine/sync_service.hpp"

namespace orvane::shell {

AppState::AppState(std::optional<std::string> pending_link, const base::Clock& clock, base::Logger log,
                   InstallationOptions options)
    : clock_(clock), log_(std::move(log)) {
    runtime_ = std::make_unique<ipc::Runtime>();
    l10n_ = std::make_unique<i18n::Localisation>(environment_, locale_source_);
    commands::ContextOptions o;
    o.runtime = runtime_.get();
    o.clock = &clock_;
    o.log = log_;
    o.desktop = options.desktop;
    o.l10n = l10n_.get();
    o.build = std::move(options.build);
    o.data_folder = std::move(options.data_folder);
    o.webview_folder = std::move(options.webview_folder);
    o.sandbox = options.sandbox;
    context_ = std::make_unique<commands::Context>(std::move(o));
    if (pending_link) context_->pending_link.set(std::move(pending_link));
    // The embedded books unless a test brings its own.
    const auto* books = options.recipe_books ? options.recipe_books : &commands::embedded_recipe_books();
    task_context_ = std::make_unique<StateTaskContext>(*this, std::move(options.start_speller), books);
    // This step comes before build_account because it also creates account_credentials_, which the
    // account service then receives as a raw pointer.
    build_bridge(options.sandbox, std::move(options.keyring));
    build_account();
    build_sync();
}

// Only the token is moved out of the grant; when the session has no valid one, its error text is
// passed on unchanged.
base::Result<base::SecretString, std::string> AppState::account_access_token() {
    auto grant = account_->session().valid_access_token();
    if (!grant) return std::unexpected(std::move(grant).error());
    return std::move(grant->access_token);
}

void AppState::build_account() {
    sync::AccountOptions a;
    if (!a.backend.configured()) {
        // No backend named at run time: the build's own, when it has one.
        const auto build = this_build_update_settings();
        // Both values are taken from the build together, so an address and a key from different
        // sources are not mixed.
        a.backend.base_url = build.backend_url;
        a.backend.anon_key = build.anon_key;
    }
    a.credentials = account_credentials_.get();
    account_ = std::make_unique<sync::AccountService>(*context_, std::move(a));
    context_->account.set(account_.get());
}

void AppState::build_sync() {
    sync_ = std::make_unique<sync::SyncService>(*context_, *account_);
    context_->sync.set(sync_.get());
}

bool AppState::start_sync() {
    // getenv gives null when the variable is unset, and sync_runs receives that null as it is. A
    // refusal returns false before the service is started.
    if (!sync::sync_runs(context_->sandbox(), std::getenv("ORVANE_SYNC"))) return false;
    return sync_->start();
}

void AppState::main_window_focus(bool focused) { sync_->window_focus(focused); }

void AppState::build_bridge(bool sandbox, std::shared_ptr<platform::KeyringState> keyring) {
    // The agents' tokens go where the account's sign-in goes; the sandbox
    // keeps its own in the old file store, away from the login keyring.
    credentials_ = std::make_unique<platform::FileCredentialStore>(bridge::agent_credential_folder());
    account_credentials_ = sync::default_account_credentials(std::move(keyring));
    bridge::BridgeOptions b;
    b.credentials = sandbox ? credentials_.get() : account_credentials_.get();
    // Outside the sandbox the bridge gets both stores, the account's as the main one and the file
    // store as the earlier one. It holds them as raw pointers, so both members must outlive
    // bridge_.
    if (!sandbox) b.earlier_credentials = credentials_.get();
    const auto override_dir = bridge::data_dir_override_from_env();
    b.instance = bridge::bridge_instance_name(sandbox, override_dir);
    b.data_dir_overridden = override_dir.has_value();
    // With no data folder the index option keeps its default value.
    if (!context_->data_folder().empty()) b.index = bridge::client_index_path(context_->data_folder(), b.instance);
    b.socket_folder = bridge::runtime_folder();
    export_keys_ = vault_export_keys(*context_);
    b.export_keys = export_keys_.get();
    bridge_ = std::make_unique<bridge::BridgeService>(*context_, std::move(b));
    context_->bridge.set(bridge_.get());
}

// The lock and the context go before the runtime their bodies run on.
AppState::~AppState() {
    // The engine's last turn ends before the account it signs in with goes.
    sync_->shutdown();
    // Each object here goes before the ones it was given: sync uses the account and the context,
    // and the account, bridge and lock were built on the context. That is why the context goes
    // last.
    sync_.reset();
    account_.reset();
    bridge_.reset();
    task_context_.reset();
    lock_.reset();
    context_.reset();
}

namespace {

// Carries the removals to a pool thread. It keeps only a reference, so the credential store must
// stay alive until the job has run or been dropped.
class KeyringRemovals final : public ipc::BlockingJob {
public:
    explicit KeyringRemovals(platform::CredentialStore& store) : store_(store) {}
    void run() noexcept override {
        ipc::BlockingPool::WorkLabel doing("the keyring's removals left by an earlier run");
        (void)store_.finish_pending_removals();
    }
    void cancel() noexcept override {}

private:
    platform::CredentialStore& store_;
};

}  // namespace

void AppState::finish_keyring_removals() {
    // The sandbox is left out because its bridge uses the file store, not the account's
    // credentials.
    if (context_->sandbox() || !account_credentials_) return;
    runtime_->blocking_pool().submit(std::make_unique<KeyringRemovals>(*account_credentials_));
}

void AppState::set_pending_link(std::string link) { context_->pending_link.set(std::move(link)); }
void AppState::set_pending_action(std::string action) { context_->pending_action.set(std::move(action)); }

bool AppState::install_app_lock(boot::VaultSession& session, AppLockParts parts) {
    // The mutex covers both the check and the creation, so of two simultaneous callers only one
    // builds a lock and the other gets false. Sync is given the vault session before the service
    // is published in the context.
    std::lock_guard lock(lock_mutex_);
    if (lock_) return false;
    lock_ = std::make_unique<AppLock>(*context_, session, std::move(parts));
    sync_->use_vault(&session);
    return context_->lock_service.set(&lock_->service());
}

lock::LockService* AppState::app_lock() const {
    // Reads the context's cell instead of lock_, so readers need no lock_mutex_. The answer is
    // null until install_app_lock has published the service.
    auto* cell = context_->lock_service.get();
    return cell ? *cell : nullptr;
}

bool AppState::install_database(db::Database db) {
    // The context decides first: when it refuses the database, the lock is not told and the bridge
    // is not started. A missing app lock is no failure, and the bridge still starts.
    if (!context_->install_database(db)) {
        log_.error("an engine was already installed");
        return false;
    }
    if (auto* lock = app_lock()) lock->on_database_installed(db);
    bridge_->start();
    return true;
}

}  // namespace orvane::shell
