/*
 * An invite rests on one 16-byte secret, which travels as text, and on an invite id. These tests
 * follow it from the typed text to the key bundle sealed under it, and on to the proof and the
 * binding derived from it. Each step is first shown to work and then repeated with a wrong id,
 * secret, user or length. Malformed contents are sealed with the correct key, since the content
 * checks come after decryption.
 */
#include <gtest/gtest.h>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/invite.hpp"
#include "orvane/vault/labels.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// GoogleTest builds a new fixture for each test, so the secret and the owner differ between tests
// but stay the same within one.
class Invites : public ::testing::Test {
protected:
    Secret16 secret = *random_secret_16();
    std::string invite_id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    Identity owner = *generate_identity();

    // Returns a fresh bundle with one stream key. The roster version 4 and the epoch 2 are
    // different numbers, so a mix-up of the two fields would show after opening.
    InviteBundle bundle() {
        InviteBundle b{"owner-user", public_identity_of(owner), 4, {}};
        b.keys.push_back({"stream-1", 2, testing::key_of(3)});
        return b;
    }
};

TEST_F(Invites, SecretTextForms) {
    std::string text(invite_secret_text(secret).view());
    // 16 bytes are 128 bits, and at 6 bits a character that takes 22 characters without padding.
    ASSERT_EQ(text.size(), 22u);
    // White space around pasted text is dropped, including the Unicode em space, whose bytes are
    // E2 80 83.
    for (const std::string& typed : {text, "  " + text + "\t\n", "\xE2\x80\x83" + text}) {
        auto parsed = parse_invite_secret(typed);
        ASSERT_TRUE(parsed) << typed;
        EXPECT_TRUE(ct_equal(parsed->view(), secret.view()));
    }
    const std::string refusal = "an invite link's secret isn't 22 base64url characters";
    std::string plus = text, slash = text;
    // '+' and '/' belong to the standard base64 alphabet; the URL form has '-' and '_' in their
    // place. Padding and lengths of 21 or 23 are refused with the same message.
    plus[3] = '+';
    slash[3] = '/';
    for (const std::string& bad : {text + "==", text.substr(0, 21), text + "A", plus, slash})
        EXPECT_EQ(parse_invite_secret(bad).error().detail, refusal) << bad;
}

TEST_F(Invites, BundleSealsAndOpens) {
    auto sealed = seal_invite_bundle(secret, invite_id, bundle());
    ASSERT_TRUE(sealed);
    auto again = *seal_invite_bundle(secret, invite_id, bundle());
    // Sealing equal contents twice gives different bytes, so sealed bundles can't be compared to
    // tell whether their contents match. Both still open.
    EXPECT_NE(*sealed, again);
    auto opened = open_invite_bundle(secret, invite_id, *sealed);
    ASSERT_TRUE(opened) << opened.error().text();
    EXPECT_EQ(opened->owner_user_id, "owner-user");
    EXPECT_EQ(opened->owner_public, public_identity_of(owner));
    EXPECT_EQ(opened->roster_version, 4u);
    ASSERT_EQ(opened->keys.size(), 1u);
    EXPECT_EQ(opened->keys[0].stream_id, "stream-1");
    EXPECT_EQ(opened->keys[0].epoch, 2u);
    EXPECT_TRUE(ct_equal(opened->keys[0].key.view(), testing::key_of(3).view()));
    EXPECT_TRUE(open_invite_bundle(secret, invite_id, again));

    EXPECT_EQ(open_invite_bundle(secret, "another-id", *sealed).error(), CryptoError::unwrap());
    EXPECT_EQ(open_invite_bundle(*random_secret_16(), invite_id, *sealed).error(), CryptoError::unwrap());
    // Input that is too short gives the same unwrap error as a wrong id or secret, with no
    // separate length error.
    EXPECT_EQ(open_invite_bundle(secret, invite_id, ByteView(sealed->data(), 23)).error(), CryptoError::unwrap());
    InviteBundle empty = bundle();
    // An empty key list is refused when sealing, so the sender learns of it before a bundle
    // exists.
    empty.keys.clear();
    EXPECT_EQ(seal_invite_bundle(secret, invite_id, empty).error().detail, "an invite carries at least one key");
}

TEST_F(Invites, MalformedBundleContents) {
    // Seal arbitrary frames under the right key to reach the content checks.
    Key key = derive_from_invite_secret(secret, labels::INVITE_LABEL, as_bytes(invite_id)).value();
    // The key and this associated data must match what open_invite_bundle derives. Otherwise all
    // cases below would stop at the unwrap error and not reach the content checks.
    Bytes aad = *encode_frame(labels::INVITE_SEAL_LABEL, {as_bytes(invite_id)});
    // Pads before sealing, because the opener takes the padding off before it decodes the frame.
    auto seal_frame = [&](const Bytes& frame) { return sealed_blob_to_bytes(*seal(key, pad_to_bucket(frame).span(), aad)); };
    auto pub = encode_public_identity(public_identity_of(owner));
    auto n = frame_number(1);
    Bytes key32(32, 1), key31(31, 1), seven(7, 0), not_utf8 = {0xff};
    struct Case {
        Bytes frame;
        std::string detail;
    };
    // A good frame has the owner id, the public keys and the roster version, then one or more
    // groups of stream id, epoch and key. The cases have no group, an incomplete group, an owner
    // id that isn't UTF-8, a 31-byte key, seven-byte numbers in either place, short public keys
    // and finally another label.
    const Case cases[] = {
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), pub, n}), "an invite bundle is not well formed"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), pub, n, as_bytes("s"), n}),
         "an invite bundle is not well formed"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {not_utf8, pub, n, as_bytes("s"), n, key32}),
         "an invite bundle is not well formed"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), pub, n, as_bytes("s"), n, key31}),
         "an invite bundle is not well formed"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), pub, n, as_bytes("s"), seven, key32}),
         "a number field isn't 8 bytes"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), pub, seven, as_bytes("s"), n, key32}),
         "a number field isn't 8 bytes"},
        {*encode_frame(labels::INVITE_BUNDLE_LABEL, {as_bytes("o"), ByteView(pub.data(), 10), n, as_bytes("s"), n, key32}),
         "device public keys are 10 bytes, not 1632"},
        {*encode_frame(labels::INVITE_SEAL_LABEL, {as_bytes("o")}), "not a frame of the expected kind"},
    };
    for (const auto& c : cases) {
        auto r = open_invite_bundle(secret, invite_id, seal_frame(c.frame));
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error().detail, c.detail);
    }
}

TEST_F(Invites, ProofAndBinding) {
    Key proof = derive_invite_proof(secret, invite_id).value();
    // The hash is taken over the proof's raw bytes and written as hex, hence 64 characters for
    // SHA-256.
    EXPECT_EQ(invite_proof_hash_hex(proof), testing::to_hex(sha256(proof.view())));
    EXPECT_EQ(invite_proof_hash_hex(proof).size(), 64u);
    EXPECT_FALSE(ct_equal(proof.view(), derive_invite_proof(secret, "other")->view()));

    PublicIdentity joiner = public_identity_of(*generate_identity());
    // The binding ties the secret and the invite id to one user id and that user's public keys.
    // The checks below swap the user and then the keys to show that neither can be exchanged.
    auto binding = *compute_invite_binding(secret, invite_id, "joiner", joiner);
    EXPECT_TRUE(verify_invite_binding(secret, invite_id, "joiner", joiner, binding));
    EXPECT_FALSE(verify_invite_binding(secret, invite_id, "someone", joiner, binding));
    EXPECT_FALSE(verify_invite_binding(secret, invite_id, "joiner", public_identity_of(owner), binding));
    // A 31-byte prefix and a copy with one byte added are both refused, so the length has to match
    // exactly and extra bytes aren't ignored.
    EXPECT_FALSE(verify_invite_binding(secret, invite_id, "joiner", joiner, ByteView(binding.data(), 31)));
    Bytes longer(binding.begin(), binding.end());
    longer.push_back(0);
    EXPECT_FALSE(verify_invite_binding(secret, invite_id, "joiner", joiner, longer));
}

}  // namespace
}  // namespace orvane::vault
