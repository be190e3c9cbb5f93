/*
 * Ties the vault's session and boot runner to the application's state, window and services. Boot
 * attempts go through runner_, which reports back by two callbacks: install() hands the database
 * to the state and marks the services as pending, and on_status() starts them and tells the page.
 * The state is attached later than the driver is built, so it is held as an atomic pointer that
 * may be null, and on_status() makes up for a database that arrived before it. The callbacks and
 * hooks capture this, so the driver must stay in place while they can be called.
 */
#include "orvane/shell/start/vault_driver.hpp"

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/boot/backup_services.hpp"
#include "orvane/boot/protector_upkeep.hpp"
#include "orvane/bridge/bridge_service.hpp"
#include "orvane/lock/erase/erase.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/shell/start/memory_release.hpp"

namespace orvane::shell {

namespace {

boot::SessionOptions session_options(const VaultDriverOptions& o) {
    boot::SessionOptions s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    // Set only when given, so that an empty function doesn't replace the session's own sleep.
    if (o.sleep) s.sleep = o.sleep;
    return s;
}

boot::BootServices boot_services(const VaultDriverOptions& o) {
    boot::BootServices s;
    s.log = o.log.with_target("orvane_app_lib::vault_session");
    s.clock = o.clock;
    // The zone the task bodies save in (they read the system zone too), so
    // that the re-timing of floating tasks reads their times back as saved.
    s.open_options.zones = std::make_shared<base::SystemTimeZoneProvider>();
    // The database reads "now" from the same clock as the commands, so that
    // what they stamp and what it compares against agree.
    s.open_options.env.clock = o.clock;
    // What the database says on the way (its opening, migrations, purges,
    // unreadable rows) goes to the program's log; it names its own targets.
    s.open_options.env.log = o.log;
    // A scan's pages let go by an idle connection (the start's full read,
    // an import's) are given back when they go, not at the next trim.
    s.open_options.pool.after_cache_shed = return_free_memory;
    s.user_asked = o.ask_protectors_again;
    s.refused_key_folder = o.refused_key_folder;
    return boot::with_backup_services(std::move(s));
}

}  // namespace

// The options are moved out piece by piece, yet session_options and boot_services still read them.
// That works because log, clock, sleep, folder and the other fields those two use are not among
// the moved ones; keep it so when adding a part. The runner borrows the session and both
// protectors, so these must be ready before it and outlive it.
VaultDriver::VaultDriver(ShellPort& port, VaultDriverOptions options)
    : port_(port), log_(options.log), services_(std::move(options.services_after_unlock)),
      lock_parts_(std::move(options.lock)), restart_after_pause_(std::move(options.restart_after_pause)),
      kit_parts_(std::move(options.kit)), bootstrap_(std::move(options.bootstrap)),
      hardware_(std::move(options.hardware)), session_(options.folder, session_options(options)),
      runner_(session_, boot::DeviceProtectors{bootstrap_.get(), hardware_.get()}, boot_services(options)),
      commands_{session_, runner_, {}} {
    lock_parts_.log = log_.with_target("orvane_app_lib::app_lock");
    // Parts the caller supplied are kept; only gaps are filled from the driver's own protector and
    // restart function.
    if (!kit_parts_.bootstrap) kit_parts_.bootstrap = bootstrap_.get();
    if (!kit_parts_.restart_after_pause && restart_after_pause_)
        kit_parts_.restart_after_pause = [this] { restart_after_pause_("erase-restart"); };
    // Without a dock there is no progress bar, and on_status() skips it.
    if (options.dock)
        dock_ = std::make_unique<TaskbarProgress>(*options.dock, [this] { return session_.current_progress(); });
    // Registered before any boot attempt is started from here, so the first status isn't missed.
    runner_.on_state([this](const boot::VaultStatus& status) { on_status(status); });
    runner_.on_install([this](const db::Database& database) { install(database); });
    auto& hooks = commands_.hooks;
    hooks.prove_for_restore = [this](const std::optional<base::SecretString>& code) -> ipc::Outcome<void> {
        auto* lock = this->lock();
        if (!lock) return {};
        return lock->prove_user_for_restore(code ? std::optional(code->clone()) : std::nullopt);
    };
    hooks.prove_user = [this](const std::optional<base::SecretString>& passcode) -> ipc::Outcome<void> {
        auto* lock = this->lock();
        // The database comes from the runner, not the state, so this also works before the state
        // has taken it.
        const auto database = runner_.database();
        if (!lock || !database) return {};
        // A restore asks who it is only while something is locked.
        auto needed = lock->locked_tasks_exist(*database);
        if (!needed) return std::unexpected(std::move(needed.error()));
        if (!*needed) return {};
        auto proved = lock->prove_user("hello-reason-restore", passcode ? std::optional(passcode->clone()) : std::nullopt);
        // Runs after a failed proof as well as a good one, so that the policy is stored in both
        // cases before the result goes back.
        lock->persist_lock_policy();
        return proved;
    };
    hooks.restart_for_restore = [this] {
        // What an agent writes from now on would be lost to the restore.
        if (AppState* state = state_.load()) state->agent_bridge().stop();
        if (restart_after_pause_) restart_after_pause_("restore-restart");
    };
    hooks.erase_all_local_data = [this](const base::SecretString& confirm,
                                        const std::optional<base::SecretString>& passcode) -> ipc::Outcome<bool> {
        AppState* state = state_.load();
        // The erase works on the state's context, so before a state is attached it is refused with
        // a coded failure.
        if (!state)
            return std::unexpected(ipc::Failure::coded(
                ipc::InvokeError(boot::code::erase_could_not_start).with_arg("reason", "erasing isn't available")));
        return commands::erase_all_data_body(state->context(), confirm, passcode);
    };
}

// Null until a state is attached and has its lock, so callers must check.
lock::LockService* VaultDriver::lock() const {
    AppState* state = state_.load();
    return state ? state->app_lock() : nullptr;
}

// May be called repeatedly, as boot attempts and commands_for both do. The first state stays the
// driver's own, and the lock and the kit services are installed only where missing.
void VaultDriver::attach(AppState& state) {
    AppState* none = nullptr;
    state_.compare_exchange_strong(none, &state);
    // The lock must read the settings when the database arrives, so it is
    // there before any boot runs.
    if (!state.app_lock()) state.install_app_lock(session_, lock_parts_);
    if (!state.context().kit_services.has_value()) install_kit_services(state, session_, kit_parts_);
}

void VaultDriver::upkeep_device_keys() {
    if (hardware_) boot::upkeep_device_keys(session_, *hardware_, log_);
}

// Runs just before the state takes the database. The vault's id goes into the erase marker and the
// lock policy is checked while the opened vault is at hand; without a data folder or an opened
// vault both are skipped.
void VaultDriver::before_install(const db::Database& database) {
    const auto& folder = session_.data_folder();
    if (!folder) return;
    const auto retry = base::RetryPolicy::standard();
    const auto lock_log = log_.with_target("orvane_app_lib::app_lock");
    session_.with_open_vault([&](const std::optional<boot::OpenedVault>& opened) {
        if (!opened) return;
        // True if the opening was anything but Plain, or if a recovery protector opened the vault:
        // a Plain opening through recovery still counts as more.
        const bool more_than_plain = opened->opening != boot::OpeningNote::Plain ||
                                     opened->opener_kind.tag() == ::orvane::vault::ProtectorKind::Tag::recovery;
        lock::note_new_vault_in_erase_marker(folder->path, opened->file.vault_id.to_string(), more_than_plain, retry,
                                             log_);
        lock::check_lock_policy_after_boot(folder->path, *opened, database, lock_log);
    });
}

void VaultDriver::install(const db::Database& database) {
    AppState* state = state_.load();
    // Both the runner's callback and on_status() can lead here, so a state that already has a
    // database is left alone.
    if (!state || state->context().database()) return;
    before_install(database);
    if (!state->install_database(database)) return;
    // Only marks the services; on_status() starts them, so that happens in one place whichever way
    // the database came.
    services_pending_ = true;
}

// Measures a stretch of vault work from its first progress report to the first status without
// progress, and shows a notice if it was long and the window isn't in front.
void VaultDriver::follow_long_work(const boot::VaultStatus& status, AppState* state) {
    const auto now = session_.clock().steady_now();
    std::chrono::steady_clock::duration took{};
    {
        // Guards work_started_ alone; the block ends before the window and the notifier are asked,
        // so the mutex isn't held during those calls.
        std::lock_guard lock(work_mutex_);
        if (status.progress) {
            if (!work_started_) {
                auto current = session_.current_progress();
                // Dated back to when the step began: a first report that comes 4 seconds into a
                // step sets the start 4 seconds before now. Later steps keep this start, so their
                // times add up.
                work_started_ = now - (current ? current->second : std::chrono::steady_clock::duration{});
            }
            return;
        }
        if (!work_started_) return;
        took = now - *work_started_;
        // Cleared so that the next stretch of work gets its own start.
        work_started_.reset();
    }
    if (took < kLongVaultWork || !state || state->context().sandbox()) return;
    // Nobody looking at the window would miss that the work is done.
    auto in_front = port_.main_window_in_front();
    // If it isn't known whether the window is in front, no notice is shown.
    if (!in_front || *in_front) return;
    auto* notifier = state->context().desktop().notifier;
    if (!notifier) return;
    if (auto failed = notifier->show_app_notice(state->localisation().t_plain("notification-vault-done")))
        log_.warn("the 'finished updating' notification wasn't shown", {{"error", *failed}});
}

// The services start before "vault-state" is emitted, so a page that reacts to the unlock finds
// them already started.
void VaultDriver::on_status(const boot::VaultStatus& status) {
    AppState* state = state_.load();
    follow_long_work(status, state);
    bool newly_installed = false;
    if (state) {
        // A state met only after the unlock takes the database now.
        if (auto db = runner_.database(); db && !state->context().database()) install(*db);
        // The exchange hands the mark to one caller, so two statuses reported close together don't
        // both start the services.
        newly_installed = services_pending_.exchange(false);
    }
    if (newly_installed) {
        log_.info("vault unlocked; starting the services that need the database");
        if (services_) services_(*state);
    }
    port_.emit_all("vault-state", boot::serialize_vault_status(status));
    if (dock_) dock_->follow(status.progress);
}

// Each notice is kept in the session and also sent to the page at once. The log gets the kind but
// not the text. The sink uses this driver, so it mustn't outlive it.
boot::NoticeSink VaultDriver::notice_sink() {
    return [this, log = log_.with_target("orvane_app_lib::vault_upkeep")](std::string_view kind, std::string_view text) {
        log.warn("vault notice", {{"kind", std::string(kind)}});
        session_.push_notice(std::string(text));
        std::string payload;
        base::json::Writer w(payload);
        w.begin_object().member("kind", kind).member("text", text).end_object();
        port_.emit_all("vault-notice", std::move(payload));
    };
}

void VaultDriver::run_boot_attempt(AppState& state, const std::filesystem::path&) {
    // Comes before the boot, so that the state and its lock are there when the database is
    // installed. The folder argument goes unused because the session was given its folder when it
    // was built.
    attach(state);
    auto done = runner_.complete_vault_boot(boot::FirstOpen{});
    if (!done) log_.warn("boot attempt not run", {{"error", ipc::failure_text(done.error())}});
}

void VaultDriver::retry_after_keyring_unlocked() {
    // Still opening: the attempt that stopped waiting has yet to say so.
    const auto state = session_.boot_state();
    // Points into the local copy of the state above, which must therefore live as long as it is
    // used.
    const auto* needs = std::get_if<boot::BootStateNeedsRecovery>(&state);
    const bool waits = std::holds_alternative<boot::BootOpening>(state) ||
                       (needs && needs->reason.tag == boot::RecoveryTag::DeviceUnavailable);
    // A vault that is open, has failed or needs recovery for another reason is not tried again,
    // and neither is one with no state attached yet.
    if (!waits || !state_.load()) return;
    auto done = runner_.complete_vault_boot(boot::RetryRequest{});
    if (!done) log_.warn("boot attempt after the keyring's unlock not run", {{"error", ipc::failure_text(done.error())}});
}

// Sets the failed state directly, since there is no folder to run an attempt on.
void VaultDriver::fail_without_data_folder() {
    session_.set_boot_state(
        boot::BootStateFailed{boot::boot_failure(boot::BootFailureKind::Io, "find its data folder")});
}

// Attaching here lets commands that arrive before the first boot attempt find the state. With
// null, the commands work with whatever was attached earlier.
boot::BootCommands& VaultDriver::commands_for(AppState* state) {
    if (state) attach(*state);
    return commands_;
}

}  // namespace orvane::shell
