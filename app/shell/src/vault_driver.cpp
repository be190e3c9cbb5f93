/*
 * Connects the vault's boot runner to the shell. The constructor wires the callbacks, attach
 * publishes the AppState and installs the lock and kit services, and status changes then arrive in
 * on_status. From there an opened database is installed into the AppState, the services that need
 * it are started, and the new status goes to the windows and the dock. The AppState pointer starts
 * out null and is read again on each use, so every path has to work before attach has run.
 */
#include "orvane/shell/vault_driver.hpp"

#include "orvane/boot/backup_services.hpp"
#include "orvane/lock/erase/erase.hpp"
#include "orvane/lock/policy/policy.hpp"

namespace orvane::shell {

namespace {

boot::SessionOptions session_options(const VaultDriverOptions& o) {
    boot::SessionOptions s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    // The default sleep of SessionOptions stays in place unless the caller supplied one.
    if (o.sleep) s.sleep = o.sleep;
    return s;
}

boot::BootServices boot_services(const VaultDriverOptions& o) {
    boot::BootServices s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    return boot::with_backup_services(std::move(s));
}

}  // namespace

// The last branch maps every alternative not named above it to Opening, so a state newly added to
// BootState would be reported as Opening without a compile error. Failed is the one result that
// carries data: the step and the failure kind's name, copied into a string.
VaultState vault_state_of(const boot::BootState& state) {
    return std::visit(
        [](const auto& s) -> VaultState {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, boot::BootStateUnlocked>) return vault::Unlocked{};
            else if constexpr (std::is_same_v<S, boot::BootStateNeedsRecovery>) return vault::NeedsRecovery{};
            else if constexpr (std::is_same_v<S, boot::BootStateCorrupt>) return vault::Corrupt{};
            else if constexpr (std::is_same_v<S, boot::BootStateFailed>)
                return vault::Failed{s.failure.step, std::string(boot::boot_failure_kind_name(s.failure.kind))};
            else return vault::Opening{};
        },
        state);
}

VaultDriver::VaultDriver(ShellPort& port, VaultDriverOptions options)
    : port_(port), log_(options.log), services_(std::move(options.services_after_unlock)),
      lock_parts_(std::move(options.lock)), restart_after_pause_(std::move(options.restart_after_pause)),
      kit_parts_(std::move(options.kit)), bootstrap_(std::move(options.bootstrap)),
      session_(options.folder, session_options(options)),
      runner_(session_, boot::DeviceProtectors{bootstrap_.get(), nullptr}, boot_services(options)),
      commands_{session_, runner_, {}} {
    // This replaces whatever log the caller put into the lock parts. The two kit defaults below,
    // in contrast, fill in only what the caller left empty. The kit parts borrow the raw bootstrap
    // pointer, while bootstrap_ keeps ownership.
    lock_parts_.log = log_.with_target("orvane_app_lib::app_lock");
    if (!kit_parts_.bootstrap) kit_parts_.bootstrap = bootstrap_.get();
    if (!kit_parts_.restart_after_pause) kit_parts_.restart_after_pause = restart_after_pause_;
    if (options.dock)
        dock_ = std::make_unique<TaskbarProgress>(*options.dock, [this] { return session_.current_progress(); });
    // This lambda and the hooks below capture this, so the driver must stay at the same address
    // for as long as the runner or the commands can call them.
    runner_.on_state([this](const boot::VaultStatus& status) { on_status(status); });
    auto& hooks = commands_.hooks;
    // The hook only borrows the code, so the lock is handed a clone. The lock is looked up at call
    // time because none exists yet when the constructor runs.
    hooks.prove_for_restore = [this](const std::optional<base::SecretString>& code) -> ipc::CommandResult<void> {
        auto* lock = this->lock();
        if (!lock) return {};
        return lock->prove_user_for_restore(code ? std::optional(code->clone()) : std::nullopt);
    };
    hooks.prove_user = [this](const std::optional<base::SecretString>& passcode) -> ipc::CommandResult<void> {
        auto* lock = this->lock();
        if (!lock) return {};
        auto proved = lock->prove_user("hello-reason-restore", passcode ? std::optional(passcode->clone()) : std::nullopt);
        // Runs before the result is returned, so the lock policy is persisted after a failed proof
        // as well as after a successful one.
        lock->persist_lock_policy();
        return proved;
    };
    hooks.restart_for_restore = [this] {
        if (restart_after_pause_) restart_after_pause_();
    };
    hooks.erase_all_local_data = [this](const base::SecretString& confirm,
                                        const std::optional<base::SecretString>& passcode) -> ipc::CommandResult<bool> {
        // The AppState is loaded when the command is called, not when the hook is built. Before
        // attach has run, the caller gets the erase_could_not_start error with a reason.
        AppState* state = state_.load();
        if (!state)
            return std::unexpected(ipc::invoke_error_into_string(
                ipc::InvokeError(boot::code::erase_could_not_start).with_arg("reason", "erasing isn't available")));
        return commands::erase_all_data_body(state->context(), confirm, passcode);
    };
}

// Null in two cases: no AppState has been attached yet, or the attached one has no app lock.
lock::LockService* VaultDriver::lock() const {
    AppState* state = state_.load();
    return state ? state->app_lock() : nullptr;
}

// Runs before every boot attempt and on each command that brings an AppState, so it must be
// repeatable. The exchange stores the pointer only while state_ is still null, so the first
// AppState stays, and the two checks below keep the lock and the kit services from being installed
// twice.
void VaultDriver::attach(AppState& state) {
    AppState* none = nullptr;
    state_.compare_exchange_strong(none, &state);
    // The lock must read the settings when the database arrives, so it is
    // there before any boot runs.
    if (!state.app_lock()) state.install_app_lock(session_, lock_parts_);
    if (!state.context().kit_services.has_value()) install_kit_services(state, session_, kit_parts_);
}

// Does the work that needs both the opened vault and its database, just before the database is
// handed to the AppState. Without a data folder or an open vault it does nothing.
void VaultDriver::before_install(const db::Database& database) {
    const auto& folder = session_.data_folder();
    if (!folder) return;
    const auto retry = base::RetryPolicy::standard();
    const auto lock_log = log_.with_target("orvane_app_lib::app_lock");
    session_.with_open_vault([&](const std::optional<boot::OpenedVault>& opened) {
        if (!opened) return;
        // True when the opening carries a note other than Plain, or when a recovery protector
        // opened the vault. A Plain opening through a recovery protector therefore still gives
        // true.
        const bool more_than_plain = opened->opening != boot::OpeningNote::Plain ||
                                     opened->opener_kind.tag() == ::orvane::vault::ProtectorKind::Tag::recovery;
        lock::note_new_vault_in_erase_marker(folder->path, opened->file.vault_id.to_string(), more_than_plain, retry,
                                             log_);
        lock::check_lock_policy_after_boot(folder->path, *opened, database, lock_log);
    });
}

// Handles each status from the runner. Without an AppState it only forwards the status to the
// windows and the dock.
void VaultDriver::on_status(const boot::VaultStatus& status) {
    AppState* state = state_.load();
    bool newly_installed = false;
    if (state) {
        // Later statuses find the database already in the context and skip this block, so
        // before_install is not repeated once the install has taken effect.
        if (auto db = runner_.database(); db && !state->context().database()) {
            before_install(*db);
            newly_installed = state->install_database(std::move(*db));
        }
        // Set after the database is installed and before the event is emitted, so a listener that
        // reacts to vault-state by asking the AppState finds both up to date.
        state->set_vault_status(vault_state_of(session_.boot_state()));
    }
    if (newly_installed) {
        log_.info("vault unlocked; starting the services that need the database");
        // Started only by the call whose install_database returned true, so further statuses for
        // the same unlocked vault do not start the services again.
        if (services_) services_(*state);
    }
    port_.emit_all("vault-state", boot::serialize_vault_status(status));
    if (dock_) dock_->follow(status.progress);
}

void VaultDriver::run_boot_attempt(AppState& state, const std::filesystem::path&) {
    // Must come before the boot: on_status can only install the database into an AppState that is
    // already attached.
    attach(state);
    auto done = runner_.complete_vault_boot(boot::FirstOpen{});
    // The error is logged and goes no further, as this method returns nothing to its caller.
    if (!done) log_.warn("boot attempt not run", {{"error", done.error()}});
}

std::optional<ipc::Reply> VaultDriver::run_command(AppState* state, std::string_view name, std::string_view args_json) {
    if (state) attach(*state);
    return boot::run_boot_command(commands_, name, args_json);
}

}  // namespace orvane::shell
