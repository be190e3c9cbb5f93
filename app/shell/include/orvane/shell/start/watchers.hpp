// What happens outside the program and moves the app lock or the page: the
// idle watchdog (locks after the configured minutes without activity), the
// session-lock watcher (locks when the desktop session locks) and the focus
// watcher (the desktop's do-not-disturb). Each starts once per process and
// retries a failed subscription 15 times on a doubling schedule. Sleeping
// goes through `WatchSleep`, so tests never wait.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/platform/desktop_watch.hpp"
#include "orvane/platform/session_idle.hpp"
#include "orvane/lock/lock_service.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/windows/shell_port.hpp"

namespace orvane::shell {

inline constexpr std::chrono::seconds kIdleTick{5};
inline constexpr int kWatchAttempts = 16;

// Sleeps for that long; false when the thread is to end (tests, shutdown).
using WatchSleep = std::function<bool(std::chrono::milliseconds)>;

struct IdleWatchdog {
    std::function<lock::LockService*()> lock;  // none yet: the tick is skipped
    WatchSleep sleep;
    // The desktop session's idle hint; none counts in-app activity only.
    platform::SessionIdleSource* session = nullptr;
    base::Logger log;  // target orvane_app_lib::app_lock
};
// Body of "app-lock-idle": every 5 s until `sleep` says stop, the lock's
// idle check (its clocks, its configured minutes); and when that finds the
// app in use, the session's idle time against the same minutes, so a
// session left alone locks the app however recent the page's last word.
// A session that cannot tell is asked no more (logged once).
void run_idle_watchdog(const IdleWatchdog& watchdog);

// Whether the session, idle since `since`, has been idle for the lock's
// minutes by the lock's wall clock (with the lock on, up and not 0).
bool session_idle_time_up(lock::LockService& lock, std::chrono::system_clock::time_point since);

// The wait after failed attempt `n` of a subscription: 1 s after the
// first, then 2^(n-1) s at most 60: 2, 4, 8, 16, 32, then 60 s.
std::chrono::milliseconds watch_retry_wait(int failed_attempt);

// Body of "session-lock-watch": subscribes (retrying), hands its first
// outcome to `report` (success or the failure text), then runs the
// source's loop. Lines use the target orvane_app_lib::app_lock.
void run_session_lock_watch(platform::SessionLockSource& source, std::function<void()> on_lock,
                            std::function<void(base::Result<void, std::string>)> report, const WatchSleep& sleep,
                            const base::Logger& log);

// Fills the callback slot once ("already watching" after that), starts
// the idle watchdog and the session-lock watcher through `start`, waits
// for the watcher's first report and logs "session lock followed" (ok).
using WatchThreadStarter = std::function<bool(std::string_view name, std::function<void()> body)>;
struct LockWatchers {
    IdleWatchdog idle;
    platform::SessionLockSource* session = nullptr;
    WatchSleep sleep;
    WatchThreadStarter start;
    base::Logger log;
    std::atomic<bool>* watching = nullptr;  // the once-per-process slot
};
base::Result<void, std::string> start_lock_watchers(LockWatchers watchers);

// Focus: one attempt at once; on an error the "focus-watch-retry" thread
// tries 15 more times. `on_change` gets every state (and the first one).
struct FocusWatch {
    platform::FocusSource* source = nullptr;
    std::function<void(bool active)> on_change;
    WatchSleep sleep;
    WatchThreadStarter start;
    base::Logger log;  // target orvane_app_lib
};
void start_focus_watch(FocusWatch watch);

// What a focus change does: the flag for the reminder pass, a wake of the
// reminder worker, the windows-focus-changed event to every window.
std::function<void(bool)> focus_change_handler(AppState& state, ShellPort& port);

}  // namespace orvane::shell
