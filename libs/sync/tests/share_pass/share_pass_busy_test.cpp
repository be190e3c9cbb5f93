// A command's share cycle against a store another connection keeps busy past
// SQLite's own wait: it runs again once the other lets go, instead of failing
// the command.
#include "orvane/sync/share_pass/share_pass.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "account_holder_fixture.hpp"
#include "cycle_fixture.hpp"
#include "identity_fixture.hpp"
#include "write_lock_holder.hpp"

namespace orvane::sync {
namespace {

using namespace std::chrono_literals;

TEST(SharePassThroughBusy, ACycleAgainstAStoreAnotherConnectionHoldsRunsOnceItIsLetGo) {
    testing::CycleFixture f;
    testing::IdentityFixture local;
    testing::AccountHolderFixture held;
    f.server.script("/rest/v1/rpc/orvane_my_streams", {{200, {}, 0ms, "[]"}});
    const ShareSession s{.db = local.db, .keys = &local.keys, .transport = &f.transport, .token = &f.token,
                         .user_id = "user-1", .device_id = "dev-1"};

    db::Database other = local.open_db();
    testing::WriteLockHolder holder(other);

    std::vector<std::chrono::milliseconds> pauses;
    auto ran = run_share_pass_through_busy(s, held.holder, f.logs.logger(), [&](std::chrono::milliseconds p) {
        pauses.push_back(p);
        holder.let_go();
        return true;
    });

    ASSERT_TRUE(ran) << ran.error().store_text();
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>{300ms});
    EXPECT_TRUE(f.logs.sink->find("the store was busy: the share cycle runs again"));
}

}  // namespace
}  // namespace orvane::sync
