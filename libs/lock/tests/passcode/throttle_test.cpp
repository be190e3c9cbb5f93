/*
 * Tests the throttle that counts wrong passcode tries, makes the user wait and finally pauses the
 * passcode. The count lives both in the throttle's memory and in a database record, and the tests
 * change one side at a time to see which one wins. Time comes from the fixture's clock, so waits
 * pass by advancing it and nothing sleeps. A new throttle object on the same database stands for a
 * program restart.
 */
#include <gtest/gtest.h>

#include "orvane/ipc/invoke_error.hpp"
#include "orvane/testing/parsed_invoke_error.hpp"
#include "proofs/lock_fixture.hpp"

namespace orvane::lock {
namespace {

using namespace std::chrono_literals;
using testing::code_of;

struct ThrottleTest : testing::LockFixture {
    // Lives for one whole test, so its memory of wrong tries carries over from check to check.
    PasscodeThrottle throttle{base::Logger(router, "orvane_app_lib::passcode")};

    void SetUp() override {
        // The base fixture has to be set up first, because storing the passcode needs its
        // database.
        LockFixture::SetUp();
        store_passcode("135790");
    }
    // The error text of a check, or "ok".
    std::string check(PasscodeThrottle& t, std::string_view typed) {
        // The failure takes the route to the caller's error text, so the tests see the same code
        // and arguments as the user interface.
        auto r = t.verify_passcode(&database(), typed, clock.read());
        return r ? "ok" : ipc::failure_text(ipc::passcode_failure(std::move(r.error())));
    }
    nlohmann::json args(const std::string& text) { return ipc::parse_invoke_error(text)->args; }
    PasscodeStatus status(PasscodeThrottle& t) { return *t.passcode_status_of(database(), clock.read()); }
};

TEST_F(ThrottleTest, WrongTriesCountDownWaitThenPause) {
    struct Step {
        std::uint32_t left;
        std::uint64_t wait;
    };
    // Row n is the nth wrong try: 10 - n tries are left, and the wait starts with the fourth. The
    // ninth leaves one try and waits 32 s.
    const std::vector<Step> steps = {{9, 0}, {8, 0}, {7, 0}, {6, 1}, {5, 2}, {4, 4}, {3, 8}, {2, 16}, {1, 32}};
    for (const auto& s : steps) {
        auto text = check(throttle, "000000");
        ASSERT_EQ(code_of(text), "PASSCODE_WRONG") << text;
        auto a = args(text);
        EXPECT_EQ(a["left"], s.left);
        EXPECT_EQ(a["wait"], s.wait);
        EXPECT_EQ(a["show_left"], s.left <= 5 ? "yes" : "no");
        EXPECT_EQ(a["show_wait"], s.wait ? "yes" : "no");
        if (s.wait) {
            // A try inside the wait is not checked and not counted.
            auto waiting = check(throttle, "135790");
            ASSERT_EQ(code_of(waiting), "PASSCODE_WAIT");
            EXPECT_EQ(args(waiting)["seconds"], s.wait);
            // Advances by exactly the wait, so the next try shows that a wait is over at its last
            // second and not one later.
            clock.advance(std::chrono::seconds(s.wait));
        }
    }
    EXPECT_EQ(check(throttle, "000000"), R"({"code":"PASSCODE_PAUSED","args":{}})");
    // Paused: even the right passcode is refused until a reset.
    EXPECT_EQ(code_of(check(throttle, "135790")), "PASSCODE_PAUSED");
    EXPECT_EQ(status(throttle).attempts_left, 0u);
    // A pause has no end in time, so it is reported as no tries left and not as a wait.
    EXPECT_EQ(status(throttle).wait_seconds, 0u);
    throttle.reset_passcode_attempts(&database());
    EXPECT_EQ(check(throttle, "135790"), "ok");
}

TEST_F(ThrottleTest, TheRightPasscodeForgetsEarlierWrongTries) {
    for (int i = 0; i < 3; ++i) check(throttle, "000000");
    EXPECT_EQ(check(throttle, "135790"), "ok");
    EXPECT_EQ(status(throttle), (PasscodeStatus{true, PasscodeKind::pin, 10, 0}));
    EXPECT_FALSE(*database().get_secret(kAttemptsSecret));
    // Nine left, not six, shows that the memory count was cleared together with the record.
    EXPECT_EQ(args(check(throttle, "000000"))["left"], 9);
}

TEST_F(ThrottleTest, ARestartKeepsTheWaitMeasuredOnTheUptime) {
    for (int i = 0; i < 7; ++i) {  // the 7th wrong try starts an 8 s wait
        check(throttle, "000000");
        // The 40 s outlast the longest wait of the first six tries, which is 4 s. Without them the
        // later tries would be answered PASSCODE_WAIT and not counted, and the seventh would never
        // be reached.
        if (i < 6) clock.advance(40s);
    }
    clock.advance(3s);
    PasscodeThrottle after_restart;  // a new run: nothing in memory
    // 3 s of the 8 s have passed, and the new throttle can know that just from the stored record.
    EXPECT_EQ(status(after_restart).wait_seconds, 5u);
    EXPECT_EQ(status(after_restart).attempts_left, 3u);
    EXPECT_EQ(code_of(check(after_restart, "135790")), "PASSCODE_WAIT");
    clock.advance(5s);
    EXPECT_EQ(check(after_restart, "135790"), "ok");
}

TEST_F(ThrottleTest, AComputerRestartCountsItsWholeUptimeAsWaited) {
    // The record was written at an uptime of 500 s. An uptime of 10 s afterwards means the
    // computer has restarted, so those 10 s are taken off the 32 s and 22 remain.
    PasscodeAttempts stored{9, 0, 500'000};  // a 32 s wait
    ASSERT_TRUE(database().put_secret(kAttemptsSecret, vault::as_bytes(write_passcode_attempts(stored))));
    clock.restart_computer(10'000);  // below up_ms: 10 s of it have passed
    PasscodeThrottle fresh;
    EXPECT_EQ(status(fresh).wait_seconds, 22u);
    // Six wrong tries (a 4 s wait), the last one 10 s before now: no wait.
    stored = {6, 0, 0};
    clock.restart_computer(20'000);
    // Now the stored uptime lies below the current one, so the difference counts: 20 s - 10 s is
    // more than the 4 s wait.
    stored.up_ms = 10'000;
    ASSERT_TRUE(database().put_secret(kAttemptsSecret, vault::as_bytes(write_passcode_attempts(stored))));
    PasscodeThrottle another;
    EXPECT_EQ(status(another).wait_seconds, 0u);
}

TEST_F(ThrottleTest, AnUnreadableRecordPausesThePasscode) {
    ASSERT_TRUE(database().put_secret(kAttemptsSecret, vault::as_bytes(std::string_view("{broken"))));
    EXPECT_EQ(status(throttle).attempts_left, 0u);
    EXPECT_EQ(code_of(check(throttle, "135790")), "PASSCODE_PAUSED");
    // Asked without a database the count is still 10, so the pause is held in memory too.
    EXPECT_EQ(throttle.effective_attempts(nullptr).count, 10u);
}

TEST_F(ThrottleTest, TheHigherOfStoredAndMemoryCounts) {
    for (int i = 0; i < 2; ++i) check(throttle, "000000");
    // A database swapped underneath with no record does not clear the count.
    ASSERT_TRUE(database().delete_secret(kAttemptsSecret));
    EXPECT_EQ(throttle.effective_attempts(&database()).count, 2u);
    // The stored 5 beats the 2 in memory; together with the step before, the larger count wins on
    // either side.
    ASSERT_TRUE(database().put_secret(kAttemptsSecret, vault::as_bytes(write_passcode_attempts({5, 0, std::nullopt}))));
    EXPECT_EQ(throttle.effective_attempts(&database()).count, 5u);
}

TEST_F(ThrottleTest, NoPasscodeOrAnUnreadableOne) {
    ASSERT_TRUE(database().delete_secret(kPasscodeSecret));
    EXPECT_EQ(code_of(check(throttle, "135790")), "PASSCODE_NOT_SET");
    EXPECT_EQ(status(throttle), (PasscodeStatus{false, std::nullopt, 10, 0}));
    // Valid JSON that is not a passcode record. Neither this nor a missing passcode uses up a try,
    // so ten are left both times.
    ASSERT_TRUE(database().put_secret(kPasscodeSecret, vault::as_bytes(std::string_view("[1,2,3]"))));
    EXPECT_EQ(check(throttle, "135790"), R"({"code":"PASSCODE_UNREADABLE","args":{}})");
    EXPECT_EQ(status(throttle), (PasscodeStatus{true, std::nullopt, 10, 0}));
    EXPECT_TRUE(logs->contains("the saved passcode is unreadable", base::LogLevel::warn));
}

TEST_F(ThrottleTest, TheTypedPasscodeNeverReachesTheLog) {
    check(throttle, "999111");
    for (const auto& line : logs->lines()) {
        EXPECT_EQ(line.message.find("999111"), std::string::npos);
        for (const auto& f : line.fields) EXPECT_EQ(f.value.find("999111"), std::string::npos);
    }
    // Proves that the refusal was logged at all; with an empty log the loop above would pass
    // without checking anything.
    EXPECT_TRUE(logs->contains("passcode not accepted", base::LogLevel::info));
}

}  // namespace
}  // namespace orvane::lock
