#include "orvane/sync/engine/live_link.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace orvane::sync {
namespace {

// Each realtime reason has its own engine wake-up: a link broadcast must not
// pass for a change, nor a link step for a new request.
TEST(LiveLinkWakes, EachRealtimeReasonWakesTheEngineForItsOwnKind) {
    const std::pair<live::SyncWake, SyncWake::Kind> cases[] = {
        {live::SyncWake::UserChanged, SyncWake::Kind::AccountChanged},
        {live::SyncWake::StreamChanged, SyncWake::Kind::StreamChanged},
        {live::SyncWake::LinkRequest, SyncWake::Kind::LinkRequestChanged},
        {live::SyncWake::LinkStep, SyncWake::Kind::LinkStep},
        {live::SyncWake::ShareBegan, SyncWake::Kind::AccountChanged},
    };
    for (const auto& [reason, kind] : cases) EXPECT_EQ(engine_wake_of(reason), kind);
}

}  // namespace
}  // namespace orvane::sync
