// The one app lock in the program: a real vault and database, the real
// command tables behind the dispatcher, the lock's clocks in the test's
// hand. Locking refuses the page's work with the bare code, a passcode
// unlock lets it through again, the idle watchdog locks on time (by the
// page's activity or the session's idle hint), a revealed
// task hides at the lock and the page hears each change.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

#include "orvane/base/log_sinks.hpp"
#include "orvane/lock/app_lock/clocks.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/shell/start/watchers.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/manual_lock_clock.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;

constexpr std::string_view kPasscode = "24681357";

// One run of the program on a data folder, driven as the page drives it.
struct LockedProgram : ::testing::Test {
    // Declared before run and so destroyed after it; the folder, the clocks and the log router
    // outlive the program that uses them.
    testing::TempFolder folder;
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    std::shared_ptr<base::CaptureLogSink> logs = std::make_shared<base::CaptureLogSink>();
    base::SystemClock clock;
    // Moves only when a test advances it, so idle minutes pass without real waiting.
    lock::ManualLockClock lock_clock;
    std::optional<testing::ProgramRun> run;

    LockedProgram() { router->add_sink(logs); }
    void SetUp() override { start(); }
    // A second start is the program's next run on the same folder.
    void start() {
        // The old run is gone before the next is built, so two never have the folder open
        // together.
        run.reset();
        run.emplace(folder.path(), clock,
                    testing::ProgramStart{.log = base::Logger(router, "orvane_app_lib"),
                                          .lock_clock = &lock_clock,
                                          .plugins = [](const CommandRequest& r, const json&) -> Reply {
                                              // Echoes the command key, so a test can tell that a
                                              // plugin command got past the lock.
                                              return "\"plugin " + r.key + "\"";
                                          }});
        // The tests reach into the database directly, so a start without one fails here rather
        // than in their middle.
        ASSERT_TRUE(run->state->context().database().has_value());
    }
    void TearDown() override { run.reset(); }

    // Picks the lock and unlock events out of the port's recorded calls, in order. The calls
    // belong to the current run, so a new start begins with an empty list.
    std::vector<std::string> lock_events() {
        std::vector<std::string> out;
        for (const auto& c : run->port.calls())
            if (c.find("app-locked") != std::string::npos || c.find("app-unlocked") != std::string::npos)
                out.push_back(c);
        return out;
    }
    // Reads the reason from the log, since the page's event carries null and can't tell an idle
    // lock from another one.
    std::string why_locked() {
        auto line = logs->find("app locked");
        return line ? line->field("why").value_or("") : "(not locked)";
    }
    // The passcode set and the lock switched on, as the settings page does it.
    void lock_on(std::uint32_t idle_minutes) {
        // The passcode comes first because switching the lock on hands it over again.
        run->ok("set_passcode", {{"passcode", kPasscode}});
        auto on = run->ok("set_app_lock", {{"mode", "hello"}, {"idleMinutes", idle_minutes}, {"passcode", kPasscode}});
        ASSERT_EQ(on["mode"], "hello");
        // Switching the lock on must not lock the program at once; the tests go on working from
        // here.
        ASSERT_EQ(on["locked"], false);
    }
};

// Follows one command, get_step_categories, through its three stages: answered, refused while
// locked, and answered again with the same data after the unlock.
TEST_F(LockedProgram, ALockedProgramRefusesTheWorkUntilThePasscodeUnlocksIt) {
    lock_on(5);
    auto saved = run->ok("save_step_categories", {{"categories", {{"errand", "out"}}}});
    ASSERT_EQ(run->call("get_step_categories").value(), R"({"errand":"out"})");

    EXPECT_EQ(run->ok("lock_app_now")["locked"], true);
    // One call to each of the two windows, main first. The later check on the last event relies on
    // this order.
    EXPECT_EQ(lock_events(), (std::vector<std::string>{"emit to main app-locked null",
                                                       "emit to quick-add app-locked null"}));
    // The refusal is compared as a whole string, so the page gets the bare code and not a JSON
    // error.
    EXPECT_EQ(run->call("get_step_categories").error(), "ORVANE_UI_LOCKED");
    EXPECT_EQ(run->call("get_bootstrap_state").error(), "ORVANE_UI_LOCKED");
    EXPECT_EQ(run->call("recovery_kit_status").error(), "ORVANE_UI_LOCKED");
    // The lock screen's own commands still answer; the window's access rules
    // come first, and window operations are not the lock's business.
    EXPECT_EQ(run->ok("app_lock_status")["method"], "passcode");
    EXPECT_EQ(run->call("link_prompt_request").error(), "Command link_prompt_request not allowed by ACL");
    EXPECT_EQ(run->call("plugin:event|listen").value(), "\"plugin plugin:event|listen\"");

    // A wrong passcode gives its own error code and leaves the lock closed, which the next call
    // confirms.
    EXPECT_EQ(testing::ProgramRun::code(run->call("unlock_app_with_passcode", {{"passcode", "11112222"}})),
              "PASSCODE_WRONG");
    EXPECT_EQ(run->call("get_step_categories").error(), "ORVANE_UI_LOCKED");
    EXPECT_EQ(run->ok("unlock_app_with_passcode", {{"passcode", kPasscode}})["locked"], false);
    EXPECT_EQ(lock_events().back(), "emit to quick-add app-unlocked null");
    EXPECT_EQ(run->call("get_step_categories").value(), R"({"errand":"out"})");
}

// Checks that the lock setting outlives the run, both in the policy file and in how the next run
// starts.
TEST_F(LockedProgram, TheLockIsOnAtTheNextStartAndThePolicyFileFollowsIt) {
    lock_on(15);
    // Read straight from the folder, without going through the running program.
    EXPECT_EQ(lock::lock_policy_lock_on(folder.path()), true);
    // The next run of the program on the same folder starts locked.
    start();
    EXPECT_EQ(run->call("get_step_categories").error(), "ORVANE_UI_LOCKED");
    EXPECT_TRUE(lock_events().empty()) << "a start locked sends no event";
}

// Drives the real watchdog loop on the test's clock; its wait callback moves the time instead of
// sleeping.
TEST_F(LockedProgram, TheIdleWatchdogLocksAfterTheConfiguredMinutes) {
    lock_on(1);
    int ticks = 0;
    IdleWatchdog watchdog{[this] { return run->state->app_lock(); }, [&](std::chrono::milliseconds d) {
                              // Returning false ends the loop. The limit of 100 ticks keeps the
                              // test from running forever if the lock never comes.
                              if (run->state->app_lock()->is_locked() || ticks == 100) return false;
                              // Pins the watchdog's step, on which the count of ticks below rests.
                              EXPECT_EQ(d, 5000ms);
                              lock_clock.advance(d);
                              ++ticks;
                              return true;
                          }};
    run_idle_watchdog(watchdog);
    EXPECT_TRUE(run->state->app_lock()->is_locked());
    // Twelve ticks of five seconds make the minute.
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(why_locked(), "idle");
    EXPECT_EQ(run->call("get_step_categories").error(), "ORVANE_UI_LOCKED");
}

// Follows the title of one locked task as the page sees it: hidden, revealed with the passcode,
// then hidden again after a lock and unlock.
TEST_F(LockedProgram, ARevealedTaskHidesAgainAtTheLock) {
    lock_on(5);
    domain::Task task;
    task.id = *base::Uuid::new_v4();
    task.title = "renew the passport";
    task.is_locked = true;
    task.order_key = "a0";
    auto db = *run->state->context().database();
    // Written straight into the database, so the task exists as locked without passing through the
    // page's commands.
    auto saved = db.write_task(task.id, "#888888", [&](const auto&) { return db::Database::TaskWrite{task, {}}; });
    ASSERT_TRUE(saved && *saved);
    // Asks for a fresh snapshot each time. A task that is absent gives its own text, so it can't
    // be mistaken for a hidden title, which is empty.
    auto title_seen = [&] {
        const json snapshot = run->ok("get_bootstrap_state");
        for (const auto& t : snapshot["tasks"])
            if (t["id"] == task.id.to_string()) return t["title"].get<std::string>();
        return std::string("(missing)");
    };
    EXPECT_EQ(title_seen(), "");
    EXPECT_EQ(run->ok("reveal_task", {{"id", task.id.to_string()}, {"passcode", kPasscode}})["title"],
              "renew the passport");
    EXPECT_EQ(title_seen(), "renew the passport");

    // Set by hand so that the lock has something to end; without it the check below would pass for
    // nothing.
    run->state->context().focus_mode_active = true;
    run->state->app_lock()->lock_now("lock now");
    EXPECT_FALSE(run->state->context().focus_mode_active.load()) << "focus mode ends with the lock";
    // Unlocking the app must not bring the revealed title back; the task needs its own reveal
    // again.
    run->ok("unlock_app_with_passcode", {{"passcode", kPasscode}});
    EXPECT_EQ(title_seen(), "") << "the lock forgot what was revealed";
}

// The session's idle hint as the login manager gives it, asked each tick.
struct RecordingSessionIdle final : platform::SessionIdleSource {
    // Filled in by the test before the watchdog runs; without it the call in idle_since would
    // throw.
    std::function<base::Result<std::optional<std::chrono::system_clock::time_point>, std::string>()> answer;
    int asked = 0;
    base::Result<std::optional<std::chrono::system_clock::time_point>, std::string> idle_since() override {
        // Counted before answering, so a failed answer counts as well.
        ++asked;
        return answer();
    }
};

// The page keeps reporting activity; only the session's idle time can lock.
TEST_F(LockedProgram, TheSessionsIdleHintLocksOnceItReachesTheMinutes) {
    using Since = base::Result<std::optional<std::chrono::system_clock::time_point>, std::string>;
    struct Case {
        const char* what;
        std::uint32_t minutes;
        // Gets the clock's time at the start of the case, so each answer is a fixed moment while
        // the clock moves on.
        std::function<Since(std::chrono::system_clock::time_point start)> session;
        bool locks;
        int asked;  // over three ticks
    };
    // With ticks of five seconds, a session idle since start minus 5 minutes plus 16 seconds has
    // been idle 4:59 at the third tick, 15 seconds in, and must not lock. With plus 10 seconds it
    // reaches exactly 5:00 at the second tick and locks there. A failed answer is not asked for
    // again, and 0 minutes means the session is never asked.
    const Case cases[] = {
        {"in use", 5, [](auto) -> Since { return std::nullopt; }, false, 3},
        {"idle a second short at the third tick", 5, [](auto start) -> Since { return start - 5min + 16s; }, false, 3},
        {"idle the minutes at the second tick", 5, [](auto start) -> Since { return start - 5min + 10s; }, true, 2},
        {"idle long before", 5, [](auto start) -> Since { return start - 1h; }, true, 1},
        {"no login manager", 5, [](auto) -> Since { return std::unexpected(std::string("system bus: gone")); },
         false, 1},
        {"idle minutes 0", 0, [](auto start) -> Since { return start - 1h; }, false, 0},
    };
    lock_on(5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the minutes anew for each case; the lock itself stays on from lock_on.
        run->ok("set_app_lock", {{"mode", "hello"}, {"idleMinutes", c.minutes}, {"passcode", kPasscode}});
        RecordingSessionIdle session;
        const auto start = lock_clock.read().wall;
        // Captures the case and the start by reference, which both live until this round of the
        // loop ends.
        session.answer = [&] { return c.session(start); };
        int ticks = 0;
        auto* lock = run->state->app_lock();
        IdleWatchdog watchdog{[this] { return run->state->app_lock(); },
                              [&](std::chrono::milliseconds d) {
                                  // Ends at the lock or after three ticks, whichever comes first,
                                  // so asked shows how many ticks consulted the session.
                                  if (lock->is_locked() || ticks == 3) return false;
                                  lock_clock.advance(d);
                                  // Reported after each step, so the app's own idle time never
                                  // builds up and a lock can come from the session alone.
                                  lock->note_activity();
                                  ++ticks;
                                  return true;
                              },
                              &session, base::Logger(router, "orvane_app_lib::app_lock")};
        run_idle_watchdog(watchdog);
        EXPECT_EQ(lock->is_locked(), c.locks);
        EXPECT_EQ(session.asked, c.asked);
        if (c.locks) {
            EXPECT_EQ(why_locked(), "idle");
            // The next case must begin unlocked, or its loop would end before the first tick.
            run->ok("unlock_app_with_passcode", {{"passcode", kPasscode}});
        }
    }
    // Of the six cases one has no login manager, and its three ticks may log the fallback just
    // once.
    int not_followed = 0;
    for (const auto& line : logs->lines())
        if (line.message == "session idle time not followed; in-app activity only") {
            ++not_followed;
            EXPECT_EQ(line.field("why"), "system bus: gone");
        }
    EXPECT_EQ(not_followed, 1);

    // With the lock off the session is not asked at all.
    run->ok("set_app_lock", {{"mode", "off"}, {"idleMinutes", 5}, {"passcode", kPasscode}});
    // This session has been idle for an hour, so it would lock the app if it were asked.
    RecordingSessionIdle session;
    session.answer = [&]() -> Since { return lock_clock.read().wall - 1h; };
    int ticks = 0;
    // The callback lets three ticks pass and then ends the loop.
    run_idle_watchdog({[this] { return run->state->app_lock(); },
                       [&](std::chrono::milliseconds) { return ticks++ < 3; }, &session, base::Logger{}});
    EXPECT_EQ(session.asked, 0);
    EXPECT_FALSE(run->state->app_lock()->is_locked());
}

// The desktop session locking locks the app, through the watcher's callback.
struct LockOnce final : platform::SessionLockSource {
    // Kept from subscribe to run_loop, which must therefore be called in that order.
    std::function<void()> on_lock;
    base::Result<void, std::string> subscribe(std::function<void()> cb) override {
        on_lock = std::move(cb);
        return {};
    }
    // Reports one lock and returns, so the watch can run to its end on the test's own thread.
    void run_loop() override { on_lock(); }
    void stop() override {}
};

TEST_F(LockedProgram, TheSessionLockingLocksTheApp) {
    // Idle minutes 0 leave the idle watchdog nothing to lock on, so the lock seen below comes from
    // the session.
    lock_on(0);
    LockOnce session;
    std::atomic<bool> watching{false};
    // Answers false at once, so a loop that waits with it ends instead of holding up the test.
    auto no_wait = [](std::chrono::milliseconds) { return false; };
    // Runs the session watch before returning, so its effect can be checked straight away without
    // threads. Other bodies are reported as started but not run.
    auto inline_watch = [](std::string_view name, std::function<void()> body) {
        if (name == "session-lock-watch") body();
        return true;
    };
    ASSERT_TRUE(start_lock_watchers({{[this] { return run->state->app_lock(); }, no_wait}, &session, no_wait,
                                     inline_watch, base::Logger(router, "orvane_app_lib"), &watching}));
    EXPECT_TRUE(run->state->app_lock()->is_locked());
    // The reason differs from the watchdog's idle, which shows which path closed the lock.
    EXPECT_EQ(why_locked(), "session locked");
}

}  // namespace
}  // namespace orvane::shell
