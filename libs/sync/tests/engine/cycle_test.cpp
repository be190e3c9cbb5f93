// The order of one cycle's steps and which failure it ends with, over
// scripted steps.
#include "orvane/sync/engine/cycle.hpp"

#include <limits>

#include <gtest/gtest.h>

#include "orvane/testing/scripted_cycle_steps.hpp"

namespace orvane::sync {
namespace {

SyncError transport(TransportKind k) { return SyncError::transport({k, std::nullopt, "x"}); }
// Puts a space between names and none in front, so push then pull reads "push pull" and a whole
// cycle compares as one string.
std::string joined(const std::vector<std::string>& calls) {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
}

// The context holds pointers to the fixture's stop flag and counters, so a test can change them
// between or during runs. The counters carry over from one run() to the next within a test.
struct CycleFixture : ::testing::Test {
    ScriptedCycleSteps steps;
    std::atomic<bool> stop{false};
    DeviceCacheCounters counters;
    CycleContext ctx;
    // The cycle changes this flag as well as reading it: true after a set-up that worked, false
    // when the next cycle has to set up again.
    bool setup_done = true;
    CycleFixture() {
        ctx.device_id = "dev";
        ctx.stop = &stop;
        ctx.counters = &counters;
    }
    CycleResult<CycleReport> run(bool share = false) { return run_sync_cycle(ctx, steps, setup_done, share); }
};

TEST_F(CycleFixture, OrderAndOutcomeOfEachPath) {
    struct Case {
        std::string name;
        bool never_pulled;
        // Results are used up in order, and a step with none left succeeds. The case of a single
        // refused push relies on this: its second push is not scripted.
        std::vector<CycleResult<PushReport>> pushes;
        std::vector<CycleResult<PullReport>> pulls;
        // What the device check answers after a refused push; it decides between setting up again
        // and ending as removed.
        DeviceStanding after_refusal;
        std::string calls;
        std::optional<SyncError::Kind> fails;
        std::optional<TransportKind> kind;
        bool setup_done_after = true;
    };
    // A push that sent something is followed by announce_push; the empty PushReport used in other
    // cases is not.
    const PushReport one{1, 0};
    // Offline and signed-out pushes end the cycle at once, while server and quota failures are
    // held back until the pull has run. A pull failure replaces a held push failure, and
    // mark_stops_read is reached only after a pull that worked. A cycle that pulled first does not
    // pull again after its push.
    const std::vector<Case> cases = {
        {"first cycle pulls before it pushes", true, {one}, {PullReport{}}, {},
         "own_row unread_stops never_pulled pull push announce_push mark_stops_read", {}, {}},
        {"later cycles push first", false, {PushReport{}}, {}, {},
         "own_row unread_stops never_pulled push pull mark_stops_read", {}, {}},
        {"offline push ends before the pull", false, {std::unexpected(transport(TransportKind::Offline))}, {}, {},
         "own_row unread_stops never_pulled push", SyncError::Kind::Transport, TransportKind::Offline},
        {"signed out push ends before the pull", false, {std::unexpected(transport(TransportKind::Auth))}, {}, {},
         "own_row unread_stops never_pulled push", SyncError::Kind::Transport, TransportKind::Auth},
        {"a server failure still pulls, then ends with it", false,
         {std::unexpected(transport(TransportKind::Server))}, {}, {},
         "own_row unread_stops never_pulled push pull mark_stops_read", SyncError::Kind::Transport, TransportKind::Server},
        {"quota still pulls", false, {std::unexpected(transport(TransportKind::Quota))}, {}, {},
         "own_row unread_stops never_pulled push pull mark_stops_read", SyncError::Kind::Transport, TransportKind::Quota},
        {"a refused push with this device's row gone sets up again and pushes once more", false,
         {std::unexpected(transport(TransportKind::Refused))}, {}, {false, false, 1, 1},
         "own_row unread_stops never_pulled push check_devices set_up push pull mark_stops_read", {}, {}},
        {"refused again after setting up again: the next cycle sets up", false,
         {std::unexpected(transport(TransportKind::Refused)), std::unexpected(transport(TransportKind::Refused))}, {},
         {false, false, 1, 1},
         "own_row unread_stops never_pulled push check_devices set_up push check_devices pull mark_stops_read",
         SyncError::Kind::Transport, TransportKind::Refused, false},
        {"a refused push with this device revoked", false, {std::unexpected(transport(TransportKind::Refused))}, {},
         {true, true, 1, 1}, "own_row unread_stops never_pulled push check_devices", SyncError::Kind::ThisDeviceRemoved, {}},
        {"the first pull's failure wins over a good push", true, {one},
         {std::unexpected(SyncError::of(SyncError::Kind::KeyMissing))}, {},
         "own_row unread_stops never_pulled pull push announce_push", SyncError::Kind::KeyMissing, {}},
        {"the second pull's failure wins over the push's", false, {std::unexpected(transport(TransportKind::Server))},
         {std::unexpected(SyncError::of(SyncError::Kind::NeedsUpdate))}, {},
         "own_row unread_stops never_pulled push pull", SyncError::Kind::NeedsUpdate, {}},
    };
    // The counters are not reset between cases. Ten cycles in a row without a device check would
    // make the tenth start with check_devices, so the refused-push cases, which read the device
    // list, also keep the later cases on own_row. Adding or moving cases can upset this.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps = ScriptedCycleSteps{};
        steps.never = c.never_pulled;
        steps.pushes.assign(c.pushes.begin(), c.pushes.end());
        steps.pulls.assign(c.pulls.begin(), c.pulls.end());
        steps.device_checks.push_back(c.after_refusal);
        // The case refused twice leaves this false, and the next one would then start with set_up.
        setup_done = true;
        auto r = run();
        EXPECT_EQ(joined(steps.calls), c.calls);
        EXPECT_EQ(setup_done, c.setup_done_after);
        // Has to stop the test on a mismatch, because the lines below read the error and the
        // expected kind.
        ASSERT_EQ(r.has_value(), !c.fails.has_value());
        if (!r) {
            EXPECT_EQ(r.error().kind, *c.fails);
            if (c.kind) { EXPECT_EQ(r.error().transport_error()->kind, *c.kind); }
        }
    }
}

TEST_F(CycleFixture, SetUpRunsOnceAndARejoinRenamesThisComputer) {
    setup_done = false;
    // A failed set-up ends the cycle before any other step and leaves setup_done false, so the
    // next run tries it again.
    steps.setups.push_back(std::unexpected(SyncError::held(true)));
    auto held = run();
    ASSERT_FALSE(held);
    EXPECT_EQ(held.error().kind, SyncError::Kind::Held);
    EXPECT_FALSE(setup_done);
    EXPECT_EQ(joined(steps.calls), "set_up");

    steps.calls.clear();
    // Kept operations the set-up tried again and the database still refused
    // count with those the pull had refused.
    steps.setups.push_back(SetupOutcome{true, "dev-2", 2, false});
    steps.pulls.push_back(PullReport{3, 1, 1, 2, 3, true, 1});
    auto r = run();
    ASSERT_TRUE(r);
    EXPECT_TRUE(setup_done);
    EXPECT_TRUE(r->first_device);
    EXPECT_EQ(r->rekeyed_as, "dev-2");
    EXPECT_EQ(r->pulled, 3u);
    EXPECT_EQ(r->skipped_unreadable, 2u);
    // Two from the set-up plus one from the pull.
    EXPECT_EQ(r->refused, 3u);
    EXPECT_TRUE(r->touched);
    steps.calls.clear();
    auto next = run();
    ASSERT_TRUE(next);
    EXPECT_EQ(steps.calls.front(), "own_row");
    // The set-up's two refusals belong to the cycle that ran it and are not counted again.
    EXPECT_EQ(next->refused, 0u);
}

TEST_F(CycleFixture, TheShareStepRunsOnlyWithTheSharePass) {
    ASSERT_TRUE(run(false));
    EXPECT_EQ(std::ranges::count(steps.calls, "share_step"), 0);
    // The pull reports nothing here, so touched can only come from the share report.
    steps.shares.push_back(ShareReport{4, true});
    auto r = run(true);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->shares_ran);
    EXPECT_TRUE(r->touched);
    EXPECT_EQ(r->share.pulled, 4u);
}

TEST_F(CycleFixture, TheTenthCycleRebuildsTheDeviceCacheAndARevokedEntryStopsIt) {
    // The run adds one before it looks, so nine becomes ten and the full device check takes the
    // place of own_row. The read then sets the count back to 0.
    counters.cycles_since_rebuild = 9;
    ASSERT_TRUE(run());
    EXPECT_EQ(steps.calls.front(), "check_devices");
    EXPECT_EQ(counters.cycles_since_rebuild, 0u);
    EXPECT_TRUE(counters.rebuilt_this_cycle);
    steps.calls.clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(steps.calls.front(), "own_row");
    EXPECT_FALSE(counters.rebuilt_this_cycle);
    // The count is only at 2 in this run, so the full check is not due by count, yet the
    // revocation still ends the cycle.
    steps.standing.revoked = true;
    auto r = run();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, SyncError::Kind::ThisDeviceRemoved);
}

// The one count of cycles since the device rows were read: every tenth is due,
// a read starts it again, and a request makes the next one due.
TEST(DeviceCacheCounters, EveryTenthCycleIsDueAndARequestBringsTheNextOneForward) {
    DeviceCacheCounters counters;
    // Cycles 1 to 9 are not due; the start_cycle after the loop makes the tenth.
    for (std::uint32_t cycle = 1; cycle < kCyclesBetweenDeviceChecks; ++cycle) {
        counters.start_cycle();
        EXPECT_FALSE(counters.due()) << cycle;
    }
    counters.start_cycle();
    EXPECT_TRUE(counters.due());
    counters.rebuilt();
    EXPECT_TRUE(counters.rebuilt_this_cycle);
    EXPECT_FALSE(counters.due());
    counters.start_cycle();
    EXPECT_FALSE(counters.rebuilt_this_cycle);
    counters.request_rebuild();
    // A request does not alter the cycle in progress: due() turns true only at the next
    // start_cycle.
    EXPECT_FALSE(counters.due());
    counters.start_cycle();
    EXPECT_TRUE(counters.due());
    // A plain increment would wrap from the maximum to 0 and put the check off for another round,
    // so the count has to stay due at its upper end.
    counters.cycles_since_rebuild = std::numeric_limits<std::uint32_t>::max();
    counters.start_cycle();
    EXPECT_TRUE(counters.due());
}

// A removal shows at the very next cycle, before anything is sent or taken,
// however long ago the device list was read in full.
TEST_F(CycleFixture, EachCycleReadsItsOwnRowUnlessTheListWasJustRead) {
    struct Case {
        std::string name;
        std::uint32_t since_rebuild;
        // True means this device's own row is marked revoked. The full list is then read before
        // the cycle ends as removed.
        CycleResult<bool> own_row;
        bool revoked_in_full_list;
        std::string calls;
        std::optional<SyncError::Kind> fails;
    };
    // In the last case own_row is scripted as revoked but must never be asked: a count of 9 makes
    // the full check due, and its answer, not revoked, is the one that holds.
    const std::vector<Case> cases = {
        {"not revoked goes on", 0, false, false, "own_row unread_stops never_pulled push pull mark_stops_read", {}},
        {"revoked stops before the push", 3, true, true, "own_row check_devices", SyncError::Kind::ThisDeviceRemoved},
        {"a failed read ends the cycle", 0, std::unexpected(transport(TransportKind::Offline)), false, "own_row",
         SyncError::Kind::Transport},
        {"the full list just read is enough", 9, true, false,
         "check_devices unread_stops never_pulled push pull mark_stops_read", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        steps = ScriptedCycleSteps{};
        steps.own_rows.push_back(c.own_row);
        steps.device_checks.push_back(DeviceStanding{.revoked = c.revoked_in_full_list});
        // Set anew for each case, so the count a case names is the one its run starts from.
        counters = {c.since_rebuild, false};
        auto r = run();
        EXPECT_EQ(joined(steps.calls), c.calls);
        ASSERT_EQ(r.has_value(), !c.fails.has_value());
        if (!r) { EXPECT_EQ(r.error().kind, *c.fails); }
    }
}

TEST_F(CycleFixture, AnEraseDuringThePushStopsBeforeThePull) {
    // The hook runs ahead of the step it names, so the flag rises once the push is already under
    // way. The push is not undone; the cycle notices the flag before it starts the pull.
    steps.before = [this](std::string_view step) {
        if (step == "push") stop.store(true);
    };
    auto r = run();
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, SyncError::Kind::Stopped);
    EXPECT_EQ(std::ranges::count(steps.calls, "pull"), 0);
    // Being stopped is no sync failure to show, so it maps to no status.
    EXPECT_FALSE(sync_status_from_error(r.error()).has_value());
}

}  // namespace
}  // namespace orvane::sync
