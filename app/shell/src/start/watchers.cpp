/*
 * Starts and runs the background loops that lock the app when the session goes idle or locks, and
 * passes window focus changes on. start_lock_watchers starts one thread for idleness and one for
 * the session lock, then waits for the second to report its first subscription result.
 * start_focus_watch makes its first attempt on the calling thread and starts a retry thread only
 * if that fails. Both retry paths take their delays from watch_retry_wait, stop after
 * kWatchAttempts, and end early when the sleep function returns false.
 */
#include "orvane/shell/start/watchers.hpp"

#include <future>

namespace orvane::shell {

// The limit is compared in whole seconds: with 5 idle minutes, 299.9 s truncates to 299 and gives
// false, while 300 s gives true. Zero minutes means idle locking is off, and a wall clock set back
// behind since gives a negative time, hence false.
bool session_idle_time_up(lock::LockService& lock, std::chrono::system_clock::time_point since) {
    auto& record = lock.record();
    const std::uint32_t minutes = record.idle_minutes();
    if (!record.enabled() || record.locked() || minutes == 0) return false;
    const auto idle = lock.clock().read().wall - since;
    return std::chrono::duration_cast<std::chrono::seconds>(idle) >= std::chrono::minutes(minutes);
}

void run_idle_watchdog(const IdleWatchdog& w) {
    platform::SessionIdleSource* session = w.session;
    while (w.sleep(kIdleTick)) {
        auto* lock = w.lock ? w.lock() : nullptr;
        if (!lock || lock->idle_check() || !session) continue;
        // Only asked while the lock could fall for idleness.
        auto& record = lock->record();
        if (!record.enabled() || record.locked() || record.idle_minutes() == 0) continue;
        auto since = session->idle_since();
        // An error ends the session polling for the rest of this loop by clearing the local
        // pointer, so it is logged once; an empty value merely skips this tick.
        if (!since) {
            w.log.info("session idle time not followed; in-app activity only", {{"why", since.error()}});
            session = nullptr;
            continue;
        }
        if (*since && session_idle_time_up(*lock, **since)) lock->lock_now("idle");
    }
}

// Doubles from 1 s: attempts 1 to 6 wait 1, 2, 4, 8, 16 and 32 s, and later ones 60 s. The bounds
// also keep the shift count between 1 and 5.
std::chrono::milliseconds watch_retry_wait(int failed_attempt) {
    using namespace std::chrono;
    if (failed_attempt <= 1) return seconds(1);
    if (failed_attempt >= 7) return seconds(60);
    return seconds(1 << (failed_attempt - 1));
}

void run_session_lock_watch(platform::SessionLockSource& source, std::function<void()> on_lock,
                            std::function<void(base::Result<void, std::string>)> report, const WatchSleep& sleep,
                            const base::Logger& log) {
    for (int attempt = 1; attempt <= kWatchAttempts; ++attempt) {
        auto done = source.subscribe(on_lock);
        if (done) {
            if (attempt == 1) report({});
            else log.info("session lock followed, after trying again");
            // Holds this thread while the subscription is served; once it returns, the watch ends
            // without subscribing again.
            source.run_loop();
            return;
        }
        const std::string why = "register: " + done.error();
        log.info("session lock notifications not registered yet", {{"try_number", attempt}, {"why", why}});
        // The starter hears of the first failure; the thread keeps trying.
        if (attempt == 1) report(std::unexpected(why));
        if (attempt == kWatchAttempts) {
            log.warn("session lock can't be followed: gave up", {{"why", why}});
            return;
        }
        if (!sleep(watch_retry_wait(attempt))) return;
    }
}

base::Result<void, std::string> start_lock_watchers(LockWatchers w) {
    const auto log = w.log.with_target("orvane_app_lib::app_lock");
    if (w.watching && w.watching->exchange(true)) return std::unexpected(std::string("already watching"));
    static_cast<void>(w.start("app-lock-idle", [idle = w.idle] { run_idle_watchdog(idle); }));
    // The promise is shared because the report callback is copied into the thread. A second
    // set_value would throw, which the once flag prevents.
    auto reported = std::make_shared<std::promise<base::Result<void, std::string>>>();
    auto answer = reported->get_future();
    auto once = std::make_shared<std::once_flag>();
    auto report = [reported, once](base::Result<void, std::string> r) {
        std::call_once(*once, [&] { reported->set_value(std::move(r)); });
    };
    auto on_lock = [find = w.idle.lock] {
        if (auto* lock = find ? find() : nullptr) lock->lock_now("session locked");
    };
    bool started = w.session && w.start("session-lock-watch", [source = w.session, on_lock, report,
                                                                sleep = w.sleep, log] {
        run_session_lock_watch(*source, on_lock, report, sleep, log);
        // A thread that ends without a word still answers the starter.
        report(std::unexpected(std::string("watcher thread ended")));
    });
    base::Result<void, std::string> result =
        started ? answer.get() : base::Result<void, std::string>(std::unexpected(std::string("watcher thread ended")));
    log.info("session lock followed", {{"ok", result.has_value()}});
    return result;
}

namespace {

void follow_focus_retrying(const FocusWatch& w) {
    // Attempt 1 was made by start_focus_watch, and the wait after it by the retry thread.
    for (int attempt = 2; attempt <= kWatchAttempts; ++attempt) {
        auto r = w.source->follow(w.on_change);
        if (r) {
            w.log.info("focus watcher following, after trying again",
                       {{"watching", *r == platform::FocusSource::Outcome::watching}});
            return;
        }
        w.log.info("focus watcher not following yet", {{"try_number", attempt}, {"error", r.error()}});
        if (attempt == kWatchAttempts) {
            w.log.warn("focus watcher gave up", {{"error", r.error()}});
            return;
        }
        if (!w.sleep(watch_retry_wait(attempt))) return;
    }
}

}  // namespace

void start_focus_watch(FocusWatch w) {
    if (!w.source) return;
    auto first = w.source->follow(w.on_change);
    if (first) {
        w.log.info("focus watcher following", {{"watching", *first == platform::FocusSource::Outcome::watching}});
        return;
    }
    w.log.warn("focus watcher not following yet; trying again", {{"error", first.error()}});
    // Copied out first, because building the call's argument moves w, and w.start with it, into
    // the closure.
    auto start = w.start;
    static_cast<void>(start("focus-watch-retry", [w = std::move(w)] {
        if (w.sleep(watch_retry_wait(1))) follow_focus_retrying(w);
    }));
}

// The handler keeps references, so state and port must outlive it. The flag is stored before the
// wake so that the woken worker can read the new value.
std::function<void(bool)> focus_change_handler(AppState& state, ShellPort& port) {
    return [&state, &port](bool active) {
        auto& ctx = state.context();
        ctx.windows_focus_active.store(active);
        ctx.reminder_wake.wake();
        port.emit_all("windows-focus-changed", active ? "true" : "false");
    };
}

}  // namespace orvane::shell
