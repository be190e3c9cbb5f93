/*
 * Follows the linking of a new computer to an existing one, from the short code to the handover of
 * the ark. The code feeds a SPAKE2 exchange, whose key is combined with a KEM secret and the
 * transcript into a link key. The new side proves that key with a confirmation, and the existing
 * side then seals the ark and signs the result. The Link fixture plays both sides in one process,
 * so the tests can change the code or a transcript field and see which step refuses.
 */
#include <gtest/gtest.h>

#include <sodium.h>

#include "orvane/vault/device_link.hpp"
#include "orvane/vault/labels.hpp"
#include "test_util.hpp"

namespace orvane::vault {
namespace {

// Lays a number out low byte first, the order in which the code generator reads its four random
// bytes.
Bytes le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

TEST(LinkCode, RejectionSamplingKeepsCodesUniform) {
    testing::ScriptedRandom rng;
    // The limit is 4200000000, the largest multiple of 100000000 that fits in 32 bits; draws from
    // there up are thrown away, since keeping them would favour low codes. So 4199999999 gives
    // 99999999, 4200000000 is skipped and 5 gives 00000005, then 0xffffffff is skipped and 123
    // gives 00000123.
    rng.draws = {le32(4199999999u), le32(4200000000u), le32(5), le32(0xffffffffu), le32(123)};
    EXPECT_EQ(generate_link_code(rng)->view(), "99999999");
    EXPECT_EQ(generate_link_code(rng)->view(), "00000005");
    EXPECT_EQ(generate_link_code(rng)->view(), "00000123");
    // The script has run out, so the generator must report the failure and not retry forever.
    auto failed = generate_link_code(rng);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().text(), "Random number generator failure: OS Error: 5");
}

TEST(Spake2, BothSidesAgreeAndAWrongCodeDisagrees) {
    auto a = start_link_pake_new("01234567");
    auto b = start_link_pake_existing("01234567");
    ASSERT_TRUE(a && b);
    // The first byte names the sending side, and the curve point follows it.
    EXPECT_EQ(a->message[0], 'A');
    EXPECT_EQ(b->message[0], 'B');
    // The messages are copied out before the states are moved, because finishing needs one side's
    // own state and the other side's message.
    Spake2Message ma = a->message, mb = b->message;
    auto ka = spake2_finish(std::move(a->state), mb);
    auto kb = spake2_finish(std::move(b->state), ma);
    ASSERT_TRUE(ka && kb);
    ASSERT_EQ(ka->size(), 32u);
    EXPECT_TRUE(ct_equal(ka->span(), kb->span()));

    auto a2 = start_link_pake_new("01234567");
    auto wrong = start_link_pake_existing("01234568");
    Spake2Message ma2 = a2->message, mw = wrong->message;
    auto k1 = spake2_finish(std::move(a2->state), mw);
    auto k2 = spake2_finish(std::move(wrong->state), ma2);
    // A wrong code does not make finishing fail. Both sides simply hold different keys, and the
    // difference shows only when the confirmation is checked.
    ASSERT_TRUE(k1 && k2);
    EXPECT_FALSE(ct_equal(k1->span(), k2->span()));
}

TEST(Spake2, RefusesMalformedMessagesAndFailingRandom) {
    auto a = *start_link_pake_new("12345678");
    Spake2Message own = a.message;
    Spake2Message wrong_side = own;  // a message from the same side
    EXPECT_EQ(spake2_finish(a.state, wrong_side).error().detail, "a SPAKE2 message is not valid");
    // The side byte is right for the peer, so it is the point that gets refused: 32 bytes of 0xff
    // are not a valid encoding.
    Spake2Message not_point{};
    not_point[0] = 'B';
    std::fill(not_point.begin() + 1, not_point.end(), 0xff);
    EXPECT_FALSE(spake2_finish(a.state, not_point));
    EXPECT_FALSE(spake2_finish(a.state, ByteView(own.data(), 32)));
    testing::ScriptedRandom rng;
    auto failed = start_link_pake_existing("12345678", rng);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, CryptoError::Kind::Rng);
}

TEST(Spake2, FixedPointsAreSubgroupElements) {
    auto a = *start_link_pake_new("00000000");
    // Skips the side byte. The libsodium check requires a canonical point in the main subgroup
    // that is not of small order.
    EXPECT_EQ(crypto_core_ed25519_is_valid_point(a.message.data() + 1), 1);
}

class Link : public ::testing::Test {
protected:
    Identity new_identity = *generate_identity();
    Identity existing_identity = *generate_identity();
    Key ark = testing::key_of(9);

    struct Side {
        LinkTranscript transcript;
        Key link_key;
    };

    // Runs steps 3 to 8 of the exchange with the codes each side uses.
    std::pair<Side, Side> exchange(std::string_view new_code, std::string_view typed_code) {
        // Both codes are passed in separately so that a test can mistype one. Neither call fails
        // on differing codes; the two link keys just come out different.
        auto a = *start_link_pake_new(new_code);
        auto b = *start_link_pake_existing(typed_code);
        Spake2Message ma = a.message, mb = b.message;
        auto kb = *spake2_finish(std::move(b.state), ma);
        // Encapsulated to the new computer's public identity, so the matching secret takes that
        // computer's private key as well as the code.
        auto enc = *kem_encapsulate(public_identity_of(new_identity));
        // Can be filled only once both messages and the KEM ciphertext exist. Both sides get the
        // same transcript here, which leaves the code as the one thing that can make their keys
        // differ.
        LinkTranscript t{"req-1", "user-1", "dev-new", "dev-old", ma, mb, public_identity_of(new_identity),
                         enc.ciphertext};
        Key existing_key = *derive_link_key(std::move(kb), enc.shared_secret, t);
        auto ka = *spake2_finish(std::move(a.state), mb);
        Key shared = kem_decapsulate(new_identity, t.kem_ciphertext);
        Key new_key = *derive_link_key(std::move(ka), shared, t);
        return {Side{t, new_key}, Side{t, existing_key}};
    }
};

TEST_F(Link, TheArkReachesTheNewComputer) {
    auto [n, e] = exchange("31415926", "31415926");
    EXPECT_TRUE(ct_equal(n.link_key.view(), e.link_key.view()));
    // The order matters: the existing side checks this value before it seals the ark, so a peer
    // with a wrong code never gets a sealed ark to work on.
    auto confirmation = *compute_link_confirmation(n.link_key, n.transcript);
    ASSERT_TRUE(verify_link_confirmation(e.link_key, e.transcript, confirmation));
    auto sealed = *seal_link_ark(e.link_key, ark, e.transcript);
    EXPECT_EQ(sealed_blob_to_bytes(sealed).size(), 72u);
    Bytes frame = *encode_link_transcript(e.transcript);
    Bytes sealed_bytes = sealed_blob_to_bytes(sealed);
    auto sig = *sign_link_seal(existing_identity, frame, sealed_bytes);

    auto opened = open_link_ark(n.link_key, sealed, n.transcript);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(ct_equal(opened->view(), ark.view()));
    EXPECT_TRUE(verify_link_seal_signature(existing_identity.ed25519_pub, frame, sealed_bytes, sig));
    auto hash = *hash_link_transcript(e.transcript);
    // The signature covers the full encoded transcript. One made over its hash is genuine too but
    // must not pass in its place.
    auto over_hash = *sign_link_seal(existing_identity, hash, sealed_bytes);
    EXPECT_FALSE(verify_link_seal_signature(existing_identity.ed25519_pub, frame, sealed_bytes, over_hash));
    EXPECT_FALSE(verify_link_seal_signature(existing_identity.ed25519_pub, frame, sealed_bytes, ByteView(sig.data(), 63)));
}

TEST_F(Link, AWrongCodeFailsTheConfirmation) {
    auto [n, e] = exchange("31415926", "31415927");
    auto confirmation = *compute_link_confirmation(n.link_key, n.transcript);
    EXPECT_FALSE(verify_link_confirmation(e.link_key, e.transcript, confirmation));
    EXPECT_FALSE(verify_link_confirmation(e.link_key, e.transcript, ByteView(confirmation.data(), 31)));
    // Uses the new side's own key and transcript, so the value is right and only the extra byte
    // can cause the refusal.
    Bytes longer(confirmation.begin(), confirmation.end());
    longer.push_back(0);
    EXPECT_FALSE(verify_link_confirmation(n.link_key, n.transcript, longer));
}

TEST_F(Link, EveryTranscriptFieldIsBound) {
    auto [n, e] = exchange("00000001", "00000001");
    auto sealed = *seal_link_ark(e.link_key, ark, e.transcript);
    auto base_hash = *hash_link_transcript(e.transcript);
    // One good transcript copied nine times, each copy then changed in a single way.
    std::vector<LinkTranscript> variants(9, e.transcript);
    variants[0].request_id += "x";
    variants[1].user_id += "x";
    variants[2].new_device_id += "x";
    variants[3].existing_device_id += "x";
    variants[4].new_message[5] ^= 1;
    variants[5].existing_message[5] ^= 1;
    variants[6].new_identity.x25519_pub[0] ^= 1;
    variants[7].kem_ciphertext[0] ^= 1;
    // Both ids are still present, only in each other's place, so the encoding has to keep the
    // fields apart by position.
    std::swap(variants[8].new_device_id, variants[8].existing_device_id);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        EXPECT_NE(*hash_link_transcript(variants[i]), base_hash) << i;
        // The link key is left unchanged, so this shows that the transcript is bound into the seal
        // itself and not only into the key derivation.
        EXPECT_EQ(open_link_ark(n.link_key, sealed, variants[i]).error(), CryptoError::unwrap()) << i;
        EXPECT_FALSE(verify_link_confirmation(e.link_key, variants[i], *compute_link_confirmation(n.link_key, n.transcript)));
    }
}

TEST(LinkKey, SpakeKeyMustBe32Bytes) {
    LinkTranscript t;
    // The length is refused with an error value, even though the other inputs are present.
    auto r = derive_link_key(SecretBytes(31), testing::key_of(1), t);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().detail, "the SPAKE2 key is 31 bytes");
}

}  // namespace
}  // namespace orvane::vault
