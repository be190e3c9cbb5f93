/*
 * Holds the running app lock: whether it is on, whether it is locked, and the last activity from
 * which idle time is measured. Settings, a forced lock and an unlock each restart that measure,
 * and the idle check only reports that time is up, leaving the locking to its caller. The rest
 * writes the status as JSON and decides which commands pass while the interface is locked.
 */
#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "orvane/ipc/error_codes.hpp"
#include "orvane/lock/app_lock/app_lock.hpp"

namespace orvane::lock {

LockClocks AppLockRecord::last_activity() const {
    std::lock_guard lock(activity_mutex_);
    return activity_;
}

void AppLockRecord::apply_app_lock_settings(std::string_view app_lock, std::uint32_t idle_minutes, const LockClocks& now) {
    // Any text other than "hello" turns the lock off and unlocks at once. Turning it on leaves the
    // locked flag as it was.
    const bool on = app_lock == "hello";
    enabled_.store(on);
    idle_minutes_.store(idle_minutes);
    if (!on) locked_.store(false);
    std::lock_guard lock(activity_mutex_);
    activity_ = now;
}

void AppLockRecord::force_app_lock(const LockClocks& now) {
    enabled_.store(true);
    locked_.store(true);
    std::lock_guard lock(activity_mutex_);
    activity_ = now;
}

void AppLockRecord::mark_unlocked(const LockClocks& now) {
    {
        // Activity is renewed before the locked flag is cleared. In the other order, an idle check
        // in between could measure from the old activity and find the time already up.
        std::lock_guard lock(activity_mutex_);
        activity_ = now;
    }
    wrong_kit_codes.exchange(0);
    locked_.exchange(false);
}

void AppLockRecord::record_app_activity(const LockClocks& now) {
    std::lock_guard lock(activity_mutex_);
    // Input while locked does not move the last activity.
    if (locked_.load()) return;
    activity_ = now;
}

bool AppLockRecord::idle_time_up(const LockClocks& now) const {
    const std::uint32_t minutes = idle_minutes_.load();
    // An idle limit of 0 minutes turns idle locking off, not into an immediate lock.
    if (!enabled_.load() || locked_.load() || minutes == 0) return false;
    const LockClocks last = last_activity();
    const auto limit = std::chrono::minutes(minutes);
    const auto steady = now.monotonic - last.monotonic;
    // With a limit of 5 minutes, 2 steady minutes and 30 wall minutes around a suspend count as
    // time up.
    const auto wall = now.wall - last.wall;
    // A wall clock put back must not hold the lock off, nor a suspended
    // monotonic clock.
    return steady >= limit || wall >= limit;
}

std::string write_app_lock_status(const AppLockStatus& s) {
    auto text_or_null = [](const std::optional<std::string>& v) {
        // dump() adds the quotes and escapes the text; an unset value is written as null, so its
        // key is still present.
        return v ? nlohmann::json(*v).dump() : std::string("null");
    };
    std::string out = "{\"mode\":" + nlohmann::json(s.mode).dump();
    out += ",\"idle_minutes\":" + std::to_string(s.idle_minutes);
    out += std::string(",\"locked\":") + (s.locked ? "true" : "false");
    out += std::string(",\"hello_available\":") + (s.hello_available ? "true" : "false");
    out += ",\"hello_unavailable_reason\":" + text_or_null(s.hello_unavailable_reason);
    out += ",\"method\":" + text_or_null(s.method);
    out += ",\"lock_method\":" + nlohmann::json(s.lock_method).dump();
    out += std::string(",\"passcode_set\":") + (s.passcode_set ? "true" : "false");
    out += ",\"system_auth\":" + text_or_null(s.system_auth) + "}";
    return out;
}

std::optional<std::string_view> ui_lock_gate(std::string_view command, std::string_view window, bool ui_locked,
                                             const base::Logger& log) {
    if (!ui_locked) return std::nullopt;
    // The count must match the names listed: a larger one compiles, but leaves empty entries that
    // would let an empty command through.
    static constexpr std::array<std::string_view, 13> any_window = {
        "account_build",  "app_lock_status", "app_ready",        "flush_done", "get_os_info",
        "lock_app_now",   "passcode_status", "report_page_error", "set_window_theme",
        "unlock_app",     "unlock_app_with_passcode", "unlock_app_with_recovery_code", "vault_status"};
    static constexpr std::array<std::string_view, 3> link_window = {"link_prompt_close", "link_prompt_open_app",
                                                                    "link_prompt_request"};
    static constexpr std::array<std::string_view, 2> quick_add_window = {"create_task_from_capture", "parse_capture"};
    auto in = [&](const auto& list) { return std::ranges::find(list, command) != list.end(); };
    if (in(any_window)) return std::nullopt;
    // These commands pass only from their own window: link_prompt_close from "quick-add" is
    // refused.
    if (window == "link-request" && in(link_window)) return std::nullopt;
    if (window == "quick-add" && in(quick_add_window)) return std::nullopt;
    log.debug("refused: the app is locked", {{"command", command}});
    return ipc::bare::orvane_ui_locked;
}

}  // namespace orvane::lock
