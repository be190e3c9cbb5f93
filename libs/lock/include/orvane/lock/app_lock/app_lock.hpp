// The app lock's record (enabled, locked, idle minutes, last activity, the
// wrong recovery-code count, the one-prompt-at-a-time lock), its status
// reply, and the gate that refuses the page's commands while the lock
// screen is up. Every member is safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/lock/app_lock/clocks.hpp"

namespace orvane::lock {

class AppLockRecord {
public:
    explicit AppLockRecord(const LockClocks& start) : activity_(start) {}

    bool enabled() const { return enabled_.load(); }
    bool locked() const { return locked_.load(); }
    std::uint32_t idle_minutes() const { return idle_minutes_.load(); }
    LockClocks last_activity() const;

    // enabled := app_lock is "hello"; a disabled lock is lifted; activity now.
    void apply_app_lock_settings(std::string_view app_lock, std::uint32_t idle_minutes, const LockClocks& now);
    // Settings that cannot be read when the database is installed.
    void force_app_lock(const LockClocks& now);
    // At start-up, after the settings: locked follows enabled.
    void engage_if_enabled() { locked_.store(enabled_.load()); }
    // Raises the locked flag; false when it was up already.
    bool engage() { return !locked_.exchange(true); }
    void mark_unlocked(const LockClocks& now);
    // Activity while the lock screen is up does not count.
    void record_app_activity(const LockClocks& now);

    // Whether the idle time has run out: enabled, not locked, idle minutes
    // set, and the larger of the monotonic and wall-clock time since the
    // last activity reaches them.
    bool idle_time_up(const LockClocks& now) const;

    std::atomic<std::uint32_t> wrong_kit_codes{0};
    // Held (try-lock only) while a Hello prompt shows.
    std::mutex hello_prompt;

private:
    mutable std::mutex activity_mutex_;
    LockClocks activity_;
    std::atomic<std::uint32_t> idle_minutes_{5};
    std::atomic<bool> enabled_{false};
    std::atomic<bool> locked_{false};
};

struct AppLockStatus {
    std::string mode = "off";
    std::uint32_t idle_minutes = 5;
    bool locked = false;
    bool hello_available = false;
    std::optional<std::string> hello_unavailable_reason;
    std::optional<std::string> method;
    std::string lock_method = "hello";
    bool passcode_set = false;
    std::optional<std::string> system_auth;
    friend bool operator==(const AppLockStatus&, const AppLockStatus&) = default;
};
std::string write_app_lock_status(const AppLockStatus& status);

// ORVANE_UI_LOCKED for a command the lock screen does not let through from
// that window (logged at debug "refused: the app is locked"); none to pass.
std::optional<std::string_view> ui_lock_gate(std::string_view command, std::string_view window, bool ui_locked,
                                             const base::Logger& log);

}  // namespace orvane::lock
