/*
 * Follows a wake through an empty cell, then a hub whose engine is idle, listening and finally
 * gone. The flag copied out before the move stays shared with the hub; a failed send lowers it, so
 * later wakes send nothing.
 */
#include <gtest/gtest.h>

#include "orvane/commands/sync_hub.hpp"

namespace orvane::commands {
namespace {

TEST(WakeSyncEngine, SendsOnlyWhileTheEngineListensAndStopsOnceClosed) {
    OnceCell<SyncHub> cell;
    wake_sync_engine(cell);  // no hub yet: nothing to do

    int sent = 0;
    bool open = true;
    SyncHub hub{[&] {
        if (!open) return false;
        ++sent;
        return true;
    }};
    auto listening = hub.listening;
    ASSERT_TRUE(cell.set(std::move(hub)));
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 0);

    listening->store(true);
    wake_sync_engine(cell);
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 2);

    open = false;
    wake_sync_engine(cell);
    EXPECT_FALSE(listening->load());
    open = true;
    wake_sync_engine(cell);
    EXPECT_EQ(sent, 2);
}

}  // namespace
}  // namespace orvane::commands
