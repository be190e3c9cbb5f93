/*
 * Drives progress reports through a real session with every outlet replaced by a recorder. A
 * report may send an event and may queue a job for a thread; the job sleeps, then shows the step
 * on the taskbar. Queued jobs run only when a test calls them, and their sleep advances the manual
 * clock, so no test really waits.
 */
#include <gtest/gtest.h>

#include "orvane/base/clock.hpp"
#include "orvane/commands/vault_progress.hpp"

namespace orvane::commands {
namespace {

using namespace std::chrono_literals;

struct VaultProgressReports : ::testing::Test {
    base::ManualClock clock;
    // options() runs during construction and takes the clock's address, so clock has to be
    // declared above session.
    boot::VaultSession session{std::nullopt, options()};
    std::vector<std::string> events;
    std::vector<std::uint32_t> shown;  // steps shown on the taskbar
    std::vector<std::function<void()>> threads;
    VaultProgressOutlets out{[this](std::string_view e, std::string) { events.emplace_back(e); },
                             [this](const boot::VaultProgress& p) { shown.push_back(p.step); },
                             [this](std::function<void()> job) {
                                 // Returning true reports the thread as started, though the job is
                                 // only stored.
                                 threads.push_back(std::move(job));
                                 return true;
                             },
                             [this](std::chrono::milliseconds d) { clock.advance(d); }};

    boot::SessionOptions options() {
        boot::SessionOptions o;
        o.clock = &clock;
        return o;
    }
    boot::VaultProgress step(std::uint32_t n) { return {boot::ProgressPhase::upgrading, n, 5, std::nullopt, std::nullopt}; }
};

TEST_F(VaultProgressReports, IdenticalReportsSendOneEvent) {
    report_vault_progress(session, step(1), out);
    report_vault_progress(session, step(1), out);
    EXPECT_EQ(events, std::vector<std::string>{"vault-progress"});
    EXPECT_EQ(threads.size(), 1u);
}

TEST_F(VaultProgressReports, TaskbarWaits600msThenFollowsEveryChange) {
    report_vault_progress(session, step(1), out);
    clock.advance(100ms);
    report_vault_progress(session, step(2), out);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(threads.size(), 1u);
    // Runs at 100 ms and sleeps until 700 ms. It shows step 2, not the step 1 that queued it,
    // because it reads the session after the sleep.
    threads[0]();  // sleeps 600 ms, then shows what is current
    EXPECT_EQ(shown, std::vector<std::uint32_t>{2});
    report_vault_progress(session, step(3), out);
    EXPECT_EQ(shown, (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(threads.size(), 1u);
}

TEST_F(VaultProgressReports, AStepThatEndsWithinTheDelayNeverTouchesTheTaskbar) {
    report_vault_progress(session, step(1), out);
    // Taking the progress ends the series, so the job wakes to find nothing to show.
    session.take_progress();
    threads[0]();
    EXPECT_TRUE(shown.empty());
    // The next series gets its own delayed look.
    report_vault_progress(session, step(1), out);
    // The finished job stays in the vector, so 2 means exactly one new job was queued.
    EXPECT_EQ(threads.size(), 2u);
}

}  // namespace
}  // namespace orvane::commands
