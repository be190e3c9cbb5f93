/*
 * Tests how ids of revoked agents are forgotten later: first the retry loop with made-up passes
 * and waits, then the real pass over the fixture's database. An id is put aside while a desktop
 * app runs and handled by a later pass once none does.
 */
#include <gtest/gtest.h>

#include "ops/op_fixture.hpp"
#include "setup/forget_thread.hpp"

namespace orvane::bridge::setup {
namespace {

using O = ForgetOutcome;

TEST(ForgetLoop, TriesEveryMinuteForADayUntilAPassIsDone) {
    struct Case {
        const char* label;
        std::vector<O> passes;  // the last one repeats
        int locked_after_waits;  // -1: never locked
        int stop_after_waits;    // -1: never stopped
        bool completed;
        int want_passes, want_waits;
    };
    const std::vector<Case> cases = {
        {"nothing left", {O::done}, -1, -1, true, 1, 0},
        {"a desktop app quits after two minutes", {O::deferred, O::deferred, O::done}, -1, -1, true, 3, 2},
        {"a failure is looked at again", {O::failed, O::done}, -1, -1, true, 2, 1},
        {"a day of running desktop apps", {O::deferred}, -1, -1, false, 1 + kForgetMostRetries, kForgetMostRetries},
        {"locked from the start", {O::done}, 0, -1, false, 0, 0},
        {"locked while waiting", {O::deferred}, 1, -1, false, 1, 1},
        {"the bridge stops while waiting", {O::deferred}, -1, 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        int passes = 0, waits = 0;
        ForgetLoop loop;
        // The number of waits serves as the clock, so nothing sleeps. A value of 0 locks before
        // the first pass, and 1 locks after one pass and one wait.
        loop.locked = [&] { return c.locked_after_waits >= 0 && waits >= c.locked_after_waits; };
        // Counts the pass and picks its outcome, staying on the last entry. With deferred,
        // deferred, done the third pass ends the loop after two waits.
        loop.pass = [&] { return c.passes[std::min<std::size_t>(passes++, c.passes.size() - 1)]; };
        loop.wait = [&](std::chrono::seconds s) {
            EXPECT_EQ(s, std::chrono::seconds(60)) << c.label;
            ++waits;
            // Returning false tells the loop to stop; with a value of 1 that is the very first
            // wait.
            return c.stop_after_waits < 0 || waits < c.stop_after_waits;
        };
        EXPECT_EQ(run_forget_loop(loop), c.completed) << c.label;
        EXPECT_EQ(passes, c.want_passes) << c.label;
        EXPECT_EQ(waits, c.want_waits) << c.label;
    }
}

class ForgetPass : public ops::testing::OpTest {};

TEST_F(ForgetPass, HandlesRememberedIdsOnlyWhenNoDesktopAppRuns) {
    const UserFolders folders{dir / "home", dir / "home/.config", dir / "home/.local/share"};
    const auto log = base::Logger::null();
    // "writer" still exists; "gone" was revoked.
    EXPECT_TRUE(forget_revoked_agent(*database, folders, dir / "backups", "gone", true, log));
    // Asking twice for the same id keeps it once in the stored list.
    EXPECT_TRUE(forget_revoked_agent(*database, folders, dir / "backups", "gone", true, log));
    EXPECT_TRUE(forget_revoked_agent(*database, folders, dir / "backups", "writer", true, log));
    // With no desktop app running nothing is put aside, so "closed" is missing from the list
    // below.
    EXPECT_FALSE(forget_revoked_agent(*database, folders, dir / "backups", "closed", false, log));
    EXPECT_EQ(database->get_meta("bridge_forget_later")->value_or(""), R"(["gone","writer"])");

    EXPECT_EQ(forget_pending_agents(*database, folders, dir / "backups", true, log), O::deferred);
    EXPECT_TRUE(agents_left_to_forget(*database));
    EXPECT_EQ(forget_pending_agents(*database, folders, dir / "backups", false, log), O::done);
    EXPECT_FALSE(agents_left_to_forget(*database));
    // With nothing left the pass is done even while a desktop app runs.
    EXPECT_EQ(forget_pending_agents(*database, folders, dir / "backups", true, log), O::done);

    // A stored value that isn't a list counts as nothing left, and the next id put aside replaces
    // it.
    ASSERT_TRUE(database->set_meta("bridge_forget_later", "not a list"));
    EXPECT_FALSE(agents_left_to_forget(*database));
    EXPECT_TRUE(forget_revoked_agent(*database, folders, dir / "backups", "gone", true, log));
    EXPECT_EQ(database->get_meta("bridge_forget_later")->value_or(""), R"(["gone"])");
}

}  // namespace
}  // namespace orvane::bridge::setup
