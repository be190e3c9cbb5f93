// Which id this computer syncs under, the account the database synced
// with, and a stored identity that is another computer's.
#include "orvane/sync/identity/sync_identity.hpp"

#include <gtest/gtest.h>

#include "identity_fixture.hpp"

namespace orvane::sync {
namespace {

using testing::IdentityFixture;

// Checks how a device id with a numeric rejoin suffix is taken apart, chosen and extended, and
// what is cleared when the stored account or id doesn't match. The tests write metadata into the
// fixture's database, call a function, and then check both its result and what it left behind. The
// account and foreign-identity checks take a context that joins the database, the key cache, a
// reset action and the log. Steps build on the metadata left by earlier ones, so their order
// within a test matters.
TEST(SyncIdentity, RejoinSuffixesAndTheIdSyncedUnder) {
    struct Case {
        std::string id, stripped;
    };
    // Only a number after the last dot that fits 32 unsigned bits is a suffix: 4294967295 is
    // stripped, 4294967296 is one too many and stays. A plus sign is accepted, a minus is not.
    // `.3` stays whole, since nothing would be left of the id.
    const std::vector<Case> cases{
        {"A.2", "A"},          {"A.+7", "A"},         {"A.4294967295", "A"}, {"A.4294967296", "A.4294967296"},
        {"A.-3", "A.-3"},      {"A.x", "A.x"},        {"A.", "A."},          {".3", ".3"},
        {"a.b.12", "a.b"},     {"plain", "plain"},    {"A.+", "A.+"},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_device_id_suffix(c.id), c.stripped) << c.id;

    IdentityFixture f;
    EXPECT_EQ(effective_sync_device_id(f.db, "A"), "A");
    ASSERT_TRUE(f.db.set_meta(kSyncDeviceIdMeta, "A.3"));
    // The stored id wins only if stripping its suffix gives this computer's id: `A.3` gives `A`.
    // For `B` the same stored value is ignored.
    EXPECT_EQ(effective_sync_device_id(f.db, "A"), "A.3");
    EXPECT_EQ(effective_sync_device_id(f.db, "B"), "B");
    ASSERT_TRUE(f.db.set_meta(kSyncDeviceIdMeta, "A.-3"));
    // `A.-3` has no valid suffix, so it strips to itself, doesn't match `A`, and the plain id is
    // used.
    EXPECT_EQ(effective_sync_device_id(f.db, "A"), "A");

    std::vector<DeviceRow> rows(3);
    rows[0].device_id = "A";
    rows[1].device_id = "A.2";
    rows[2].device_id = "A.3";
    // The plain id counts as the first, so the first rejoin gets 2. A suffix on the id passed in
    // is stripped before the new one is added, so `A.2` leads to `A.3` and not `A.2.2`.
    EXPECT_EQ(make_rejoin_id("A", rows), "A.4");
    EXPECT_EQ(make_rejoin_id("A.2", {rows[0], rows[1]}), "A.3");
    EXPECT_EQ(make_rejoin_id("A", {rows[0]}), "A.2");

    // Only the exact text `1` counts as a request.
    for (const auto& [value, asked] : std::vector<std::pair<std::string, bool>>{{"1", true}, {"true", false}, {"11", false}}) {
        ASSERT_TRUE(f.db.set_meta(kRejoinRequestedMeta, value));
        EXPECT_EQ(rejoin_requested(f.db).value(), asked) << value;
    }
}

TEST(SyncIdentity, AnotherAccountStartsTheSyncStateOverOnce) {
    IdentityFixture f;
    int resets = 0;
    SyncIdentityContext ctx{f.db, f.keys, [&] { ++resets; }, f.log};
    // With no account recorded yet, the first one is written down and isn't reported as a change.
    EXPECT_EQ(check_sync_account(ctx, "user-1").value(), false);
    EXPECT_EQ(f.db.get_meta(kSyncUserIdMeta).value(), std::optional<std::string>("user-1"));
    // Sets up the three things a change of account must clear: a list key, a cursor and the
    // enabled flag.
    ASSERT_TRUE(f.keys.store_published_list_key(f.db, "l", 1, *new_wrapped_list_key(f.keys.ark(), "l", 1)));
    ASSERT_TRUE(f.db.save_sync_cursor(42));
    ASSERT_TRUE(f.db.set_meta(kSyncEnabledMeta, "1"));
    EXPECT_EQ(check_sync_account(ctx, "user-1").value(), false);
    EXPECT_EQ(resets, 0);

    EXPECT_EQ(check_sync_account(ctx, "user-2").value(), true);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(f.db.list_keys().value().empty());
    // The flag and the cursor are set to 0 rather than removed.
    EXPECT_EQ(read_sync_enabled(f.db).value(), std::optional<std::string>("0"));
    EXPECT_EQ(f.db.get_meta("sync_cursor").value(), std::optional<std::string>("0"));
    ASSERT_EQ(f.sink->size(), 1u);
    EXPECT_EQ(f.sink->lines()[0].field("list_keys"), "1");
    // The number of keys deleted, written bare as every count is.
    ASSERT_EQ(f.sink->lines()[0].fields.size(), 1u);
    EXPECT_FALSE(f.sink->lines()[0].fields[0].is_text);
    // The new account was recorded by the call before, so the same check now finds nothing to do.
    EXPECT_EQ(check_sync_account(ctx, "user-2").value(), false);
    EXPECT_EQ(resets, 1);
}

TEST(SyncIdentity, AnotherComputersIdentityIsDropped) {
    IdentityFixture f;
    SyncIdentityContext ctx{f.db, f.keys, {}, f.log};
    // Makes the secret that must survive the matching id below and be gone after the foreign one.
    ASSERT_TRUE(f.keys.device_keys_or_new(f.db));
    EXPECT_EQ(drop_foreign_sync_identity(ctx, "A").value(), false);  // none stored
    ASSERT_TRUE(f.db.set_meta(kSyncDeviceIdMeta, "A.2"));
    EXPECT_EQ(drop_foreign_sync_identity(ctx, "A").value(), false);
    EXPECT_TRUE(f.db.get_secret(kDeviceKeysSecret).value());

    ASSERT_TRUE(f.db.set_meta(kSyncDeviceIdMeta, "B.2"));
    EXPECT_EQ(drop_foreign_sync_identity(ctx, "A").value(), true);
    EXPECT_FALSE(f.db.get_secret(kDeviceKeysSecret).value());
    EXPECT_EQ(f.db.get_meta(kSyncDeviceIdMeta).value(), std::optional<std::string>(""));
    // The same cache made these keys earlier, so this shows that its copy in memory went along
    // with the stored secret.
    EXPECT_EQ(f.keys.load_sync_device_keys(f.db).error().kind, SyncLocalError::Kind::KeysMissing);
    ASSERT_EQ(f.sink->size(), 1u);
    EXPECT_EQ(f.sink->lines()[0].field("stored"), "B.2");
    EXPECT_EQ(f.sink->lines()[0].field("ours"), "A");
}

}  // namespace
}  // namespace orvane::sync
