/*
 * Keeps the app lock's state in record_ and answers the commands that lock, unlock and configure
 * it. Installing a database loads the saved settings into record_; from then on the lock requests
 * and the idle check go through enter_app_lock, while the three unlock paths end in mark_unlocked
 * and an "app-unlocked" event. gate reads the same locked flag to judge a command. Commands that
 * succeed answer with a freshly built status. Those that may have tested a passcode also call
 * persist_lock_policy before they report success or failure.
 */
#include <array>

#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/lock_service.hpp"

namespace orvane::lock {

namespace {

base::Logger lock_logger(const base::Logger& log) { return log; }

// Membership is exact: 5 passes, while 10 is refused with APP_LOCK_IDLE_CHOICE.
constexpr std::array<std::uint32_t, 5> kIdleChoices = {0, 1, 5, 15, 60};

}  // namespace

// The later initializers read options_, because the parameter has been moved from by then. Host
// and verifier are dereferenced here and so must be set; a missing clock, answer wait or sleeper
// gets a default. clock_ has to be ready before record_, which takes its first reading from it.
LockService::LockService(LockServiceOptions options)
    : options_(std::move(options)),
      host_(*options_.host),
      clock_(options_.clock ? options_.clock : &system_clock_),
      log_(lock_logger(options_.log)),
      hello_(*options_.verifier, log_, options_.answer_wait ? options_.answer_wait : real_answer_wait()),
      record_(clock_->read()),
      throttle_(log_) {
    if (!options_.sleep) options_.sleep = thread_sleeper();
}

std::optional<db::Database> LockService::open_database() const {
    if (host_.erasing()) return std::nullopt;
    return host_.database();
}

// Unreadable settings force the lock on instead of leaving the app open. Otherwise the settings go
// into record_ first, since engage_if_enabled depends on the mode they carry.
void LockService::on_database_installed(const db::Database& database) {
    auto settings = database.load_settings();
    if (!settings) {
        log_.warn("settings unreadable at unlock; the app lock starts on",
                  {{"kind", std::string(db::db_error_kind(settings.error()))}});
        record_.force_app_lock(now());
        return;
    }
    record_.apply_app_lock_settings(settings->app_lock, settings->app_lock_idle_minutes, now());
    record_.engage_if_enabled();
}

void LockService::note_activity() { record_.record_app_activity(now()); }

void LockService::lock_now(std::string_view why) { enter_app_lock(why); }

// True just when this call did the locking. enter_app_lock may decline, with no database open or
// the lock off, so the flag is compared before and after.
bool LockService::idle_check() {
    if (!record_.idle_time_up(now())) return false;
    const bool was = record_.locked();
    enter_app_lock("idle");
    return !was && record_.locked();
}

std::optional<std::string_view> LockService::gate(std::string_view command, std::string_view window) const {
    return ui_lock_gate(command, window, record_.locked(), log_);
}

// The shared way into the locked state. It does nothing without an open database or with the lock
// switched off.
void LockService::enter_app_lock(std::string_view why) {
    if (!open_database() || !record_.enabled()) return;
    // A refused engage ends the call here, so the clean-up below and the "app-locked" event are
    // not repeated. The event comes last, once the opened import and the revealed items are gone.
    if (!record_.engage()) return;
    log_.info("app locked", {{"why", why}});
    host_.discard_opened_import();
    revealed_.clear();
    if (host_.end_focus_mode()) host_.send_refresh_signal();
    host_.emit("app-locked");
}

// Failed reads don't fail the status: a passcode that can't be looked up counts as not set, and
// unreadable settings leave lock_method at its default.
AppLockStatus LockService::build_status(const HelloAnswer& hello) {
    AppLockStatus s;
    s.mode = record_.enabled() ? "hello" : "off";
    s.idle_minutes = record_.idle_minutes();
    s.locked = record_.locked();
    s.hello_available = bool(hello);
    if (!hello) s.hello_unavailable_reason = ipc::failure_text(hello.error());
    if (hello) s.system_auth = "windows_hello";
    if (auto database = open_database()) {
        auto set = passcode_is_set(*database);
        s.passcode_set = set && *set;
        if (auto settings = database->load_settings()) s.lock_method = settings->lock_method;
    }
    // The status knows only two states of Hello: a silent one counts as
    // unavailable here.
    const HelloState state = classify_hello(hello) == HelloState::ready ? HelloState::ready : HelloState::unavailable;
    // choice is a result holding an optional, hence the two tests and the double dereference. On
    // an error or an empty choice, s.method stays as it was constructed.
    if (auto choice = which_proof_unlocks(s.lock_method, state, s.passcode_set); choice && *choice)
        s.method = **choice == UnlockChoice::passcode ? "passcode" : "hello";
    return s;
}

CommandResult LockService::app_lock_status() { return write_app_lock_status(build_status(hello_availability())); }

// Shared end of the Hello and recovery code unlocks. These proofs don't go through the throttle,
// so the count of passcode attempts is reset here and then saved with the policy.
void LockService::unlocked_by(std::string_view message) {
    record_.mark_unlocked(now());
    if (auto database = open_database()) {
        throttle_.reset_passcode_attempts(&*database);
        persist_lock_policy();
    }
    log_.info(message);
    host_.emit("app-unlocked");
}

// An app that is already open gets its status back without a Hello prompt.
CommandResult LockService::unlock_app() {
    if (record_.locked()) {
        if (auto confirmed = confirm_with_hello("hello-reason-unlock"); !confirmed)
            return std::unexpected(std::move(confirmed.error()));
        unlocked_by("app unlocked with windows hello");
    }
    return app_lock_status();
}

CommandResult LockService::unlock_app_with_passcode(base::SecretString passcode) {
    if (!record_.locked()) return app_lock_status();
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    const HelloAnswer hello = hello_availability();
    const AppLockStatus status = build_status(hello);
    // Uses the full Hello state, not the two-way one in build_status, so a silent Hello can lead
    // to a different answer here than in the status.
    auto choice = which_proof_unlocks(status.lock_method, classify_hello(hello), status.passcode_set);
    if (!choice) return std::unexpected(std::move(choice.error()));
    // An empty choice also differs from UnlockChoice::passcode, so it ends in this refusal too.
    if (*choice != UnlockChoice::passcode) return std::unexpected(ipc::Failure::coded("UNLOCK_WITH_HELLO"));
    auto checked = throttle_.verify_passcode(&*database, passcode.view(), now());
    // Wiped before the result is looked at, so a wrong passcode is cleared as well as a right one.
    passcode.wipe();
    // A wrong try changed the record the policy carries.
    persist_lock_policy();
    if (!checked) return std::unexpected(ipc::passcode_failure(std::move(checked.error())));
    record_.mark_unlocked(now());
    log_.info("app unlocked with the passcode");
    host_.emit("app-unlocked");
    return app_lock_status();
}

CommandResult LockService::unlock_app_with_recovery_code(base::SecretString code) {
    if (!record_.locked()) return app_lock_status();
    auto checked = check_recovery_code(code.view());
    code.wipe();
    if (!checked) return std::unexpected(std::move(checked.error()));
    unlocked_by("app unlocked with the recovery code");
    return app_lock_status();
}

// With the lock on but no open database, enter_app_lock does nothing and the caller still gets a
// status, whose locked field tells what happened.
CommandResult LockService::lock_app_now() {
    if (!record_.enabled()) return std::unexpected(ipc::Failure::coded("APP_LOCK_OFF"));
    enter_app_lock("lock now");
    return app_lock_status();
}

// Both values are checked before a proof is asked for, so a bad request causes no prompt. Proof is
// needed just when the mode flips: going from 5 to 15 minutes with "hello" already on asks for
// nothing.
ipc::Outcome<void> LockService::apply_app_lock_setting(const db::Database& database, std::string_view mode,
                                                                  std::uint32_t idle_minutes,
                                                                  const std::optional<base::SecretString>& passcode) {
    if (std::ranges::find(kIdleChoices, idle_minutes) == kIdleChoices.end())
        return std::unexpected(ipc::Failure::coded("APP_LOCK_IDLE_CHOICE"));
    if (mode != "off" && mode != "hello") return std::unexpected(ipc::Failure::coded("APP_LOCK_MODE_CHOICE"));
    const bool on = record_.enabled();
    if (mode == "off" && on) {
        if (auto proved = verify_user(database, "hello-reason-app-lock-off", passcode); !proved) return proved;
    } else if (mode == "hello" && !on) {
        if (auto proved = verify_user(database, "hello-reason-app-lock-on", passcode); !proved) return proved;
    }
    auto loaded = database.load_settings();
    if (!loaded) log_.warn("settings unreadable; writing repaired defaults");
    // The whole settings record is written back, so the loaded copy keeps the other fields; if
    // loading failed, they return to their defaults.
    db::AppSettings settings = loaded ? *loaded : db::AppSettings{};
    settings.app_lock = std::string(mode);
    settings.app_lock_idle_minutes = idle_minutes;
    if (auto stored = database.store_settings(settings); !stored)
        return std::unexpected(ipc::db_error_failure(std::move(stored.error())));
    // Follows a successful store, so a failed write leaves the running lock as it was.
    record_.apply_app_lock_settings(settings.app_lock, settings.app_lock_idle_minutes, now());
    host_.send_refresh_signal();
    return {};
}

CommandResult LockService::set_app_lock(std::string_view mode, std::uint32_t idle_minutes,
                                        std::optional<base::SecretString> passcode) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto applied = apply_app_lock_setting(*database, mode, idle_minutes, passcode);
    // Wiping and saving the policy come before the result is examined, so they also happen when
    // the change was refused.
    if (passcode) passcode->wipe();
    persist_lock_policy();
    if (!applied) return std::unexpected(std::move(applied.error()));
    return app_lock_status();
}

// Checks that the new method can be used, then asks for proof of the new method and of the one
// that unlocks now, and stores the change last.
ipc::Outcome<void> LockService::apply_lock_method(const db::Database& database, std::string_view method,
                                                             const std::optional<base::SecretString>& passcode) {
    if (method != "hello" && method != "passcode") return std::unexpected(ipc::Failure::coded("LOCK_METHOD_CHOICE"));
    auto settings = database.load_settings();
    if (!settings) return std::unexpected(ipc::db_error_failure(std::move(settings.error())));
    auto set = passcode_is_set(database);
    if (!set) return std::unexpected(std::move(set.error()));
    if (method == "hello") {
        if (auto ready = hello_availability(); !ready) return std::unexpected(std::move(ready.error()));
    } else if (!*set) {
        return std::unexpected(ipc::Failure::coded("PASSCODE_CREATE_FIRST"));
    }
    // Choosing the current method again succeeds without a proof, though the availability checks
    // above still apply.
    if (settings->lock_method == method) return {};
    auto ready = check_hello_answer();
    if (!ready) return std::unexpected(std::move(ready.error()));
    auto current = which_proof_unlocks(settings->lock_method, *ready ? HelloState::ready : HelloState::unavailable, *set);
    bool passcode_unlocks = false;
    bool hello_unlocks = false;
    // With an error or no current choice both flags stay false, and the new method's own proof is
    // the one required.
    if (current && current->has_value()) {
        passcode_unlocks = **current == UnlockChoice::passcode;
        hello_unlocks = !passcode_unlocks;
    }
    // Example: moving from Hello to "passcode" while Hello unlocks runs this check and then the
    // Hello one below. The passcode goes first, so a missing or wrong one ends the call before
    // that Hello confirmation.
    if (method == "passcode" || passcode_unlocks) {
        if (!passcode) return std::unexpected(ipc::Failure::bare(ipc::bare::passcode_needed));
        if (auto checked = passcode_proof(database, passcode->view()); !checked) return checked;
    }
    if (method == "hello" || hello_unlocks) {
        if (auto confirmed = check_proof(database, "hello-reason-lock-method", Proof{Proof::Hello{}}); !confirmed)
            return confirmed;
    }
    auto stored = database.update_settings([&](db::AppSettings& s) { s.lock_method = std::string(method); });
    if (!stored) return std::unexpected(ipc::db_error_failure(std::move(stored.error())));
    log_.info("lock method changed", {{"method", method}});
    return {};
}

CommandResult LockService::set_lock_method(std::string_view method, std::optional<base::SecretString> passcode) {
    auto database = open_database();
    if (!database) return std::unexpected(ipc::Failure::bare(ipc::bare::orvane_locked));
    auto applied = apply_lock_method(*database, method, passcode);
    if (passcode) passcode->wipe();
    persist_lock_policy();
    if (!applied) return std::unexpected(std::move(applied.error()));
    return app_lock_status();
}

}  // namespace orvane::lock
