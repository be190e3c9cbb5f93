// The shared records of linking and sharing.
#include "orvane/sync/identity/sync_session.hpp"

#include <gtest/gtest.h>

#include "identity_fixture.hpp"
#include "orvane/sync/identity/sync_identity.hpp"

namespace orvane::sync {
namespace {

// Covers three separate pieces: guards that keep a group listed while they live, the device id
// with and without a database, and the texts of events and activities. The guards are shared, so
// an entry goes when the last copy of its guard is reset.
TEST(SyncSession, GroupsBeingSharedFollowTheirGuards) {
    GroupsBeingShared groups;
    auto a = groups.hold("g1");
    auto b = groups.hold("g2");
    auto c = groups.hold("g1");
    auto a2 = a;  // a second holder of one guard
    a.reset();
    // Still three, because `a2` keeps the first entry alive. Two holds on one group are two
    // entries, not one.
    EXPECT_EQ(groups.list().size(), 3u);
    a2.reset();
    auto left = groups.list();
    EXPECT_EQ(std::ranges::count(left, "g1"), 1);
    EXPECT_EQ(std::ranges::count(left, "g2"), 1);
    b.reset();
    c.reset();
    EXPECT_TRUE(groups.list().empty());
}

TEST(SyncSession, TheRejoinSuffixCountsOnceTheDatabaseIsOpen) {
    testing::IdentityFixture f;
    // Gives the identity a fixed machine id file, so the test doesn't depend on the computer it
    // runs on.
    orvane::testing::write_text(f.dir.path() / "machine-id", "0123456789abcdef0123456789abcdef\n");
    DeviceIdentity identity(f.dir.path() / "account", false, f.dir.path() / "machine-id");
    const std::string plain = identity.device_id().value();
    ASSERT_TRUE(f.db.set_meta(kSyncDeviceIdMeta, plain + ".3"));
    EXPECT_EQ(sync_device_id(identity, &f.db).value(), plain + ".3");
    EXPECT_EQ(sync_device_id(identity, nullptr).value(), plain);
}

TEST(SyncSession, EventsAndActivityWords) {
    // The quote inside the id must come out escaped.
    EXPECT_EQ(link_request_end_event("r\"1", "approved"), R"({"ended":"approved","request_id":"r\"1"})");
    EXPECT_EQ(read_activity_kind("adding").value(), ActivityKind::adding);
    EXPECT_EQ(read_activity_kind("editing").value(), ActivityKind::editing);
    EXPECT_FALSE(read_activity_kind("Adding"));
}

}  // namespace
}  // namespace orvane::sync
