/*
 * Exercises the app lock from start-up to the command gate, with a fake host, a hand-moved clock
 * and a scripted Hello verifier. Settings and passcodes are stored in the test database, and
 * install builds the service, which takes its starting lock state from them. Tests then call the
 * service and compare error codes, host events, log lines and stored settings. Where a test needs
 * the app open without caring how, it uses the recovery code, because that works with neither
 * Hello nor a passcode.
 */
#include <gtest/gtest.h>
#include "orvane/base/gcc_warnings.hpp"
#include "orvane/testing/scripted_consent.hpp"

#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

using namespace std::chrono_literals;
using testing::code_of;

struct AppLockTest : testing::LockFixture {
    nlohmann::json status() { return nlohmann::json::parse(*service->app_lock_status()); }
    // Turns success into "ok", so one table column can hold either a success or an error code.
    std::string refused(const CommandResult& r) { return r ? "ok" : code_of(r.error()); }
    std::uint32_t attempts_left() {
        return nlohmann::json::parse(*service->passcode_status())["attempts_left"].get<std::uint32_t>();
    }
    // The settings must be stored before install, since a service built earlier would have started
    // with the lock off.
    void lock_on(std::uint32_t idle = 5) {
        store_settings("hello", idle);
        install();
    }
};

// The second install replaces the first service, so one test sees both starting states.
TEST_F(AppLockTest, StartsLockedWhenTheLockIsOnAndUnlockedOtherwise) {
    install();
    EXPECT_FALSE(service->is_locked());
    EXPECT_EQ(status()["mode"], "off");
    lock_on();
    EXPECT_TRUE(service->is_locked());
    EXPECT_TRUE(host.events.empty()) << "start-up sends no event";
}

TEST_F(AppLockTest, StatusReply) {
    store_passcode("123456");
    lock_on(15);
    // Compares the whole text, which pins the order of the keys as well as the values. lock_method
    // stays hello, the stored choice, while method says passcode because Hello is missing and a
    // passcode is set.
    EXPECT_EQ(*service->app_lock_status(),
              R"({"mode":"hello","idle_minutes":15,"locked":true,"hello_available":false,)"
              R"("hello_unavailable_reason":"{\"code\":\"HELLO_NOT_ON_PC\",\"args\":{}}","method":"passcode",)"
              R"("lock_method":"hello","passcode_set":true,"system_auth":null})");
    // With Hello ready, method follows the stored choice again.
    verifier.script_availability({testing::kHelloReady});
    auto s = status();
    EXPECT_EQ(s["method"], "hello");
    EXPECT_EQ(s["system_auth"], "windows_hello");
    EXPECT_TRUE(s["hello_unavailable_reason"].is_null());
    host.db.reset();  // before the database is open
    // With no database there is no passcode to find, and the method falls back to hello.
    s = status();
    EXPECT_EQ(s["passcode_set"], false);
    EXPECT_EQ(s["lock_method"], "hello");
}

// With a limit of 5 minutes, 4 idle minutes don't lock. Activity then restarts the count, so the
// next 4 don't either, and 1 more reaches exactly 5 and locks. The limit itself counts as idle.
TEST_F(AppLockTest, IdleMinutesLockOnTheLargerOfTheClocks) {
    lock_on(5);
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    clock.advance(4min);
    EXPECT_FALSE(service->idle_check());
    service->note_activity();
    clock.advance(4min);
    EXPECT_FALSE(service->idle_check()) << "activity put the idle time back";
    clock.advance(1min);
    EXPECT_TRUE(service->idle_check());
    EXPECT_TRUE(service->is_locked());
    EXPECT_FALSE(service->idle_check()) << "already locked";
    EXPECT_EQ(host.events, (std::vector<std::string>{"app-unlocked", "app-locked"}));
    EXPECT_EQ(logs->find("app locked")->field("why"), "idle");
}

// Ten idle hours pass without a lock, because 0 minutes means no idle limit.
TEST_F(AppLockTest, IdleZeroNeverLocksAndActivityWhileLockedDoesNotCount) {
    lock_on(0);
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    clock.advance(600min);
    EXPECT_FALSE(service->idle_check());
    service->lock_now("session locked");
    const auto before = service->record().last_activity().monotonic;
    // The clock moves before the activity is noted; otherwise a wrongly recorded time would equal
    // the old one and the check would prove nothing.
    clock.advance(1min);
    service->note_app_activity();
    EXPECT_EQ(service->record().last_activity().monotonic, before);
}

TEST_F(AppLockTest, LockNowOnceAndOnlyWhenOn) {
    install();
    // With the lock off the request is an error, not a silent success.
    EXPECT_EQ(refused(service->lock_app_now()), "APP_LOCK_OFF");
    EXPECT_FALSE(service->is_locked());
    store_passcode("123456");
    store_settings("hello", 5);
    install();
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    // Drops the app-unlocked event, so the list below shows what locking alone sends.
    host.events.clear();
    auto revealed = add_task(true);
    ASSERT_TRUE(service->reveal_task(revealed.to_string(), maybe("123456")));
    ASSERT_TRUE(service->is_task_revealed(revealed));
    ASSERT_TRUE(service->lock_app_now());
    // The second call succeeds but does nothing more: one event and one dropped import are
    // expected after both. The lock also ends the reveal made above.
    ASSERT_TRUE(service->lock_app_now());
    EXPECT_EQ(host.events, std::vector<std::string>{"app-locked"});
    EXPECT_FALSE(service->is_task_revealed(revealed));
    EXPECT_EQ(host.imports_dropped, 1);
}

ORVANE_GCC12_OPTIONAL_FALSE_ALARM_BEGIN
TEST_F(AppLockTest, NoLockBeforeTheDatabaseOrDuringAnErase) {
    lock_on();
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    host.events.clear();
    // The erase flag is up for one call and the database is gone for the other, so each reason is
    // tried alone. The app is unlocked first, so a lock that got through would show in both checks
    // at the end.
    host.erase = true;
    service->lock_now("lock now");
    host.erase = false;
    // Keeps the database alive while the host has none, so it can be put back before the final
    // checks.
    auto kept = host.db;
    host.db.reset();
    service->lock_now("lock now");
    host.db = kept;
    EXPECT_FALSE(service->is_locked());
    EXPECT_TRUE(host.events.empty());
}
ORVANE_GCC12_OPTIONAL_FALSE_ALARM_END

TEST_F(AppLockTest, UnlockByEachMethod) {
    // A passcode is stored for all the rows, while the stored method stays hello. That is why the
    // right passcode opens the app when Hello is missing, yet is turned away when Hello is ready
    // or silent.
    store_passcode("123456");
    struct Case {
        std::string name;
        std::deque<ScriptedUserConsentVerifier::Availability> hello;
        std::function<CommandResult(LockService&)> unlock;
        std::string expected;
    };
    const std::string code = recovery_code_text();
    // The recovery code row has Hello ready on purpose: unlike the passcode, the code isn't turned
    // away in favour of Hello.
    const std::vector<Case> cases = {
        {"hello verified", {testing::kHelloReady}, [](LockService& s) { return s.unlock_app(); }, "ok"},
        {"hello missing", {testing::kHelloMissing}, [](LockService& s) { return s.unlock_app(); }, "HELLO_NOT_ON_PC"},
        {"passcode, no hello", {testing::kHelloMissing},
         [](LockService& s) { return s.unlock_app_with_passcode(secret("123456")); }, "ok"},
        {"passcode while hello unlocks", {testing::kHelloReady},
         [](LockService& s) { return s.unlock_app_with_passcode(secret("123456")); }, "UNLOCK_WITH_HELLO"},
        {"passcode while hello is silent", {testing::kHelloBusy},
         [](LockService& s) { return s.unlock_app_with_passcode(secret("123456")); }, "HELLO_NO_ANSWER"},
        {"wrong passcode", {testing::kHelloMissing},
         [](LockService& s) { return s.unlock_app_with_passcode(secret("654321")); }, "PASSCODE_WRONG"},
        {"recovery code", {testing::kHelloReady},
         [code](LockService& s) { return s.unlock_app_with_recovery_code(secret(code)); }, "ok"},
        {"not a code", {testing::kHelloMissing},
         [](LockService& s) { return s.unlock_app_with_recovery_code(secret("hello")); }, "NOT_A_KIT_CODE"},
    };
    for (const auto& c : cases) {
        // Installs a fresh, locked service, since the row before left the app unlocked.
        lock_on();
        ASSERT_TRUE(service->is_locked());
        verifier.script_availability(c.hello);
        verifier.script_prompts({VerifierReply{0, 0}});
        EXPECT_EQ(refused(c.unlock(*service)), c.expected) << c.name;
        // A refusal must also leave the app locked, not just return the right code.
        EXPECT_EQ(service->is_locked(), c.expected != "ok") << c.name;
        // The next case starts with no wrong tries: an unlock forgets them.
        if (service->is_locked()) {
            ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(code))) << c.name;
        }
    }
}

TEST_F(AppLockTest, TheRecoveryCodeUnlocksAPausedPasscodeAndClearsItsCount) {
    store_passcode("123456");
    lock_on();
    // The clock moves 61 seconds after each try, the tenth included, so the pause checked next
    // still holds more than a minute after the last wrong passcode.
    for (int i = 0; i < 10; ++i) {
        (void)service->unlock_app_with_passcode(secret("000000"));
        clock.advance(61s);
    }
    // Even the right passcode is refused during the pause.
    EXPECT_EQ(refused(service->unlock_app_with_passcode(secret("123456"))), "PASSCODE_PAUSED");
    ASSERT_TRUE(service->unlock_app_with_recovery_code(secret(recovery_code_text())));
    EXPECT_EQ(attempts_left(), kMaxWrongTries);
}

// The app lock is off and no passcode is stored, yet each unlock call succeeds. The text given is
// neither checked nor counted, so the number of tries left stays full.
TEST_F(AppLockTest, NotLockedAnswersTheStatusWithoutChecking) {
    install();
    EXPECT_TRUE(service->unlock_app_with_passcode(secret("anything")));
    EXPECT_TRUE(service->unlock_app_with_recovery_code(secret("anything")));
    EXPECT_TRUE(service->unlock_app());
    EXPECT_EQ(attempts_left(), kMaxWrongTries);
}

TEST_F(AppLockTest, SetAppLockChecksThenProves) {
    install();
    struct Case {
        std::string mode;
        std::uint32_t idle;
        std::string expected;
    };
    // No Hello, no passcode: turning the lock on has no proof to ask.
    const std::vector<Case> cases = {
        {"bogus", 2, "APP_LOCK_IDLE_CHOICE"},
        {"bogus", 5, "APP_LOCK_MODE_CHOICE"},
        {"hello", 15, "NEEDS_VERIFIER"},
        {"off", 60, "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(refused(service->set_app_lock(c.mode, c.idle, std::nullopt)), c.expected);
    EXPECT_EQ(settings().app_lock, "off");
    // 60 comes from the last row; the 15 of the refused row must not be what remains.
    EXPECT_EQ(settings().app_lock_idle_minutes, 60u);

    store_passcode("123456");
    // Hello is still missing, so the stored passcode is the proof, and leaving it out is an error
    // of its own.
    EXPECT_EQ(refused(service->set_app_lock("hello", 5, std::nullopt)), "PASSCODE_NEEDED");
    EXPECT_EQ(refused(service->set_app_lock("hello", 5, maybe("123456"))), "ok");
    EXPECT_TRUE(service->record().enabled());
    // Changing 5 minutes to 15 while the mode stays hello weakens no switch that needs proof, so
    // none is given.
    EXPECT_EQ(refused(service->set_app_lock("hello", 15, std::nullopt)), "ok") << "same mode: no proof";
    EXPECT_EQ(service->record().idle_minutes(), 15u);
    ASSERT_TRUE(service->lock_app_now());
    // Turning the lock off does need the passcode, here while the app is locked.
    EXPECT_EQ(refused(service->set_app_lock("off", 15, maybe("123456"))), "ok");
    EXPECT_FALSE(service->is_locked()) << "switching off lifts the lock";
    // Four calls to set_app_lock answered ok; at least three refreshes must have gone out.
    EXPECT_GE(host.refreshes, 3);
}

TEST_F(AppLockTest, SetLockMethodProofTable) {
    store_passcode("123456");
    install();
    struct Case {
        std::string current;
        std::deque<ScriptedUserConsentVerifier::Availability> hello;
        std::string method;
        std::optional<std::string> passcode;
        std::string expected;
        std::size_t prompts;
    };
    // Going from hello to passcode with Hello ready takes both proofs, so leaving out the passcode
    // fails before any prompt. With Hello missing the passcode is enough, and with Hello silent
    // even the right passcode doesn't settle it.
    const std::vector<Case> cases = {
        {"hello", {testing::kHelloReady}, "bogus", std::nullopt, "LOCK_METHOD_CHOICE", 0},
        {"hello", {testing::kHelloMissing}, "hello", std::nullopt, "HELLO_NOT_ON_PC", 0},  // Hello first, changed or not
        {"passcode", {testing::kHelloMissing}, "hello", std::nullopt, "HELLO_NOT_ON_PC", 0},
        {"hello", {testing::kHelloReady}, "hello", std::nullopt, "ok", 0},
        {"hello", {testing::kHelloReady}, "passcode", std::nullopt, "PASSCODE_NEEDED", 0},
        {"hello", {testing::kHelloReady}, "passcode", "123456", "ok", 1},  // passcode, then Hello
        {"passcode", {testing::kHelloReady}, "hello", "123456", "ok", 1},
        {"hello", {testing::kHelloMissing}, "passcode", "123456", "ok", 0},  // the passcode only
        {"hello", {testing::kHelloBusy}, "passcode", "123456", "HELLO_NO_ANSWER", 0},
    };
    for (const auto& c : cases) {
        // Stored without a new install, so the service has to read the current method from the
        // database at each call.
        store_settings("off", 5, c.current);
        verifier.script_availability(c.hello);
        verifier.script_prompts({VerifierReply{0, 0}});
        // The list of prompts grows over the whole test, so each row compares the growth and not
        // the total.
        const auto shown = verifier.prompts_shown().size();
        auto passcode = c.passcode ? maybe(*c.passcode) : std::nullopt;
        auto r = service->set_lock_method(c.method, std::move(passcode));
        std::string got = refused(r);
        EXPECT_EQ(got, c.expected) << c.current << "->" << c.method;
        EXPECT_EQ(verifier.prompts_shown().size() - shown, c.prompts) << c.current << "->" << c.method;
        if (c.expected == "ok") {
            EXPECT_EQ(settings().lock_method, c.method);
        }
    }
    // Without a stored passcode the method can't be chosen, whatever is typed; the answer asks for
    // one to be created first.
    ASSERT_TRUE(database().delete_secret(kPasscodeSecret));
    store_settings("off", 5, "hello");
    EXPECT_EQ(refused(service->set_lock_method("passcode", maybe("123456"))), "PASSCODE_CREATE_FIRST");
}

TEST_F(AppLockTest, TheGateLetsOnlyTheLockScreensCommandsThrough) {
    struct Case {
        std::string command, window;
        bool passes;
    };
    // The verdict depends on command and window together: create_task_from_capture passes from
    // quick-add but not from main.
    const std::vector<Case> cases = {
        {"save_task", "main", false},
        {"unlock_app_with_passcode", "main", true},
        {"app_lock_status", "quick-add", true},
        {"create_task_from_capture", "quick-add", true},
        {"create_task_from_capture", "main", false},
        {"link_prompt_close", "main", false},
        {"link_prompt_close", "link-request", true},
        {"recovery_kit_status", "main", false},
    };
    install();
    // gate returns a refusal or nothing, so false here means the command passes. Before the lock
    // is on, that holds even for the rows refused later.
    for (const auto& c : cases) EXPECT_FALSE(service->gate(c.command, c.window)) << "unlocked: " << c.command;
    lock_on();
    for (const auto& c : cases) {
        auto refusal = service->gate(c.command, c.window);
        EXPECT_EQ(!refusal, c.passes) << c.command << " from " << c.window;
        if (refusal) {
            EXPECT_EQ(*refusal, "ORVANE_UI_LOCKED");
        }
    }
    auto line = logs->find("refused: the app is locked", base::LogLevel::debug);
    ASSERT_TRUE(line);
    // save_task is the first row to be refused, and the line found names it; refusals are logged
    // at debug level.
    EXPECT_EQ(line->field("command"), "save_task");
}

}  // namespace
}  // namespace orvane::lock
