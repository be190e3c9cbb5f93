/*
 * Checks how protectors are added to a vault record, tried in turn to get its key back, and
 * removed again. Adding writes entries into the fixture's file and unlocking reads those same
 * entries, so a test adds before it unlocks. An unlock returns an outcome together with the
 * attempts that failed, and the tests read the trial order from that list. A separate test covers
 * the error texts, the mapping from crypto errors and the context string.
 */
#include <gtest/gtest.h>

#include "fake_protector.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

using testing::FakeProtector;
using testing::key_of;
using Tag = ProtectorKind::Tag;

class Unlocking : public ::testing::Test {
protected:
    Key ark = key_of(1);
    VaultFile file = *new_vault_file(ark, key_of(2), Instant{});

    // Returns the id of the new entry, so that a test can check which entry an unlock reports.
    base::Uuid add(Protector& p) {
        auto id = add_protector(file, ark, p, Instant{1700000000, 5});
        EXPECT_TRUE(id);
        return *id;
    }
    // The span points into the caller's braced list. That list lives until the full call
    // expression ends, which covers the unlock that reads it.
    UnlockResult unlock(std::initializer_list<Protector*> ps) {
        return unlock_with_protectors(file, std::span<Protector* const>(ps.begin(), ps.size()));
    }
};

TEST_F(Unlocking, TriesEntriesInKindOrderAndRecordsAttempts) {
    FakeProtector tpm(ProtectorKind(Tag::tpm));
    auto recovery = RecoveryProtector(key_of(7));
    // Recovery is added first and also passed first to unlock, yet the TPM entry is the one that
    // shows up as the failed first attempt. The kind decides the order, not the file or the
    // argument list.
    add(recovery);
    auto tpm_id = add(tpm);
    auto recovery_id = file.protectors[0].id;

    // Set after both entries exist, so adding works as usual and only the later unlock meets the
    // error. The unlock then moves on to the recovery entry and succeeds, keeping the TPM failure
    // in the attempts.
    tpm.unwrap_error = ProtectorError::key_gone();
    auto r = unlock({&recovery, &tpm});
    ASSERT_TRUE(r.outcome);
    EXPECT_EQ(r.outcome->entry_id, recovery_id);
    EXPECT_TRUE(ct_equal(r.outcome->ark.view(), ark.view()));
    ASSERT_EQ(r.attempts.size(), 1u);
    EXPECT_EQ(r.attempts[0].entry_id, tpm_id);
    EXPECT_EQ(r.attempts[0].error, ProtectorError::key_gone());

    // Both entries fail here: the TPM protector is absent and the recovery key is wrong. The
    // overall error is not_accepted, from the recovery entry, and not the unavailable recorded
    // before it.
    RecoveryProtector wrong(key_of(8));
    FakeProtector absent_tpm(ProtectorKind(Tag::tpm), false);
    auto failed = unlock({&wrong, &absent_tpm});
    ASSERT_FALSE(failed.outcome);
    EXPECT_EQ(failed.outcome.error(), ProtectorError::not_accepted());
    ASSERT_EQ(failed.attempts.size(), 2u);
    EXPECT_EQ(failed.attempts[0].error, ProtectorError::unavailable());
    EXPECT_EQ(failed.attempts[1].error, ProtectorError::not_accepted());
}

TEST_F(Unlocking, KeyGoneWhenNoEntryMatchesAnAvailableProtector) {
    RecoveryProtector recovery(key_of(7));
    add(recovery);
    FakeProtector dpapi(ProtectorKind(Tag::dpapi));
    // The DPAPI protector is available, but the file holds only a recovery entry. Nothing is
    // tried, so the attempts stay empty and the error has to come from the lack of a match.
    auto r = unlock({&dpapi});
    EXPECT_TRUE(r.attempts.empty());
    EXPECT_EQ(r.outcome.error(), ProtectorError::key_gone());
}

// With no entries in the file, the error depends on the protectors passed in: unavailable when
// none of them can be used, key_gone when one can.
TEST_F(Unlocking, EmptyRecord) {
    FakeProtector dpapi(ProtectorKind(Tag::dpapi), false);
    EXPECT_EQ(unlock({&dpapi}).outcome.error(), ProtectorError::unavailable());
    FakeProtector available(ProtectorKind(Tag::dpapi));
    EXPECT_EQ(unlock({&available}).outcome.error(), ProtectorError::key_gone());
}

TEST_F(Unlocking, SameKindEntriesKeepFileOrder) {
    FakeProtector first(ProtectorKind(Tag::dpapi));
    FakeProtector second(ProtectorKind(Tag::dpapi));
    add(first);
    auto second_id = add(second);
    // The second fake opens only the second entry's wrap; the first entry
    // then fails as damaged when tried with it.
    first.unwrap_error = ProtectorError::damaged();
    auto r = unlock({&first, &second});
    ASSERT_TRUE(r.outcome);
    EXPECT_EQ(r.outcome->entry_id, second_id);
    // The kinds are equal, so file order decides and the first entry fails before the second
    // opens.
    ASSERT_EQ(r.attempts.size(), 1u);
    EXPECT_EQ(r.attempts[0].error, ProtectorError::damaged());
}

TEST_F(Unlocking, OtherKindsMatchByText) {
    FakeProtector custom(ProtectorKind::other("hsm"));
    auto id = add(custom);
    EXPECT_EQ(unlock({&custom}).outcome->entry_id, id);
    // The text of an other kind is compared with case, so "HSM" does not match an entry stored as
    // "hsm" and the unlock ends as if the key were gone.
    FakeProtector different(ProtectorKind::other("HSM"));
    EXPECT_EQ(unlock({&different}).outcome.error(), ProtectorError::key_gone());
}

TEST_F(Unlocking, AddProtectorRefusesAWrapThatDoesNotProve) {
    FakeProtector liar(ProtectorKind(Tag::dpapi));
    // The wrap succeeds but leads to a different key. Adding has to notice this before it stores
    // the entry, or the vault would hold an entry that can never open it.
    liar.return_other_key = true;
    auto r = add_protector(file, ark, liar, Instant{});
    EXPECT_EQ(r.error(), ProtectorError::damaged());
    EXPECT_TRUE(file.protectors.empty());
    FakeProtector absent(ProtectorKind(Tag::tpm), false);
    EXPECT_EQ(add_protector(file, ark, absent, Instant{}).error(), ProtectorError::unavailable());
    testing::ScriptedRandom failing;
    FakeProtector ok(ProtectorKind(Tag::dpapi));
    EXPECT_EQ(add_protector(file, ark, ok, Instant{}, failing).error(), ProtectorError::unavailable());
    // The absent protector and the failing random source must leave the file unchanged too, so a
    // failed add never needs undoing.
    EXPECT_TRUE(file.protectors.empty());
}

TEST_F(Unlocking, RemoveEntry) {
    FakeProtector a(ProtectorKind(Tag::dpapi));
    auto only = add(a);
    // The only entry cannot be removed, since the vault would then have no way left to unlock.
    EXPECT_EQ(remove_protector_entry(file, only).error().kind, RemoveEntryError::Kind::LastEntry);
    auto second = add(a);
    // Tried while two entries exist, so the rule about the last entry cannot hide the NotFound
    // answer.
    EXPECT_EQ(remove_protector_entry(file, *random_uuid()).error().kind, RemoveEntryError::Kind::NotFound);
    auto removed = remove_protector_entry(file, only);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->id, only);
    ASSERT_EQ(file.protectors.size(), 1u);
    EXPECT_EQ(file.protectors[0].id, second);
}

TEST(ProtectorErrors, TextsAndCryptoMapping) {
    EXPECT_EQ(ProtectorError::unavailable().text(), "This way of unlocking isn't available on this PC");
    EXPECT_EQ(ProtectorError::key_gone().text(), "The key that unlocks this vault on this PC is gone");
    EXPECT_EQ(ProtectorError::not_accepted().text(), "The key or code was not accepted");
    EXPECT_EQ(ProtectorError::damaged().text(), "The stored key data is damaged");
    // Random and encryption faults say nothing about the key or the stored data, so both map to
    // unavailable. Only a failed unwrap means the key was not accepted.
    EXPECT_EQ(ProtectorError::from_crypto(CryptoError::rng("x")), ProtectorError::unavailable());
    EXPECT_EQ(ProtectorError::from_crypto(CryptoError::unwrap()), ProtectorError::not_accepted());
    EXPECT_EQ(ProtectorError::from_crypto(CryptoError::malformed("x")), ProtectorError::damaged());
    EXPECT_EQ(ProtectorError::from_crypto(CryptoError::encryption()), ProtectorError::unavailable());
    // The context text joins its parts with "|". An entry id of "e|x" would give "v|e|x|dpapi|1",
    // where the borders between parts are no longer clear, so such an id is refused.
    ProtectorContext ctx{"v", "e", 1};
    EXPECT_EQ(*protector_context(ctx, ProtectorKind(Tag::dpapi)), "v|e|dpapi|1");
    ctx.entry_id = "e|x";
    EXPECT_EQ(protector_context(ctx, ProtectorKind(Tag::dpapi)).error(), ProtectorError::damaged());
}

}  // namespace
}  // namespace orvane::vault
