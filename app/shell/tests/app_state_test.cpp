#include <gtest/gtest.h>

#include "orvane/base/clock.hpp"
#include "orvane/shell/commands/app_state.hpp"

namespace orvane::shell {
namespace {

// The lock's own part (an engaged lock answers ORVANE_UI_LOCKED first) is
// shown with a real lock in app_lock_test.
TEST(AppState, LockRefusalFollowsTheVaultUntilItIsUnlocked) {
    base::ManualClock clock;
    EXPECT_EQ(lock_refusal_code(nullptr), "ORVANE_LOCKED");
    AppState state(std::nullopt, clock, {});
    EXPECT_EQ(lock_refusal_code(&state), "ORVANE_LOCKED");  // still opening
    EXPECT_EQ(state.app_lock(), nullptr);
    state.set_vault_status(vault::Unlocked{});
    EXPECT_EQ(lock_refusal_code(&state), std::nullopt);
    state.set_vault_status(vault::Failed{"find its data folder", "io"});
    EXPECT_EQ(lock_refusal_code(&state), "ORVANE_LOCKED");
}

}  // namespace
}  // namespace orvane::shell
