/*
 * Drives the session lock and focus watchers through registration, retry and reporting without a
 * desktop session or real waiting. Scripted sources hand out prepared answers in order, and the
 * sleep callbacks return at once, some noting the delay they were given so that the retry schedule
 * can be compared exactly. Log records are flattened to text, since their target, wording and
 * fields are part of what is checked. Thread starting is passed in as well: where a starter runs
 * the body inline, the whole watch has ended when the call returns and its results can be read
 * without joining.
 */
#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "orvane/base/clock.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/start/watchers.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "recording_port.hpp"

namespace orvane::shell {
namespace {

using namespace std::chrono;

struct Logs {
    std::shared_ptr<base::CaptureLogSink> sink = std::make_shared<base::CaptureLogSink>();
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    Logs() { router->add_sink(sink); }
    base::Logger logger() const { return base::Logger(router, "orvane_app_lib"); }
    // Flattens each record to "target: message name=value", with the fields in the order they were
    // logged, so one comparison covers them all.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& l : sink->lines()) {
            std::string s = l.target + ": " + l.message;
            for (const auto& f : l.fields) s += " " + f.name + "=" + f.value;
            out.push_back(s);
        }
        return out;
    }
};

// Answers each subscribe with the next scripted result. Once the script is used up it fails with
// "no bus", so a source left without answers never registers.
struct ScriptedSessionLock final : platform::SessionLockSource {
    std::deque<base::Result<void, std::string>> answers;
    std::function<void()> on_lock;
    int attempts = 0, loops = 0;
    base::Result<void, std::string> subscribe(std::function<void()> cb) override {
        ++attempts;
        // Kept even when the answer is a failure; run_loop later calls whichever callback came
        // last.
        on_lock = std::move(cb);
        if (answers.empty()) return std::unexpected(std::string("no bus"));
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // Returns after one lock instead of blocking, which lets a watch that registered come to its
    // end inside the test.
    void run_loop() override {
        ++loops;
        if (on_lock) on_lock();  // the session locks once
    }
    void stop() override {}
};

TEST(SessionLockWatch, RetriesOnADoublingScheduleAndSaysWhenItGotThrough) {
    Logs logs;
    ScriptedSessionLock source;
    // Three failures and then a success, so four attempts with a wait after each of the first
    // three.
    source.answers = {std::unexpected(std::string("no bus")), std::unexpected(std::string("no bus")),
                      std::unexpected(std::string("no bus")), {}};
    std::vector<milliseconds> waits;
    std::vector<base::Result<void, std::string>> reports;
    int locks = 0;
    // The sleep callback notes the delay and answers true, which lets the watch carry on to its
    // next attempt.
    run_session_lock_watch(source, [&] { ++locks; }, [&](auto r) { reports.push_back(r); },
                           [&](milliseconds d) { return waits.push_back(d), true; },
                           logs.logger().with_target("orvane_app_lib::app_lock"));
    EXPECT_EQ(waits, (std::vector<milliseconds>{seconds(1), seconds(2), seconds(4)}));
    // Only the first attempt's outcome is reported, with "register: " put before the source's own
    // text. The later success shows up in the log alone.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].error(), "register: no bus");
    EXPECT_EQ(source.loops, 1);
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                                "orvane_app_lib::app_lock: session lock notifications not registered yet try_number=1 why=register: no bus",
                                "orvane_app_lib::app_lock: session lock notifications not registered yet try_number=2 why=register: no bus",
                                "orvane_app_lib::app_lock: session lock notifications not registered yet try_number=3 why=register: no bus",
                                "orvane_app_lib::app_lock: session lock followed, after trying again",
                            }));
}

TEST(SessionLockWatch, GivesUpAfterSixteenAttempts) {
    Logs logs;
    ScriptedSessionLock source;
    std::vector<milliseconds> waits;
    run_session_lock_watch(source, [] {}, [](auto) {}, [&](milliseconds d) { return waits.push_back(d), true; },
                           logs.logger());
    EXPECT_EQ(source.attempts, 16);
    std::vector<milliseconds> expected{seconds(1), seconds(2), seconds(4), seconds(8), seconds(16), seconds(32)};
    // Sixteen attempts have fifteen waits between them. The first six double from 1 to 32 seconds;
    // the next would be 64, so it and the rest are held at 60, and resize fills in those nine.
    expected.resize(15, seconds(60));
    EXPECT_EQ(waits, expected);
    // The loop must not be entered when no subscription ever succeeded.
    EXPECT_EQ(source.loops, 0);
    auto last = logs.sink->lines().back();
    EXPECT_EQ(last.message, "session lock can't be followed: gave up");
    EXPECT_EQ(last.level, base::LogLevel::warn);
}

// Runs the body on a real detached thread and returns without waiting for it, so a result can
// reach the caller only through the starter's own hand-over.
bool run_now(std::string_view, std::function<void()> body) {
    std::thread(std::move(body)).detach();
    return true;
}

TEST(SessionLockWatch, TheStarterWaitsForTheFirstWordAndStartsOnce) {
    Logs logs;
    ScriptedSessionLock source;
    source.answers = {{}};
    std::atomic<bool> watching{false};
    std::vector<std::string> started;
    auto start = [&](std::string_view name, std::function<void()> body) {
        started.emplace_back(name);
        // Only the session lock body is run; the idle body is noted by name and dropped. The first
        // outcome has therefore been reported before this returns, and the starter finds it ready.
        if (name == "session-lock-watch") body();  // inline: the loop returns at once
        return true;
    };
    LockWatchers w{{nullptr, [](milliseconds) { return false; }},
                   &source, [](milliseconds) { return false; }, start, logs.logger(), &watching};
    EXPECT_TRUE(start_lock_watchers(w));
    EXPECT_EQ(started, (std::vector<std::string>{"app-lock-idle", "session-lock-watch"}));
    auto line = logs.sink->find("session lock followed");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->target, "orvane_app_lib::app_lock");
    EXPECT_EQ(line->field("ok"), "true");
    // The same flag is passed again, and it is still set from the first start although that
    // watch's loop has already returned.
    auto again = start_lock_watchers(w);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), "already watching");

    // A first failure is what the starter hears, though the thread goes on.
    ScriptedSessionLock failing;
    // A flag of its own, because sharing the first one would give "already watching" instead of
    // the registration error.
    std::atomic<bool> other{false};
    LockWatchers f{{nullptr, [](milliseconds) { return false; }},
                   &failing, [](milliseconds) { return false; }, run_now, logs.logger(), &other};
    auto failed = start_lock_watchers(f);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "register: no bus");
}

// Reports focus as active from inside follow, before it returns, but only when the scripted answer
// is watching. With no answers left it fails with "no settings".
struct ScriptedFocus final : platform::FocusSource {
    std::deque<base::Result<Outcome, std::string>> answers;
    int attempts = 0;
    base::Result<Outcome, std::string> follow(std::function<void(bool)> on_change) override {
        ++attempts;
        auto a = answers.empty() ? base::Result<Outcome, std::string>(std::unexpected(std::string("no settings")))
                                 : answers.front();
        if (!answers.empty()) answers.pop_front();
        if (a && *a == Outcome::watching) on_change(true);
        return a;
    }
};

TEST(FocusWatch, NotSupportedStartsNoRetryAndSendsNothing) {
    Logs logs;
    ScriptedFocus source;
    // Not supported is a successful answer, not an error: it is logged as watching=false and must
    // not lead to a retry thread.
    source.answers = {ScriptedFocus::Outcome::not_supported};
    std::vector<bool> changes;
    bool retried = false;
    start_focus_watch({&source, [&](bool a) { changes.push_back(a); }, [](milliseconds) { return true; },
                       [&](std::string_view, std::function<void()>) { return retried = true; }, logs.logger()});
    EXPECT_FALSE(retried);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"orvane_app_lib: focus watcher following watching=false"}));
}

TEST(FocusWatch, AFailureRetriesOnItsOwnThreadUntilItWatches) {
    Logs logs;
    ScriptedFocus source;
    // The first failure comes from the direct call and starts the retry thread. That waits 1
    // second, fails again as try 2, waits 2 seconds and then watches, so three attempts give two
    // waits and one thread.
    source.answers = {std::unexpected(std::string("no settings")), std::unexpected(std::string("no settings")),
                      ScriptedFocus::Outcome::watching};
    std::vector<bool> changes;
    std::vector<milliseconds> waits;
    std::vector<std::string> threads;
    start_focus_watch({&source, [&](bool a) { changes.push_back(a); },
                       [&](milliseconds d) { return waits.push_back(d), true; },
                       [&](std::string_view name, std::function<void()> body) {
                           threads.emplace_back(name);
                           // Run inline, so every retry is over before start_focus_watch returns.
                           body();
                           return true;
                       },
                       logs.logger()});
    EXPECT_EQ(threads, (std::vector<std::string>{"focus-watch-retry"}));
    EXPECT_EQ(waits, (std::vector<milliseconds>{seconds(1), seconds(2)}));
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{
                                "orvane_app_lib: focus watcher not following yet; trying again error=no settings",
                                "orvane_app_lib: focus watcher not following yet try_number=2 error=no settings",
                                "orvane_app_lib: focus watcher following, after trying again watching=true",
                            }));
}

}  // namespace
}  // namespace orvane::shell
