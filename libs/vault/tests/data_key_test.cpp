/*
 * Exercises the record that holds a vault's data key (dek) wrapped under its ark. new_vault_file
 * builds the record, wrap_dek replaces the wrapped key in it, and unwrap_dek opens that key and
 * then compares it with the stored check value. The tests alter one part of a good record at a
 * time to see which step refuses it.
 */
#include <gtest/gtest.h>

#include "orvane/vault/data_key.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::key_of;

TEST(DataKey, OpensOnlyUnderItsArkVaultAndVersion) {
    Key ark = key_of(1), dek = key_of(50);
    auto file = new_vault_file(ark, dek, Instant{1700000000, 0});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->version, 1u);
    // The high four bits of byte 6 hold the UUID version, and 4 means a random UUID.
    EXPECT_EQ(file->vault_id.bytes()[6] >> 4, 4);
    EXPECT_TRUE(file->protectors.empty());
    EXPECT_EQ(file->dek_kcv.size(), 24u);
    EXPECT_EQ(sealed_blob_to_bytes(file->wrapped_dek).size(), 72u);

    auto opened = unwrap_dek(*file, ark);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(ct_equal(opened->view(), dek.view()));

    const std::string unwrap_text = "Unwrap failed: wrong key, wrong context, or tampered data";
    EXPECT_EQ(unwrap_dek(*file, key_of(2)).error().text(), unwrap_text);
    // Only the id changes here, and only the version below. Both are bound into the wrap, so the
    // refusal reads the same as for a wrong key and does not tell which input was off.
    VaultFile other_id = *file;
    other_id.vault_id = *random_uuid();
    EXPECT_EQ(unwrap_dek(other_id, ark).error().text(), unwrap_text);
    VaultFile other_version = *file;
    other_version.version = 2;
    EXPECT_EQ(unwrap_dek(other_version, ark).error().text(), unwrap_text);
}

TEST(DataKey, KeyCheckValueMustMatch) {
    Key ark = key_of(1), dek = key_of(50);
    auto file = *new_vault_file(ark, dek, Instant{});
    VaultFile other = *new_vault_file(ark, key_of(60), Instant{});
    // The wrapped key still opens under the ark, so this reaches the comparison that follows the
    // unwrapping.
    file.dek_kcv = other.dek_kcv;
    EXPECT_EQ(unwrap_dek(file, ark).error().kind(), VaultError::Kind::KeyCheckMismatch);
    EXPECT_EQ(unwrap_dek(file, ark).error().text(), "the unwrapped key does not match the vault's key check value");
    file.dek_kcv = "garbage";
    EXPECT_FALSE(check_dek_kcv(file, dek));
}

TEST(DataKey, RewrapDrawsAFreshNonceAndKeepsTheCheckValue) {
    Key ark = key_of(1), dek = key_of(50);
    auto a = *new_vault_file(ark, dek, Instant{});
    auto b = *new_vault_file(ark, dek, Instant{});
    EXPECT_NE(a.vault_id, b.vault_id);
    VaultFile again = a;
    ASSERT_TRUE(wrap_dek(again, ark, dek));
    EXPECT_NE(again.wrapped_dek, a.wrapped_dek);
    // The check value depends on the dek and not on the nonce, so it survives a rewrap.
    EXPECT_EQ(again.dek_kcv, a.dek_kcv);
}

TEST(DataKey, RandomFailureLeavesTheRecordUnchanged) {
    Key ark = key_of(1), dek = key_of(50);
    auto file = *new_vault_file(ark, dek, Instant{});
    VaultFile copy = file;
    // With no draws scripted, the first request for random bytes fails.
    testing::ScriptedRandom rng;
    auto r = wrap_dek(copy, key_of(9), dek, rng);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), VaultError::Kind::Crypto);
    // The old wrap must survive a failed rewrap, or the vault would lose its only copy of the dek
    // in this record.
    EXPECT_EQ(copy.wrapped_dek, file.wrapped_dek);
    EXPECT_FALSE(new_vault_file(ark, dek, Instant{}, rng));
}

}  // namespace
}  // namespace orvane::vault
