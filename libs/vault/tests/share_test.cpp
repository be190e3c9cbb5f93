/*
 * Seals a list key from an owner to a member, and operation payloads under that list key, then
 * checks that both open only with the exact context they were sealed for. A share seal is
 * encrypted to the member's public identity and signed by the owner, so opening needs the member's
 * identity, the owner's public one, the context and the signature. Payloads are sealed with the
 * list key, and their signature is made separately over the sealed bytes.
 */
#include <gtest/gtest.h>

#include "orvane/vault/share.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// The identities are fresh for each test, while the list key and the context are fixed.
class Sharing : public ::testing::Test {
protected:
    Identity owner = *generate_identity();
    Identity member = *generate_identity();
    Key list_key = testing::key_of(7);
    ShareSealContext ctx{"stream-1", "owner-user", "member-user", 3};
};

TEST_F(Sharing, MemberOpensTheSealedListKey) {
    auto sealed = seal_share_for_member(list_key, ctx, public_identity_of(member), owner);
    ASSERT_TRUE(sealed);
    auto key = open_share_seal(member, public_identity_of(owner), ctx, sealed->sealed, sealed->signature);
    ASSERT_TRUE(key) << key.error().text();
    EXPECT_TRUE(ct_equal(key->view(), list_key.view()));

    // Sealing draws fresh randomness, so the same input gives different bytes each time, and both
    // results open.
    auto again = *seal_share_for_member(list_key, ctx, public_identity_of(member), owner);
    EXPECT_NE(again.sealed, sealed->sealed);
    EXPECT_TRUE(open_share_seal(member, public_identity_of(owner), ctx, again.sealed, again.signature));
}

TEST_F(Sharing, EveryBoundFieldIsCheckedBeforeDecrypting) {
    auto sealed = *seal_share_for_member(list_key, ctx, public_identity_of(member), owner);
    // Each copy differs from the right context in a single field, so every field is shown to be
    // bound on its own.
    std::vector<ShareSealContext> changed(4, ctx);
    changed[0].stream_id = "stream-2";
    changed[1].owner_id = "someone";
    changed[2].recipient_id = "other";
    changed[3].epoch = 4;
    for (const auto& c : changed) {
        EXPECT_FALSE(verify_share_seal_signature(public_identity_of(owner), c, sealed.sealed, sealed.signature));
        // The error is the same whichever field is wrong, so it doesn't tell the caller which one.
        EXPECT_EQ(open_share_seal(member, public_identity_of(owner), c, sealed.sealed, sealed.signature).error(),
                  CryptoError::unwrap());
    }
    // Another member's identity, with the signature and context right.
    Identity other = *generate_identity();
    EXPECT_EQ(open_share_seal(other, public_identity_of(owner), ctx, sealed.sealed, sealed.signature).error(),
              CryptoError::unwrap());
    // A signature by someone other than the pinned owner.
    EXPECT_FALSE(open_share_seal(member, public_identity_of(other), ctx, sealed.sealed, sealed.signature));
    // One flipped bit in the sealed bytes is enough for refusal. The index must stay inside the
    // sealed buffer.
    auto tampered = sealed.sealed;
    tampered[1650] ^= 1;
    EXPECT_FALSE(open_share_seal(member, public_identity_of(owner), ctx, tampered, sealed.signature));
}

TEST_F(Sharing, NonContributoryPeerKeyIsRefused) {
    PublicIdentity bad = public_identity_of(member);
    // Only this key is replaced and the rest stays the member's, so the refusal comes from the
    // X25519 part alone.
    bad.x25519_pub = {};  // the all-zero point gives an all-zero secret
    EXPECT_EQ(seal_share_for_member(list_key, ctx, bad, owner).error(), CryptoError::encryption());
    // Nothing is scripted, so the random source fails, and sealing reports that instead of going
    // on.
    testing::ScriptedRandom failing;
    EXPECT_EQ(seal_share_for_member(list_key, ctx, public_identity_of(member), owner, failing).error().kind,
              CryptoError::Kind::Rng);
}

TEST_F(Sharing, SharedOperationsAreBoundAndSigned) {
    ShareOpContext op{"stream-1", "op-1", "hlc-1", 3};
    auto sealed = seal_share_op_payload(list_key, op, {});
    ASSERT_TRUE(sealed);
    Bytes bytes = sealed_blob_to_bytes(*sealed);
    // An empty payload is still padded to 256 bytes, and the sealed form adds 40 more. Opening
    // strips the padding and gives back zero bytes.
    EXPECT_EQ(bytes.size(), 296u);
    auto opened = open_share_op_payload(list_key, op, *sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->size(), 0u);
    std::vector<ShareOpContext> changed(4, op);
    changed[0].stream_id = "s2";
    changed[1].op_id = "op-2";
    changed[2].hlc = "hlc-2";
    changed[3].epoch = 4;
    for (const auto& c : changed) EXPECT_EQ(open_share_op_payload(list_key, c, *sealed).error(), CryptoError::unwrap());

    // The signature covers the user, the device, the operation context and the sealed bytes. Each
    // check below changes one of the first three.
    auto sig = *sign_share_op(member, "member-user", "dev-1", op, bytes);
    EXPECT_TRUE(verify_share_op_signature(member.ed25519_pub, "member-user", "dev-1", op, bytes, sig));
    EXPECT_FALSE(verify_share_op_signature(member.ed25519_pub, "other-user", "dev-1", op, bytes, sig));
    EXPECT_FALSE(verify_share_op_signature(member.ed25519_pub, "member-user", "dev-2", op, bytes, sig));
    EXPECT_FALSE(verify_share_op_signature(member.ed25519_pub, "member-user", "dev-1", changed[1], bytes, sig));
}

}  // namespace
}  // namespace orvane::vault
