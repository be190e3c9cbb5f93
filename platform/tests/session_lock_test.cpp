/*
 * Checks how a slot filters session messages: a handler installed once sees just the lock notices,
 * while the default procedure gets each message and supplies the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orvane/platform/session_lock.hpp"

using namespace orvane::platform;

TEST(SessionLock, ForwardsOnlyLocksAfterInstall) {
    SessionLockSlot slot;
    std::vector<std::uint64_t> seen;
    int defaults = 0;
    auto def = [&](std::uint32_t, std::uint64_t, std::int64_t) { return std::int64_t{++defaults}; };
    slot.dispatch(kSessionChangeMessage, kSessionLockCode, 0, def);  // before install: dropped, not replayed
    EXPECT_TRUE(slot.install([&](std::uint32_t, std::uint64_t w, std::int64_t) { seen.push_back(w); }));
    // A second install is refused and the first handler stays, so 99 never shows up in seen.
    EXPECT_FALSE(slot.install([&](std::uint32_t, std::uint64_t, std::int64_t) { seen.push_back(99); }));
    slot.dispatch(kSessionChangeMessage, kSessionUnlockCode, 0, def);
    slot.dispatch(0x0010, kSessionLockCode, 0, def);
    // Fourth dispatch, so def counts to 4 and that is what comes back.
    EXPECT_EQ(slot.dispatch(kSessionChangeMessage, kSessionLockCode, 5, def), 4);
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{kSessionLockCode}));
    EXPECT_EQ(defaults, 4);  // every message reaches the default procedure
}
