/*
 * Links a new device to one that already holds the ark. A short decimal code feeds a SPAKE2
 * exchange, with the new device on side A and the existing one on side B. The SPAKE2 key and a KEM
 * shared secret are then mixed, under the hash of a common transcript, into a link key that keys
 * the confirmation MAC and seals the ark. Both devices must fill LinkTranscript with identical
 * bytes, since a difference changes the link key, the MAC input and the seal's associated data.
 */
#include "orvane/vault/device_link.hpp"

#include <cstdio>
#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::vault {

// Redraws until the 32-bit value is below 4200000000, which leaves each of the 10^8 codes exactly
// 42 source values, so none is likelier than another. A draw of 4199999999 gives 99999999, 42
// gives 00000042, and 4200000000 is thrown away.
Result<base::SecretString, CryptoError> generate_link_code(RandomSource& rng) {
    for (;;) {
        std::array<std::uint8_t, 4> draw{};
        TRY(rng.fill(draw));
        std::uint32_t v = std::uint32_t(draw[0]) | (std::uint32_t(draw[1]) << 8) | (std::uint32_t(draw[2]) << 16) |
                          (std::uint32_t(draw[3]) << 24);
        wipe(draw.data(), draw.size());
        // 4,200,000,000 is the largest multiple of 10^8 below 2^32.
        if (v >= 4200000000u) continue;
        char buf[12];
        std::snprintf(buf, sizeof buf, "%08u", v % 100000000u);
        auto code = base::SecretString::copy_of(buf);
        wipe(buf, sizeof buf);
        v = 0;
        return code;
    }
}

Result<Spake2Start, CryptoError> start_link_pake_new(std::string_view code, RandomSource& rng) {
    return spake2_start(Spake2State::Side::A, code, labels::LINK_PAKE_IDENTITY_NEW, labels::LINK_PAKE_IDENTITY_EXISTING,
                        rng);
}

// The two identities keep the order used for side A; only the side changes, because both runs must
// agree on who A and B are.
Result<Spake2Start, CryptoError> start_link_pake_existing(std::string_view code, RandomSource& rng) {
    return spake2_start(Spake2State::Side::B, code, labels::LINK_PAKE_IDENTITY_NEW, labels::LINK_PAKE_IDENTITY_EXISTING,
                        rng);
}

Result<Bytes, CryptoError> encode_link_transcript(const LinkTranscript& t) {
    auto pub = encode_public_identity(t.new_identity);
    return encode_frame(labels::LINK_TRANSCRIPT_LABEL,
                        {as_bytes(t.request_id), as_bytes(t.user_id), as_bytes(t.new_device_id),
                         as_bytes(t.existing_device_id), t.new_message, t.existing_message, pub, t.kem_ciphertext});
}

Result<std::array<std::uint8_t, 32>, CryptoError> hash_link_transcript(const LinkTranscript& t) {
    Bytes frame = TRY(encode_link_transcript(t));
    return sha256(frame);
}

// Consumes spake_key and wipes it on each return path, including a wrong length or a transcript
// that can't be framed. The SPAKE2 half comes first in the 64-byte input; swapping the halves
// would give a different key.
Result<Key, CryptoError> derive_link_key(SecretBytes spake_key, const Key& kem_shared, const LinkTranscript& t) {
    if (spake_key.size() != 32) {
        std::size_t n = spake_key.size();
        spake_key.wipe();
        return std::unexpected(CryptoError::malformed("the SPAKE2 key is " + std::to_string(n) + " bytes"));
    }
    auto hash = hash_link_transcript(t);
    if (!hash) {
        spake_key.wipe();
        return std::unexpected(hash.error());
    }
    SecretArray<64> ikm;
    std::memcpy(ikm.data(), spake_key.data(), 32);
    std::memcpy(ikm.data() + 32, kem_shared.data(), 32);
    spake_key.wipe();
    return derive_labelled(ikm.view(), labels::LINK_KEY_LABEL, *hash);
}

// The MAC key is derived from the link key under its own label, so the key that seals the ark is
// not also used directly for HMAC.
Result<Mac, CryptoError> compute_link_confirmation(const Key& link_key, const LinkTranscript& t) {
    Bytes frame = TRY(encode_link_transcript(t));
    Key ck = TRY(hkdf_sha256(link_key.view(), as_bytes(labels::LINK_CONFIRM_LABEL)));
    return hmac_sha256(ck.view(), frame);
}

bool verify_link_confirmation(const Key& link_key, const LinkTranscript& t, ByteView received) {
    if (received.size() != 32) return false;
    auto want = compute_link_confirmation(link_key, t);
    return want && ct_equal(*want, received);
}

namespace {
// Ties the sealed ark to one transcript: opening it with a different request, user, device or
// message fails authentication.
Result<Bytes, CryptoError> seal_aad(const LinkTranscript& t) {
    auto hash = TRY(hash_link_transcript(t));
    return encode_frame(labels::LINK_SEAL_LABEL, {hash});
}
}  // namespace

Result<SealedBlob, CryptoError> seal_link_ark(const Key& link_key, const Key& ark, const LinkTranscript& t,
                                              RandomSource& rng) {
    Bytes aad = TRY(seal_aad(t));
    return seal(link_key, ark.view(), aad, rng);
}

Result<Key, CryptoError> open_link_ark(const Key& link_key, const SealedBlob& sealed, const LinkTranscript& t) {
    Bytes aad = TRY(seal_aad(t));
    return open_key(link_key, sealed, aad);
}

Result<Signature, CryptoError> sign_link_seal(const Identity& existing, ByteView transcript_frame, ByteView sealed_ark) {
    Bytes frame = TRY(encode_frame(labels::LINK_SEAL_SIG_LABEL, {transcript_frame, sealed_ark}));
    return ed25519_sign(existing, frame);
}

bool verify_link_seal_signature(const PublicKey32& existing, ByteView transcript_frame, ByteView sealed_ark,
                                ByteView signature) {
    auto frame = encode_frame(labels::LINK_SEAL_SIG_LABEL, {transcript_frame, sealed_ark});
    return frame && ed25519_verify_strict(existing, *frame, signature);
}

}  // namespace orvane::vault
