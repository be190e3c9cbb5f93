#include <gtest/gtest.h>

#include "orvane/base/log_sinks.hpp"
#include "orvane/shell/app_state.hpp"

namespace orvane::shell {
namespace {

struct FakeDatabase final : OpenedDatabase {
    std::variant<LockSettings, ReadFailure> settings;
    explicit FakeDatabase(std::variant<LockSettings, ReadFailure> s) : settings(std::move(s)) {}
    std::variant<LockSettings, ReadFailure> read_lock_settings() override { return settings; }
};

TEST(AppState, InstallingTheDatabaseSetsTheLockFromTheSettingsOnce) {
    base::ManualClock clock;
    AppState state(std::nullopt, clock, {});
    auto first = std::make_shared<FakeDatabase>(OpenedDatabase::LockSettings{"hello", 0});
    EXPECT_EQ(state.install_database(first), nullptr);
    EXPECT_TRUE(state.app_lock_on);
    EXPECT_TRUE(state.app_lock_engaged);
    EXPECT_EQ(state.app_lock_idle_minutes, 0u);

    auto second = std::make_shared<FakeDatabase>(OpenedDatabase::LockSettings{"none", 9});
    EXPECT_EQ(state.install_database(second), second);  // handed back, nothing changes
    EXPECT_TRUE(state.app_lock_on);
    EXPECT_EQ(state.app_lock_idle_minutes, 0u);
    EXPECT_EQ(state.database.get().value(), first);
}

TEST(AppState, UnreadableSettingsStartTheAppLocked) {
    base::ManualClock clock;
    auto sink = std::make_shared<base::CaptureLogSink>();
    auto router = std::make_shared<base::LogRouter>();
    router->add_sink(sink);
    AppState state(std::nullopt, clock, base::Logger(router, "t"));
    state.install_database(std::make_shared<FakeDatabase>(OpenedDatabase::ReadFailure{"corrupt"}));
    EXPECT_TRUE(state.app_lock_on);
    EXPECT_TRUE(state.app_lock_engaged);
    EXPECT_TRUE(sink->contains("settings unreadable at unlock; the app lock starts on", base::LogLevel::warn));
}

TEST(AppState, LockRefusalPutsTheEngagedLockBeforeTheVault) {
    base::ManualClock clock;
    EXPECT_EQ(lock_refusal_code(nullptr), "ORVANE_LOCKED");
    AppState state(std::nullopt, clock, {});
    EXPECT_EQ(lock_refusal_code(&state), "ORVANE_LOCKED");  // still opening
    state.app_lock_engaged = true;
    EXPECT_EQ(lock_refusal_code(&state), "ORVANE_UI_LOCKED");
    state.app_lock_engaged = false;
    state.set_vault_status(vault::Unlocked{});
    EXPECT_EQ(lock_refusal_code(&state), std::nullopt);
    state.set_vault_status(vault::Failed{"find its data folder", "io"});
    EXPECT_EQ(lock_refusal_code(&state), "ORVANE_LOCKED");
}

TEST(AppState, ClearingRevealedTasksForgetsThemAndCountsAGeneration) {
    base::ManualClock clock;
    AppState state(std::nullopt, clock, {});
    state.reveal_task({1, 2});
    state.forget_revealed_task({9, 9});
    EXPECT_TRUE(state.is_task_revealed({1, 2}));
    state.clear_revealed_tasks();
    EXPECT_FALSE(state.is_task_revealed({1, 2}));
    EXPECT_EQ(state.revealed_generation(), 1u);
}

}  // namespace
}  // namespace orvane::shell
