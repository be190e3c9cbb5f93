#include <gtest/gtest.h>

#include "commands_fixture.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/commands/guarded.hpp"

namespace orvane::commands {
namespace {

TEST(ConnectionId, OneTo64LowercaseLettersDigitsDashOrUnderscore) {
    const std::string refusal = "A connection id is 1 to 64 lowercase letters, digits, - or _.";
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {std::string(64, 'a'), true},
        {std::string(65, 'a'), false},
        {"claude-desktop_2", true},
        {"Claude", false},
        {"a b", false},
        {"caf\xc3\xa9", false},
        {"a.b", false},
    };
    for (const auto& [id, ok] : cases) {
        auto r = check_connection_id(id);
        EXPECT_EQ(!r.has_value(), ok) << id;
        if (r) {
            EXPECT_EQ(*r, refusal);
        }
    }
}

using GuardedClosures = testing::CommandsFixture;

TEST_F(GuardedClosures, LockedAnswersWithoutTheBodyAndStillReleasesTheSecret) {
    int bodies = 0, persisted = 0;
    auto body = [&](const Context&, base::SecretString s) -> ipc::Outcome<std::string> {
        ++bodies;
        return std::string(s.view());
    };
    auto persist = [&](const Context&) { ++persisted; };

    auto locked = run_lock_guarded(*ctx, base::SecretString::copy_of("1234"), body, persist);
    EXPECT_EQ(locked.error(), "ORVANE_LOCKED");
    EXPECT_EQ(bodies, 0);
    EXPECT_EQ(persisted, 0);

    open_database();
    auto ran = run_lock_guarded(*ctx, base::SecretString::copy_of("1234"), body, persist);
    EXPECT_EQ(ran.value(), "1234");
    EXPECT_EQ(persisted, 1);

    // An error of the body still saves the lock policy.
    auto failing = [&](const Context&, int) -> ipc::Outcome<std::string> { return std::unexpected("TASK_LOCKED"); };
    EXPECT_EQ(run_lock_guarded(*ctx, 0, failing, persist).error(), "TASK_LOCKED");
    EXPECT_EQ(persisted, 2);

    ctx->begin_erase();
    EXPECT_EQ(run_lock_guarded(*ctx, base::SecretString::copy_of("1234"), body, persist).error(), "ORVANE_LOCKED");
    EXPECT_EQ(bodies, 1);
}

}  // namespace
}  // namespace orvane::commands
