// This computer's sync keys and the account's list keys: stored forms,
// the old format, wrapping under the ARK, adoption and the locked vault.
#include "orvane/sync/identity/sync_keys.hpp"

#include <gtest/gtest.h>

#include "identity_fixture.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::sync {
namespace {

using testing::IdentityFixture;
using Kind = SyncLocalError::Kind;

// Follows device keys and list keys between the database, a SyncKeyCache and the vault that holds
// the ARK. Several caches are built over one database on purpose: a new one has nothing in memory,
// so what it returns must come from storage. The fixture's vault can be closed and opened during a
// test, which separates answers that need the ARK from those that don't. Failures are told apart
// by their kind, and for wrapped keys by the exact message too.
TEST(SyncKeys, StoredDeviceKeysAndTheirBadForms) {
    IdentityFixture f;
    EXPECT_EQ(f.keys.load_sync_device_keys(f.db).error().kind, Kind::KeysMissing);
    auto made = f.keys.device_keys_or_new(f.db);
    ASSERT_TRUE(made);
    auto stored = f.db.get_secret(kDeviceKeysSecret);
    // Two checks in one: the read succeeded, and there was a secret to read.
    ASSERT_TRUE(stored && *stored);
    EXPECT_EQ((*stored)->size(), vault::kIdentitySecretBytes);
    // A fresh holder reads the same keys back from the secret.
    SyncKeyCache again(f.keys.ark());
    auto loaded = again.load_sync_device_keys(f.db);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(vault::public_identity_of(*loaded), vault::public_identity_of(*made));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> stored;
        Kind kind;
    };
    // Has the right length, so it can't be refused for its size and has to fail on its content.
    std::vector<std::uint8_t> wrong_version(vault::kIdentitySecretBytes, 9);
    // Wrong sizes aren't all alike: 128 bytes are unreadable, while 64 bytes are taken for the old
    // form and reported as missing keys, which lets new ones be made. That case must stay last,
    // because the checks after the loop look at the state it leaves.
    const std::vector<Case> cases{
        {"128 bytes", std::vector<std::uint8_t>(128, 2), Kind::Unreadable},
        {"version 9", wrong_version, Kind::Unreadable},
        {"before v2", std::vector<std::uint8_t>(64, 1), Kind::KeysMissing},
    };
    for (const auto& c : cases) {
        // A new holder for each case, so no keys remembered from an earlier load can answer in
        // place of the stored bytes.
        SyncKeyCache holder(f.keys.ark(), f.log);
        ASSERT_TRUE(f.db.put_secret(kDeviceKeysSecret, c.stored));
        auto got = holder.load_sync_device_keys(f.db);
        ASSERT_FALSE(got) << c.name;
        EXPECT_EQ(got.error().kind, c.kind) << c.name;
        if (c.kind == Kind::Unreadable) {
            EXPECT_TRUE(got.error().message.starts_with("the device keys: ")) << c.name;
        }
    }
    // The old format turned sync off and lost its secret, once.
    EXPECT_EQ(f.db.get_meta("sync_enabled").value(), std::optional<std::string>("0"));
    EXPECT_FALSE(f.db.get_secret(kDeviceKeysSecret).value());
    // One line over all three loads, so the two unreadable forms wrote nothing to this log.
    EXPECT_EQ(f.sink->size(), 1u);
    // With the old secret gone, keys can be made again, and they are stored in the current size.
    SyncKeyCache holder(f.keys.ark());
    ASSERT_TRUE(holder.device_keys_or_new(f.db));
    EXPECT_EQ(f.db.get_secret(kDeviceKeysSecret).value()->size(), vault::kIdentitySecretBytes);
}

TEST(SyncKeys, ListKeysWrapOpenAndAreAdoptedOnce) {
    IdentityFixture f;
    auto wrapped = new_wrapped_list_key(f.keys.ark(), "list-1", 1);
    ASSERT_TRUE(wrapped);
    ASSERT_TRUE(f.keys.store_published_list_key(f.db, "list-1", 1, *wrapped));
    auto key = f.keys.cached_list_key(f.db, "list-1", 1);
    ASSERT_TRUE(key && *key);

    // Another wrapped key for the same list and epoch does not replace it.
    auto other = new_wrapped_list_key(f.keys.ark(), "list-1", 1);
    // Adopting reports success although the key already held is kept; success doesn't mean that
    // this wrapped key is now in use.
    ASSERT_TRUE(f.keys.adopt_list_key(f.db, "list-1", 1, *other));
    // Reads through an empty cache, so the comparison covers the stored row and not just the first
    // cache's memory.
    SyncKeyCache fresh(f.keys.ark());
    EXPECT_TRUE(std::ranges::equal(fresh.cached_list_key(f.db, "list-1", 1).value()->view(), (*key)->view()));

    // The wrap is bound to its list and epoch.
    auto bytes = vault::base64_decode(*wrapped).value();
    // The ARK is the right one here and only the list differs, yet the message is the same as for
    // a wrong ARK: the two causes can't be told apart.
    auto elsewhere = unwrap_list_key(f.keys.ark(), bytes, "list-2", 1);
    ASSERT_FALSE(elsewhere);
    EXPECT_EQ(elsewhere.error().message, "the list key of list-2 (epoch 1) doesn't open with this vault's ARK");

    struct Bad {
        const char* name;
        std::string wrapped;
        Kind kind;
        std::string message;
    };
    // Base64 text comes in groups of four characters; dropping the last one breaks the final
    // group.
    std::string unpadded = *wrapped;
    unpadded.pop_back();
    // Three failures at successive steps: the text doesn't decode, the blob is one byte under the
    // minimum of 40, or it has a fair size but was wrapped under another ARK. The middle one keeps
    // the vault's own kind and message.
    const std::vector<Bad> bad{
        {"missing padding", unpadded, Kind::Unreadable, "a wrapped list key isn't base64"},
        {"39 bytes", vault::base64_encode(std::vector<std::uint8_t>(39, 1)), Kind::Vault,
         "wrapped blob is 39 bytes, needs at least 40"},
        {"other ARK", *new_wrapped_list_key(ArkAccess(testing::VaultStandIn{testing::fixed_ark(9)}.with_vault_keys()),
                                            "list-3", 1),
         Kind::Unreadable, "the list key of list-3 (epoch 1) doesn't open with this vault's ARK"},
    };
    for (const auto& b : bad) {
        auto got = f.keys.adopt_list_key(f.db, "list-3", 1, b.wrapped);
        ASSERT_FALSE(got) << b.name;
        EXPECT_EQ(got.error().kind, b.kind) << b.name;
        EXPECT_EQ(got.error().message, b.message) << b.name;
    }

    // With the vault locked, cached keys still answer; others are Locked, a
    // short blob fails before the ARK is asked for.
    ASSERT_TRUE(f.keys.store_published_list_key(f.db, "list-4", 2, *new_wrapped_list_key(f.keys.ark(), "list-4", 2)));
    // Has loaded nothing before the vault closes, unlike `f.keys`, which already holds list-4 from
    // storing it.
    SyncKeyCache cold(f.keys.ark());
    f.vault.open = false;
    EXPECT_TRUE(f.keys.cached_list_key(f.db, "list-4", 2).value());
    EXPECT_EQ(cold.cached_list_key(f.db, "list-4", 2).error().kind, Kind::Locked);
    EXPECT_EQ(unwrap_list_key(f.keys.ark(), std::vector<std::uint8_t>(39, 0), "l", 1).error().kind, Kind::Vault);
    EXPECT_EQ(new_wrapped_list_key(f.keys.ark(), "l", 1).error().kind, Kind::Locked);
    EXPECT_EQ(ark_kcv(f.keys.ark()).error().kind, Kind::Locked);
    // A key that was never stored is simply absent, even with the vault locked, since there is no
    // blob to open.
    EXPECT_EQ(f.keys.cached_list_key(f.db, "never", 1).value(), std::nullopt);

    // What a pulled page opens with, and forgetting it all.
    f.vault.open = true;
    OpenKeys open;
    ASSERT_TRUE(cold.fill_open_keys(f.db, open));
    // Just list-1 and list-4: the refused adoptions of list-3 left no row behind.
    EXPECT_EQ(open.list_keys.size(), 2u);
    EXPECT_TRUE(open.list_keys.contains(std::pair<std::string, std::uint32_t>{"list-4", 2}));
    bool hook = false;
    f.keys.on_forget([&] { hook = true; });
    f.keys.forget_sync_keys();
    EXPECT_TRUE(hook);
    f.vault.open = false;
    // The same call answered with the vault locked before; now the copy in memory is gone and the
    // stored row needs the ARK again.
    EXPECT_EQ(f.keys.cached_list_key(f.db, "list-4", 2).error().kind, Kind::Locked);
}

TEST(SyncKeys, TheCheckValueIsTheVaultsOwn) {
    IdentityFixture f;
    auto kcv = ark_kcv(f.keys.ark());
    ASSERT_TRUE(kcv);
    auto bytes = vault::base64_decode(*kcv).value();
    EXPECT_EQ(bytes.size(), 16u);
    // Checked with the vault library's own function against the right ARK and a different one, so
    // a check value that fits any ARK would fail.
    EXPECT_TRUE(vault::check_ark_kcv(f.vault.ark, bytes));
    EXPECT_FALSE(vault::check_ark_kcv(testing::fixed_ark(2), bytes));
}

}  // namespace
}  // namespace orvane::sync
