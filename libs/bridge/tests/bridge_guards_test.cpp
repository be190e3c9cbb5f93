/*
 * Checks the two limits of the bridge with times passed in by hand, so nothing sleeps: the pause
 * after bad tokens, kept for each transport, and the sliding window of requests, kept for each
 * client.
 */
#include <gtest/gtest.h>

#include "orvane/bridge/bridge_guards.hpp"
#include "orvane/testing/captured_logs.hpp"

namespace orvane::bridge {
namespace {

using namespace std::chrono_literals;

TEST(BadTokens, TheTenthInARowPausesThatTransportForAMinute) {
    testing::CapturedLogs logs;
    BadTokenState state(base::Logger(logs.router, "orvane_bridge"));
    const SteadyTime t0{};
    // Nine are one short of the pause; the good token after them sets the count back, so nine more
    // still don't reach it.
    for (int i = 0; i < 9; ++i) state.note_bad_token(BridgeTransport::http, t0);
    EXPECT_FALSE(state.paused_for(BridgeTransport::http, t0));
    state.note_good_token(BridgeTransport::http);
    for (int i = 0; i < 9; ++i) state.note_bad_token(BridgeTransport::http, t0);
    EXPECT_FALSE(state.paused_for(BridgeTransport::http, t0));  // the good one started the count again
    state.note_bad_token(BridgeTransport::http, t0);
    EXPECT_EQ(state.paused_for(BridgeTransport::http, t0 + 1s), 59s);
    EXPECT_FALSE(state.paused_for(BridgeTransport::pipe, t0 + 1s));  // transports apart
    EXPECT_FALSE(state.paused_for(BridgeTransport::http, t0 + 60s));
    // The pause started the count again.
    for (int i = 0; i < 9; ++i) state.note_bad_token(BridgeTransport::http, t0 + 60s);
    EXPECT_FALSE(state.paused_for(BridgeTransport::http, t0 + 60s));
    bool warned = false;
    for (const auto& r : logs.sink->lines())
        warned |= r.message == "agent bridge: too many bad tokens in a row; this transport pauses for a minute" &&
                  r.field("transport") == "Http";
    EXPECT_TRUE(warned);
}

TEST(BadTokens, RetryAfterRoundsUp) {
    // Parts of a millisecond are dropped first, then the rest rounds up to whole seconds: 2000.9
    // ms gives 2, 2001 ms gives 3. Nothing left, or less, still gives 1.
    const std::pair<std::chrono::nanoseconds, std::uint64_t> cases[] = {
        {59'200ms, 60}, {400ms, 1}, {0s, 1}, {2s, 2}, {2001ms, 3}, {2'000'900us, 2}, {-5s, 1},
    };
    for (const auto& [left, secs] : cases) {
        SCOPED_TRACE(left.count());
        EXPECT_EQ(retry_after_seconds(left), secs);
    }
}

TEST(RequestWindow, The121stWaitsForTheOldest) {
    RequestWindows w;
    const SteadyTime t0{};
    EXPECT_FALSE(w.take_request_slot("a", t0));
    for (int i = 1; i < 120; ++i) EXPECT_FALSE(w.take_request_slot("a", t0 + 10s));
    EXPECT_EQ(w.requests_left("a", t0 + 10s), 0u);
    // The oldest request leaves the window at 60 s, 45 s from now. This refused try takes no slot.
    EXPECT_EQ(w.take_request_slot("a", t0 + 15s), 45s);
    EXPECT_FALSE(w.take_request_slot("b", t0 + 15s));  // clients apart
    EXPECT_FALSE(w.take_request_slot("a", t0 + 60s));  // the oldest is a minute old
    // The 119 requests made at 10 s have just left; the one made at 60 s remains.
    EXPECT_EQ(w.requests_left("a", t0 + 70s), 119u);
    w.forget_client("a");
    EXPECT_EQ(w.requests_left("a", t0 + 70s), 120u);
}

}  // namespace
}  // namespace orvane::bridge
