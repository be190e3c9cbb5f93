/*
 * Engages and releases the app lock that lies over an already opened database. Locking raises a
 * flag in AppState, drops what was revealed and tells both pages. Unlocking needs the verifier's
 * consent first, then lowers the same flag and tells the same pages.
 */
#include "orvane/shell/app_lock_gate.hpp"

namespace orvane::shell {

StateAppLock::StateAppLock(AppState& state, ShellPort& port, base::Logger log, std::function<void()> wipe_secret)
    : state_(state), port_(port), log_(std::move(log)), wipe_secret_(std::move(wipe_secret)) {}

bool StateAppLock::enter_app_lock(std::string_view why) {
    auto& ctx = state_.context();
    if (!state_.database.has_value() || state_.erasing.load() || ctx.erasing() || !state_.app_lock_on.load())
        return false;
    // The exchange lets one caller through: of two threads locking at once, the second reads true
    // and returns, so the wipe and the events happen once per lock.
    if (state_.app_lock_engaged.exchange(true)) return false;
    log_.info("app locked", {{"why", std::string(why)}});
    if (wipe_secret_) wipe_secret_();
    state_.clear_revealed_tasks();
    // Focus mode ends with the lock; the reminders follow.
    if (ctx.focus_mode_active.exchange(false)) ctx.reminder_wake.wake();
    port_.emit_to("main", "app-locked", "null");
    port_.emit_to("quick-add", "app-locked", "null");
    return true;
}

// Refuses each time, so with this verifier unlock_with_verifier leaves an engaged lock engaged.
base::Result<void, std::string> UnavailableVerifier::confirm(std::string_view) {
    return std::unexpected(std::string(R"({"code":"HELLO_NOT_ON_PC","args":{}})"));
}

base::Result<VerifierUnlock, std::string> unlock_with_verifier(AppState& state, ShellPort& port,
                                                               PlatformVerifier& verifier, const base::Logger& log,
                                                               const std::function<void()>& after_unlock) {
    VerifierUnlock out;
    if (state.app_lock_engaged.load()) {
        if (auto confirmed = verifier.confirm("hello-reason-unlock"); !confirmed)
            return std::unexpected(confirmed.error());
        // Stamped before the flag drops, so a thread that sees the app unlocked doesn't find the
        // activity time from before the lock.
        state.stamp_activity();
        state.count_since_unlock.store(0);
        state.app_lock_engaged.store(false);
        if (state.database.has_value() && !state.erasing.load() && after_unlock) after_unlock();
        log.with_target("orvane_app_lib::app_lock").info("app unlocked with windows hello");
        port.emit_to("main", "app-unlocked", "null");
        port.emit_to("quick-add", "app-unlocked", "null");
        out.unlocked = true;
    }
    out.verifier_available = verifier.available();
    return out;
}

}  // namespace orvane::shell
