// The sync engine as the program's start brings it up: nothing runs before
// the after-unlock services, then the engine's turns answer sync_now and
// reach the page as sync-state; the erase stops it for good.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orvane/shell/reminders/toast_schedule.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/sync/engine/sync_service.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/sync_service_probe.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using json = nlohmann::json;
using testing::ProgramRun;

std::size_t heard(testing::RecordingPort& port, std::string_view state) {
    const std::string wanted = std::string("emit sync-state {\"state\":\"") + std::string(state) + "\"";
    return static_cast<std::size_t>(std::ranges::count_if(
        port.calls(), [&](const std::string& c) { return c.starts_with(wanted); }));
}

TEST(SyncStart, TheEngineRunsOnceUnlockedAndStopsForTheErase) {
    testing::TempFolder folder;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};
    ProgramRun run(folder.path(), clock);
    // Before the start-up's services: the default status, at once.
    EXPECT_EQ(run.ok("sync_now")["state"], "off");
    EXPECT_EQ(heard(run.port, "signed_out"), 0u);

    SteadyWaitClock wait;
    AfterUnlockServices services({.port = &run.port, .clock = &clock, .wait_clock = &wait,
                                  .schedule = [](const std::filesystem::path&) -> std::unique_ptr<ToastSchedule> {
                                      return std::make_unique<MemoryToastSchedule>();
                                  }});
    run.state->data_folder.set(folder.path());
    services.start(*run.state);
    ASSERT_NE(sync::SyncServiceProbe::center(run.state->sync_service()).handle(), nullptr);
    // The turn sync_now asks for finds no account.
    EXPECT_EQ(run.ok("sync_now")["state"], "signed_out");
    EXPECT_EQ(heard(run.port, "signed_out"), 1u);
    // A second start does nothing.
    EXPECT_FALSE(run.state->start_sync());

    EXPECT_TRUE(run.state->sync_service().stop_for_erase());
    auto& center = sync::SyncServiceProbe::center(run.state->sync_service());
    EXPECT_FALSE(center.handle()->accepting.load());
    // The engine is gone: sync_now answers at once with what is held.
    EXPECT_EQ(run.ok("sync_now")["state"], "signed_out");
    services.shutdown();
}

}  // namespace
}  // namespace orvane::shell
