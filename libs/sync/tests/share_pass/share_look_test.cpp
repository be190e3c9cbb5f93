// When a computer with no share asks the server whether its account is in
// one: every 900 s, and at once after the server said a share began, also
// when that news came while a look was under way.
#include <gtest/gtest.h>

#include "orvane/sync/share_pass/account_identity.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(ShareLook, EveryQuarterOfAnHourAndAtOnceWhenAShareBegan) {
    const Clock::time_point t0{1000h};
    struct Case {
        const char* what;
        bool look_again_before, look_again_during;
        Clock::duration later;
        bool due;
    } cases[] = {
        {"899 s after a look", false, false, 899s, false},
        {"900 s after a look", false, false, 900s, true},
        {"a clock that went back", false, false, -1s, false},
        {"a share began since the look", true, false, 1s, true},
        {"a share began while the look ran", false, true, 1s, true},
    };
    for (const auto& c : cases) {
        share_store::ShareCache cache;
        AccountIdentityHolder holder(cache);
        EXPECT_TRUE(holder.time_to_look(t0)) << c.what;
        const auto asked = holder.looks_asked();
        if (c.look_again_during) holder.look_again();
        holder.looked(t0, asked);
        if (c.look_again_before) holder.look_again();
        EXPECT_EQ(holder.time_to_look(t0 + c.later), c.due) << c.what;
        // A look that answers every ask waits its time again.
        holder.looked(t0, holder.looks_asked());
        EXPECT_FALSE(holder.time_to_look(t0 + 1s)) << c.what;
    }
}

}  // namespace
}  // namespace orvane::sync
