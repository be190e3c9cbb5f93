// The engine's decisions over a manual clock and scripted cycle steps: what
// each fault publishes and how long it waits, the debounce of local edits,
// focus, the switch, sign-out, the lock and the erase; a store another
// connection keeps busy.
#include "orvane/sync/engine/engine.hpp"

#include <atomic>
#include <map>

#include <gtest/gtest.h>

#include "orvane/db/database_files.hpp"
#include "orvane/testing/captured_logs.hpp"
#include "orvane/testing/engine_core_probe.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/scripted_cycle_steps.hpp"
#include "orvane/testing/temp_folder.hpp"

#include "../write_lock_holder.hpp"

namespace orvane::sync {
namespace {

// The watch holds `n`: it has reached it and not the next.
bool served_exactly(SyncCenter& center, std::uint64_t n) {
    auto& served = center.handle()->served;
    return served.wait_at_least(n, std::chrono::seconds(0)) && !served.wait_at_least(n + 1, std::chrono::seconds(0));
}

using namespace std::chrono_literals;
using Kind = SyncWake::Kind;

class FakeHost final : public EngineHost {
public:
    ScriptedCycleSteps scripted;
    bool usable = true;
    std::map<std::string, std::string, std::less<>> meta;
    std::expected<AccessGrant, std::string> grant_answer = std::unexpected(std::string("unset"));
    std::string user = "user-1";
    std::optional<std::string> token_error;
    int token_requests = 0;
    int tasks_updates = 0;
    std::uint32_t parked = 0;
    // Steps of the test's own in place of the scripted ones.
    CycleSteps* own_steps = nullptr;

    bool database_usable() override { return usable; }
    bool erasing() override { return false; }
    std::optional<std::string> get_meta(std::string_view key) override {
        auto it = meta.find(key);
        return it == meta.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void set_meta(std::string_view key, std::string_view value) override { meta[std::string(key)] = value; }
    // Called as a token is asked for (a test lands a link there).
    std::function<void()> on_token;
    std::expected<AccessGrant, std::string> access_token() override {
        ++token_requests;
        if (on_token) on_token();
        if (token_error) return std::unexpected(*token_error);
        return AccessGrant{base::SecretString::copy_of("token"), user};
    }
    std::expected<std::string, std::string> device_id() override { return std::string("dev"); }
    std::string device_name() override { return "Laptop"; }
    void fill_from_store(SyncStatus& s) override {
        s.pending = 5;
        s.parked = parked;
    }
    bool pending_shared_ops() override { return false; }
    void tasks_changed() override { ++tasks_updates; }
    CycleSteps& steps() override { return own_steps ? *own_steps : scripted; }
    int identity_changes = 0;
    void identity_changed() override { ++identity_changes; }
    int link_asks = 0;
    void must_link(std::uint64_t) override { ++link_asks; }
};

SyncError transport(TransportKind k, std::optional<std::uint16_t> status = std::nullopt) {
    return SyncError::transport({k, status, "x"});
}

struct EngineFixture : ::testing::Test {
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    std::vector<SyncStatus> published;
    SyncCenter center{[this](std::string_view, std::string) { published.push_back(center.current()); }};
    FakeHost host;
    // Jitter 0: the middle of the 32-bit range.
    std::uint32_t random_value = 0x80000000u;
    std::unique_ptr<EngineCore> core;
    Steady start;
    // The pauses between the tries of a busy cycle, passed on the manual clock.
    std::vector<std::chrono::milliseconds> pauses;

    EngineFixture() {
        center.install();
        start = clock.steady_now();
        renew();
    }
    void renew() {
        pauses.clear();
        core = std::make_unique<EngineCore>(EngineCore::Parts{&center, &host, &clock, [this] { return random_value; },
                                                              base::Logger::null(), [this](std::chrono::milliseconds d) {
                                                                  pauses.push_back(d);
                                                                  clock.advance(d);
                                                              }});
    }
    int cycles() const { return static_cast<int>(std::ranges::count(host.scripted.calls, "never_pulled")); }
    // Timers fire as the clock reaches them, up to `until` after the start.
    void run_until(std::chrono::milliseconds until) {
        while (core->next_deadline() <= start + until) {
            if (core->next_deadline() > clock.steady_now()) clock.advance(core->next_deadline() - clock.steady_now());
            core->turn(wake_of(Kind::Timer));
        }
        if (start + until > clock.steady_now()) clock.advance(start + until - clock.steady_now());
    }
    void at(std::chrono::milliseconds t, SyncWake w) {
        run_until(t);
        core->turn(w);
    }
    double wait_seconds() const {
        return std::chrono::duration<double>(EngineCoreProbe::hold_off(*core) - clock.steady_now()).count();
    }
};

// A computer that must be linked may ask for its code by itself again once
// the user signs in or out, switches sync or asks for a turn; each of the
// first three also has the link requests announced again.
TEST_F(EngineFixture, SessionWakesArmTheLinkAndRenewTheAnnouncedRequests) {
    core->turn(wake_of(Kind::Timer));
    const struct {
        Kind kind;
        bool renews;
    } wakes[] = {{Kind::SignedIn, true}, {Kind::SignedOut, true}, {Kind::SyncSettingChanged, true},
                 {Kind::SyncNow, false}, {Kind::Timer, false}, {Kind::StreamChanged, false}};
    for (const auto& w : wakes) {
        center.link_armed.store(false);
        const auto sessions = center.link_sessions.load();
        core->turn(wake_of(w.kind));
        EXPECT_EQ(center.link_armed.load(), w.kind != Kind::Timer && w.kind != Kind::StreamChanged)
            << static_cast<int>(w.kind);
        EXPECT_EQ(center.link_sessions.load() != sessions, w.renews) << static_cast<int>(w.kind);
    }
}

TEST_F(EngineFixture, EveryGoodCycleWritesItsReportAtDebugLevel) {
    ::orvane::testing::CapturedLogs logs;
    core = std::make_unique<EngineCore>(
        EngineCore::Parts{&center, &host, &clock, [this] { return random_value; }, logs.logger()});
    core->turn(wake_of(Kind::Timer));
    const auto line = logs.sink->find("sync cycle", base::LogLevel::debug);
    ASSERT_TRUE(line);
    const auto report = line->field("report");
    ASSERT_TRUE(report);
    EXPECT_NE(report->find("pushed="), std::string::npos) << *report;
    EXPECT_NE(report->find("share_pulled="), std::string::npos) << *report;
}

TEST_F(EngineFixture, TheFirstTurnRunsACycleWithTheSharePassAndThenWaitsThirtySeconds) {
    core->turn(wake_of(Kind::Timer));
    EXPECT_EQ(cycles(), 1);
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "share_step"), 1);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(center.current().state, SyncState::syncing);
    EXPECT_EQ(center.current().pending, 5u);
    EXPECT_TRUE(host.meta.contains("sync_last_ok_at"));
    EXPECT_EQ(host.meta["sync_last_error"], "");
    EXPECT_DOUBLE_EQ(wait_seconds(), 30);
    EXPECT_TRUE(EngineCoreProbe::setup_done(*core));
}

TEST_F(EngineFixture, EachFaultPublishesItsStatusAndWaitsItsTime) {
    struct Case {
        std::string name;
        SyncError error;
        SyncState state;
        std::optional<std::string> code;
        std::uint32_t failures;
        double wait;
    };
    const std::vector<Case> cases = {
        {"server stopped", transport(TransportKind::Offline), SyncState::offline, std::nullopt, 0, 60},
        {"slow past the limit", transport(TransportKind::Offline), SyncState::offline, std::nullopt, 0, 60},
        {"429", transport(TransportKind::RetryLater, 429), SyncState::error, "SYNC_BUSY", 1, 2},
        {"500", transport(TransportKind::Server, 500), SyncState::error, "SYNC_SERVER", 1, 2},
        {"quota", transport(TransportKind::Quota), SyncState::error, "SYNC_QUOTA", 1, 2},
        {"refused", transport(TransportKind::Rejected), SyncState::error, "SYNC_REFUSED", 1, 2},
        {"signed out", transport(TransportKind::Auth), SyncState::signed_out, std::nullopt, 0, 300},
        {"key mismatch", SyncError::of(SyncError::Kind::KeyMismatch), SyncState::error, "SYNC_KEY_MISMATCH", 1, 2},
        {"needs link", SyncError::of(SyncError::Kind::NeedsLink), SyncState::linking, std::nullopt, 0, 30},
        {"held for a backup", SyncError::held(true), SyncState::waiting_backup, std::nullopt, 0, 30},
        // Only signed in, and no computer set the account up: off until switched on, no failure.
        {"not switched on", SyncError::of(SyncError::Kind::NotSwitchedOn), SyncState::off, std::nullopt, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.scripted = ScriptedCycleSteps{};
        host.scripted.pushes.push_back(std::unexpected(c.error));
        // Push failures that still pull end with the push's failure.
        core = std::make_unique<EngineCore>(
            EngineCore::Parts{&center, &host, &clock, [this] { return random_value; }, base::Logger::null()});
        if (c.error.kind == SyncError::Kind::Held || c.error.kind == SyncError::Kind::NeedsLink ||
            c.error.kind == SyncError::Kind::NotSwitchedOn) {
            host.scripted.pushes.clear();
            host.scripted.setups.push_back(std::unexpected(c.error));
        }
        const int asks = host.link_asks;
        host.meta.erase("sync_last_error");
        core->turn(wake_of(Kind::Timer));
        EXPECT_EQ(center.current().state, c.state);
        EXPECT_EQ(center.current().error, c.code);
        // Only a computer that must be linked asks for its code, once the status says so.
        EXPECT_EQ(host.link_asks - asks, c.state == SyncState::linking ? 1 : 0);
        EXPECT_EQ(EngineCoreProbe::failures(*core), c.failures);
        EXPECT_NEAR(wait_seconds(), c.wait, 1e-6);
        if (c.error.kind == SyncError::Kind::NotSwitchedOn) {
            EXPECT_EQ(host.meta["sync_last_error"], "");
        } else if (c.error.kind != SyncError::Kind::Held) {
            EXPECT_NE(host.meta["sync_last_error"], "");
        }
    }
}

TEST_F(EngineFixture, ChangesTheServerKeepsRefusingShowAsAnErrorNotAsSyncing) {
    host.parked = 3;
    core->turn(wake_of(Kind::Timer));
    EXPECT_EQ(center.current().state, SyncState::error);
    EXPECT_EQ(center.current().error, "SYNC_REFUSED");
    EXPECT_EQ(center.current().parked, 3u);
    // The rest syncs on: no back-off.
    EXPECT_EQ(EngineCoreProbe::failures(*core), 0u);
    EXPECT_DOUBLE_EQ(wait_seconds(), 30);
    host.parked = 0;
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(center.current().state, SyncState::syncing);
    EXPECT_EQ(center.current().error, std::nullopt);
}

TEST_F(EngineFixture, FailuresBackOffAlongTheTableAndOfflineLeavesTheCountAlone) {
    const std::vector<double> waits = {2, 5, 15, 60, 300, 900, 900};
    core->turn(wake_of(Kind::Timer));  // the first, good cycle
    for (std::size_t i = 0; i < waits.size(); ++i) {
        host.scripted.pushes.push_back(std::unexpected(transport(TransportKind::Server, 500)));
        clock.advance(EngineCoreProbe::hold_off(*core) - clock.steady_now());
        core->turn(wake_of(Kind::Timer));
        EXPECT_EQ(EngineCoreProbe::failures(*core), i + 1);
        EXPECT_NEAR(wait_seconds(), waits[i], 1e-6) << i;
        if (i == 2) {
            // An offline answer in between waits 60 s and keeps the count.
            host.scripted.pushes.push_back(std::unexpected(transport(TransportKind::Offline)));
            clock.advance(EngineCoreProbe::hold_off(*core) - clock.steady_now());
            core->turn(wake_of(Kind::Timer));
            EXPECT_EQ(EngineCoreProbe::failures(*core), 3u);
            EXPECT_NEAR(wait_seconds(), 60, 1e-6);
        }
    }
    // The jitter stretches the wait by up to a quarter.
    random_value = 0xFFFFFFFFu;
    host.scripted.pushes.push_back(std::unexpected(transport(TransportKind::Server, 500)));
    clock.advance(EngineCoreProbe::hold_off(*core) - clock.steady_now());
    core->turn(wake_of(Kind::Timer));
    EXPECT_NEAR(wait_seconds(), 1125, 1e-6);
    // The server is back: the parked count is the store's, and sync goes on.
    clock.advance(EngineCoreProbe::hold_off(*core) - clock.steady_now());
    core->turn(wake_of(Kind::Timer));
    EXPECT_EQ(EngineCoreProbe::failures(*core), 0u);
    EXPECT_EQ(center.current().state, SyncState::syncing);
    EXPECT_FALSE(center.current().error.has_value());
}

TEST_F(EngineFixture, EditsAreCoalescedAfterTheLastAndNeverLaterThanThreeSecondsAfterTheFirst) {
    core->turn(wake_of(Kind::Timer));
    ASSERT_EQ(cycles(), 1);
    // Ten edits within one second: one cycle, 400 ms after the last.
    for (int i = 0; i < 10; ++i) at(1000ms + i * 100ms, wake_of(Kind::LocalChange));
    run_until(2299ms);
    EXPECT_EQ(cycles(), 1);
    run_until(2300ms);
    EXPECT_EQ(cycles(), 2);
    // An edit every 300 ms: a cycle 3 s after the first.
    for (int i = 0; i < 12; ++i) at(5000ms + i * 300ms, wake_of(Kind::LocalChange));
    EXPECT_EQ(cycles(), 3);
    EXPECT_EQ(clock.steady_now() - start, 8300ms);
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "pull"), 3);
}

TEST_F(EngineFixture, AnEditDuringABackOffDoesNotBringTheCycleForward) {
    host.scripted.pushes.push_back(std::unexpected(transport(TransportKind::Server, 500)));
    core->turn(wake_of(Kind::Timer));
    host.scripted.pushes.push_back(std::unexpected(transport(TransportKind::Server, 500)));
    clock.advance(EngineCoreProbe::hold_off(*core) - clock.steady_now());
    core->turn(wake_of(Kind::Timer));
    ASSERT_EQ(EngineCoreProbe::failures(*core), 2u);  // waiting 5 s
    const Steady hold = EngineCoreProbe::hold_off(*core);
    core->turn(wake_of(Kind::LocalChange));
    EXPECT_EQ(EngineCoreProbe::debounce(*core), hold);
    core->turn(wake_of(Kind::AccountChanged));  // not due during a back-off
    EXPECT_EQ(cycles(), 2);
    clock.advance(hold - clock.steady_now());
    core->turn(wake_of(Kind::Timer));
    EXPECT_EQ(cycles(), 3);
}

// A removed computer shows as removed in the next status: that cycle reads
// the device rows again instead of the copy cached a few cycles before.
TEST_F(EngineFixture, RemovingAComputerRunsACycleThatReadsTheDeviceRowsAgain) {
    core->turn(wake_of(Kind::SyncNow));
    core->turn(wake_of(Kind::SyncNow));
    ASSERT_EQ(cycles(), 2);
    const auto checks = [&] { return std::ranges::count(host.scripted.calls, "check_devices"); };
    const auto before = checks();
    core->turn(wake_of(Kind::DevicesChanged));
    EXPECT_EQ(cycles(), 3);
    EXPECT_EQ(checks(), before + 1);
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(checks(), before + 1);
}

TEST_F(EngineFixture, SwitchedOffByTheUserEveryTurnSaysOffAndAsksForNoToken) {
    host.meta["sync_off_by_user"] = "1";
    core->turn(wake_of(Kind::Timer));
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(host.token_requests, 0);
    EXPECT_EQ(cycles(), 0);
    EXPECT_EQ(center.current().state, SyncState::off);
    EXPECT_DOUBLE_EQ(wait_seconds(), 300);
}

TEST_F(EngineFixture, SigningOutPublishesAtOnceAndSigningInRunsACycle) {
    core->turn(wake_of(Kind::Timer));
    center.sync_now_requests.store(4);
    core->turn(wake_of(Kind::SignedOut));
    EXPECT_EQ(center.current().state, SyncState::signed_out);
    EXPECT_EQ(cycles(), 1);
    EXPECT_TRUE(served_exactly(center, 4));
    host.token_error = "signed_out";
    core->turn(wake_of(Kind::Timer));
    EXPECT_EQ(center.current().state, SyncState::signed_out);
    host.token_error.reset();
    core->turn(wake_of(Kind::SignedIn));
    EXPECT_EQ(cycles(), 2);
    EXPECT_EQ(center.current().state, SyncState::syncing);
    // A token that cannot be had for another reason: offline.
    host.token_error = "offline";
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(center.current().state, SyncState::offline);
}

// A first cycle after signing in can push for minutes; the page and sync_now read the held state
// meanwhile, which must not say signed out.
TEST_F(EngineFixture, ASignedInCycleLeavesSignedOutBeforeItsStepsRun) {
    host.token_error = "signed_out";
    core->turn(wake_of(Kind::Timer));
    ASSERT_EQ(center.current().state, SyncState::signed_out);
    host.token_error.reset();
    std::vector<SyncState> during;
    host.scripted.before = [&](std::string_view step) {
        if (step == "push") during.push_back(center.current().state);
    };
    core->turn(wake_of(Kind::SignedIn));
    EXPECT_EQ(during, std::vector<SyncState>{SyncState::syncing});
    // Any other state is the cycle's own to publish.
    center.publish_sync_status(status_in(SyncState::offline));
    center.mark_signed_in(SyncState::syncing);
    EXPECT_EQ(center.current().state, SyncState::offline);
}

TEST_F(EngineFixture, ATurnServesTheSyncNowNumberItSawWhenItBeganAndAServedRequestRunsNoSecond) {
    center.sync_now_requests.store(1);
    host.scripted.before = [this](std::string_view step) {
        // A request made while the cycle runs waits for the next turn.
        if (step == "push") center.sync_now_requests.store(2);
    };
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_TRUE(served_exactly(center, 1));
    host.scripted.before = {};
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_TRUE(served_exactly(center, 2));
    // A turn that ran nothing serves nothing.
    center.sync_now_requests.store(3);
    core->turn(wake_of(Kind::LocalChange));
    EXPECT_TRUE(served_exactly(center, 2));
    // The wake of a request that a turn begun after it has served runs no
    // cycle of its own: nobody waits for it, and it would send unasked what
    // was written after that answer. One not served yet runs one.
    const int before = cycles();
    core->turn({Kind::SyncNow, false, 2});
    EXPECT_EQ(cycles(), before);
    core->turn({Kind::SyncNow, false, 3});
    EXPECT_EQ(cycles(), before + 1);
    EXPECT_TRUE(served_exactly(center, 3));
}

// The record a start begins with says off, and the realtime channel stays
// down while it does: the start's first cycle shows syncing while it runs, so
// that the notices it sends go out. An off the user sets meanwhile stays.
TEST_F(EngineFixture, TheStartsFirstCycleShowsSyncingWhileItRunsUnlessTheUserTurnsSyncOff) {
    for (const bool turned_off : {false, true}) {
        SCOPED_TRACE(turned_off ? "turned off as the turn began" : "left on");
        SyncCenter fresh{[&](std::string_view, std::string) {}};
        fresh.install();
        core = std::make_unique<EngineCore>(EngineCore::Parts{&fresh, &host, &clock, [this] { return random_value; },
                                                              base::Logger::null(), {}});
        host.meta.erase("sync_off_by_user");
        host.on_token = [&] {
            if (!turned_off) return;
            host.meta["sync_off_by_user"] = "1";
            static_cast<void>(fresh.change_status([](SyncStatus& s) { s.state = SyncState::off; }));
        };
        ASSERT_EQ(fresh.current().state, SyncState::off);
        std::vector<SyncState> during;
        host.scripted.before = [&](std::string_view step) {
            if (step == "push" || step == "share_step") during.push_back(fresh.current().state);
        };
        core->turn(wake_of(Kind::Timer));
        const SyncState shown = turned_off ? SyncState::off : SyncState::syncing;
        EXPECT_EQ(during, (std::vector<SyncState>{shown, shown}));
        EXPECT_EQ(fresh.current().state, shown);
        host.on_token = {};
        host.scripted.before = {};
        core.reset();
    }
}

// A link that lands while a turn runs stores another identity (the account's
// keys, a new id): what the turn found was the old one's, removed or to be
// linked, and must not cover what the link showed.
TEST_F(EngineFixture, ATurnALinkLandsInSetsItsOutcomeAsideAndTheNextSetsUpAgain) {
    struct Case {
        const char* name;
        std::optional<std::string> token_error;
        CycleResult<SetupOutcome> found;  // the set-up's answer
    };
    const Case cases[] = {
        {"removed while the cycle ran", std::nullopt, std::unexpected(SyncError::of(SyncError::Kind::ThisDeviceRemoved))},
        {"to be linked while the cycle ran", std::nullopt, std::unexpected(SyncError::of(SyncError::Kind::NeedsLink))},
        {"removed as the token was renewed", "removed", SetupOutcome{}},
        // What it changed stays changed, and the page hears of it.
        {"synced a change while the link landed", std::nullopt, SetupOutcome{.touched = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host = FakeHost{};
        renew();
        core->turn(wake_of(Kind::Timer));
        host.identity_changes = 0;
        host.token_error = c.token_error;
        const auto land = [this] {
            center.links_made.fetch_add(1);
            static_cast<void>(center.change_status([](SyncStatus& s) {
                s.state = SyncState::syncing;
                s.error.reset();
            }));
        };
        if (c.token_error) host.on_token = land;
        else host.scripted.setups.push_back(c.found);
        host.scripted.before = [&](std::string_view step) {
            if (step == "set_up" && !c.token_error) land();
        };
        const std::uint64_t served_before = center.sync_now_requests.load();
        center.sync_now_requests.fetch_add(1);
        const auto failures = EngineCoreProbe::failures(*core);
        const std::size_t heard = published.size();
        const int updates = host.tasks_updates;
        core->turn(wake_of(Kind::SyncSettingChanged));
        EXPECT_EQ(host.tasks_updates, updates + (c.found && c.found->touched ? 1 : 0));
        EXPECT_EQ(center.current().state, SyncState::syncing);
        EXPECT_EQ(center.current().error, std::nullopt);
        EXPECT_EQ(EngineCoreProbe::failures(*core), failures);
        EXPECT_FALSE(EngineCoreProbe::setup_done(*core));
        EXPECT_EQ(EngineCoreProbe::hold_off(*core), clock.steady_now());
        // A sync-now waits for the turn that runs as what the link made.
        EXPECT_TRUE(served_exactly(center, served_before));
        // The old identity's caches go on the engine's own thread, as the next turn begins.
        EXPECT_EQ(host.identity_changes, 0);

        host.on_token = {};
        host.token_error.reset();
        host.scripted.before = {};
        const int calls_before = static_cast<int>(std::ranges::count(host.scripted.calls, "set_up"));
        core->turn(wake_of(Kind::Timer));
        EXPECT_EQ(std::ranges::count(host.scripted.calls, "set_up"), calls_before + 1);
        EXPECT_EQ(host.identity_changes, 1);
        for (std::size_t i = heard; i < published.size(); ++i)
            EXPECT_EQ(std::pair(published[i].state, published[i].error), std::pair(SyncState::syncing, std::optional<std::string>()));
        EXPECT_TRUE(served_exactly(center, served_before + 1));
    }
}

TEST_F(EngineFixture, FocusSlowsThePeriodicCycleFromTheNextOutcomeAndGainingItRunsOne) {
    core->turn(wake_of(Kind::Timer));
    core->turn({Kind::WindowFocus, false});
    EXPECT_DOUBLE_EQ(wait_seconds(), 30);
    clock.advance(30s);
    core->turn(wake_of(Kind::Timer));
    EXPECT_DOUBLE_EQ(wait_seconds(), 300);
    core->turn({Kind::WindowFocus, true});
    EXPECT_EQ(cycles(), 3);
    EXPECT_DOUBLE_EQ(wait_seconds(), 30);
}

TEST_F(EngineFixture, ABusyStoreIsTriedAgainWithinTheTurnAndOtherStoreFailuresAreNot) {
    const SyncError busy = db::DbError::sqlite(5, 5, "database is locked");
    const SyncError full = db::DbError::disk_full();
    struct Case {
        std::string name;
        std::vector<SyncError> pushes;
        std::vector<std::chrono::milliseconds> pauses;
        std::optional<std::string> code;
        std::string last_error;
    };
    const std::vector<Case> cases = {
        {"busy once", {busy}, {300ms}, std::nullopt, ""},
        {"busy through every try", {busy, busy, busy}, {300ms, 900ms}, "SYNC_LOCAL", "SYNC_LOCAL: the store is busy: "},
        {"full", {full}, {}, "SYNC_LOCAL", "SYNC_LOCAL: the disk is full: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.scripted = ScriptedCycleSteps{};
        for (const auto& e : c.pushes) host.scripted.pushes.push_back(std::unexpected(e));
        renew();
        core->turn(wake_of(Kind::SyncNow));
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_EQ(cycles(), static_cast<int>(c.pauses.size()) + 1);
        EXPECT_EQ(center.current().error, c.code);
        EXPECT_EQ(EngineCoreProbe::failures(*core), c.code ? 1u : 0u);
        EXPECT_TRUE(host.meta["sync_last_error"].starts_with(c.last_error)) << host.meta["sync_last_error"];
    }
}

// Steps whose push writes to a real store first.
struct WritingSteps : ScriptedCycleSteps {
    explicit WritingSteps(db::Database store) : db(std::move(store)) {}
    db::Database db;
    int tries = 0;
    std::atomic<int> busy{0};
    CycleResult<PushReport> push(const CycleContext& c, std::string_view device_id) override {
        ++tries;
        auto written = db.set_meta("engine_test_push", "written");
        if (!written && written.error().is_busy()) ++busy;
        TRY(std::move(written));
        return ScriptedCycleSteps::push(c, device_id);
    }
};

// SQLite's own wait (five seconds a statement) runs out while another
// connection holds the write lock, which it lets go then; the engine's next
// try, after its pause, finds the store free.
TEST_F(EngineFixture, ATurnAgainstAStoreAnotherConnectionHoldsCompletesOnceItIsLetGo) {
    ::orvane::testing::TempFolder dir{"orvane-sync-busy"};
    auto open = [&] {
        std::array<std::uint8_t, 32> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        db::NullProgressSink progress;
        auto opened = db::open_database(dir.path() / "orvane.db", db::DataKey(bytes), progress);
        if (!opened) throw std::runtime_error(db::to_string(opened.error()));
        return std::move(*opened);
    };
    WritingSteps steps(open());
    db::Database other = open();
    host.own_steps = &steps;
    // Real pauses: the lock is let go on the wall clock.
    core = std::make_unique<EngineCore>(
        EngineCore::Parts{&center, &host, &clock, [this] { return random_value; }, base::Logger::null()});

    testing::WriteLockHolder holder(other, [&] { return steps.busy.load() != 0; });
    core->turn(wake_of(Kind::SyncNow));
    holder.let_go();

    EXPECT_EQ(steps.busy.load(), 1);
    EXPECT_EQ(steps.tries, 2);
    EXPECT_EQ(center.current().state, SyncState::syncing);
    EXPECT_EQ(center.current().error, std::nullopt);
    EXPECT_EQ(EngineCoreProbe::failures(*core), 0u);
    auto written = steps.db.get_meta("engine_test_push");
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, std::optional<std::string>("written"));
}

TEST_F(EngineFixture, ALockedAppCountsAsAFailureAndPublishesNothing) {
    host.usable = false;
    core->turn(wake_of(Kind::Timer));
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(EngineCoreProbe::failures(*core), 1u);
    EXPECT_EQ(host.token_requests, 0);
}

TEST_F(EngineFixture, SkippedOperationsAddUpAndTouchedTasksReachThePage) {
    host.scripted.pulls.push_back(PullReport{5, 0, 2, 1, 2, true});
    core->turn(wake_of(Kind::Timer));
    host.scripted.pulls.push_back(PullReport{1, 0, 1, 0, 0, false, 3});  // three the database refused
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(center.current().skipped, 7u);
    EXPECT_EQ(host.tasks_updates, 1);
}

TEST_F(EngineFixture, AnEraseEndsTheLoopAndNothingIsPushedAfterIt) {
    core->turn(wake_of(Kind::Timer));
    center.erase.store(true);
    EXPECT_FALSE(core->turn(wake_of(Kind::SyncNow)));
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "push"), 1);
    EXPECT_FALSE(center.turn_running.load());
}

TEST_F(EngineFixture, AnEraseDuringACycleStopsItWithoutAStatus) {
    core->turn(wake_of(Kind::Timer));
    const auto heard = published.size();
    host.scripted.before = [this](std::string_view step) {
        if (step == "never_pulled") center.erase.store(true);
    };
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(published.size(), heard);
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "push"), 1);
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "pull"), 1);
}

// The program closing raises only the halt: the running cycle ends at its next check too.
TEST_F(EngineFixture, TheProgramsEndStopsARunningCycleAtItsNextCheck) {
    core->turn(wake_of(Kind::Timer));
    host.scripted.before = [this](std::string_view step) {
        if (step == "never_pulled") center.halt.store(true);
    };
    core->turn(wake_of(Kind::SyncNow));
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "push"), 1);
    EXPECT_EQ(std::ranges::count(host.scripted.calls, "pull"), 1);
}

}  // namespace
}  // namespace orvane::sync

namespace orvane::sync {
namespace {

// The task itself on a runtime: its first turn at once, a sync-now served,
// and its end when the channel closes.
TEST(EngineTask, RunsTurnsOnTheRuntimeAndEndsWhenItsChannelCloses) {
    ipc::Runtime runtime;
    base::SystemClock clock;
    SyncCenter center;
    ASSERT_TRUE(center.install());
    FakeHost host;
    EngineParts parts;
    parts.runtime = &runtime;
    parts.center = &center;
    parts.host = &host;
    parts.clock = &clock;
    parts.log = base::Logger::null();
    run_sync_engine(parts);
    EXPECT_TRUE(center.wait_sync_status_change(std::chrono::hours(1)));
    EXPECT_EQ(center.current().state, SyncState::syncing);
    EXPECT_TRUE(center.wait_sync_status_change(std::chrono::hours(1)));
    center.handle()->wakes.close();
    // The task closes the served watch on its way out: waiters stop at once.
    EXPECT_FALSE(center.handle()->served.wait_at_least(1000, std::chrono::hours(1)));
    EXPECT_GE(std::ranges::count(host.scripted.calls, "push"), 2);
    runtime.shutdown();
}

}  // namespace
}  // namespace orvane::sync
