/*
 * Seals the key of a shared list to one member, and encrypts and signs the operations made on that
 * list. The list key is wrapped under a key derived from an X25519 exchange and an ML-KEM
 * encapsulation together, and the owner signs the result; open_share_seal checks the signature and
 * then retraces the steps. Operation payloads are padded, encrypted under the list key and signed
 * by their author. Both ends must build the same frames from the same context, since those frames
 * feed the key derivation, the associated data and the signatures.
 */
#include "orvane/vault/share.hpp"

#include <sodium.h>

#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::vault {

namespace {

// The wrap key depends on both shared secrets and on the hash of the context frame, so neither
// exchange alone yields it. The hash is also handed back through context_hash, because callers use
// it as the associated data of the wrap.
Result<Key, CryptoError> wrapping_key(const Key& x25519_shared, const Key& kem_shared, const ShareSealContext& ctx,
                                      const PublicIdentity& recipient, const PublicKey32& eph,
                                      const MlkemCiphertext& ct, std::array<std::uint8_t, 32>& context_hash) {
    Bytes frame = TRY(share_seal_context_frame(ctx, recipient, eph, ct));
    context_hash = sha256(frame);
    return derive_share_seal_key(x25519_shared, kem_shared, context_hash);
}

// Ties a payload to its stream, epoch, op_id and hlc; a ciphertext moved to another operation does
// not open.
Result<Bytes, CryptoError> op_aad(const ShareOpContext& ctx) {
    auto epoch = frame_number(ctx.epoch);
    return encode_frame(labels::SHARE_OP_LABEL, {as_bytes(ctx.stream_id), epoch, as_bytes(ctx.op_id), as_bytes(ctx.hlc)});
}

// Adds user_id, device_id and the sealed bytes to the fields of op_aad, under a label of its own,
// so the signature also fixes which user and device the operation is from.
Result<Bytes, CryptoError> op_sig_frame(std::string_view user_id, std::string_view device_id, const ShareOpContext& ctx,
                                        ByteView sealed) {
    auto epoch = frame_number(ctx.epoch);
    return encode_frame(labels::SHARE_OP_SIG_LABEL, {as_bytes(user_id), as_bytes(device_id), as_bytes(ctx.stream_id),
                                                     epoch, as_bytes(ctx.op_id), as_bytes(ctx.hlc), sealed});
}

}  // namespace

// Names the recipient by id and by encoded public identity, so a seal made for other public keys
// under the same id gives another wrap key.
Result<Bytes, CryptoError> share_seal_context_frame(const ShareSealContext& ctx, const PublicIdentity& recipient,
                                                    const PublicKey32& ephemeral, const MlkemCiphertext& ct) {
    auto epoch = frame_number(ctx.epoch);
    auto pub = encode_public_identity(recipient);
    return encode_frame(labels::SHARE_SEAL_CTX_LABEL,
                        {as_bytes(ctx.stream_id), epoch, as_bytes(ctx.recipient_id), pub, ephemeral, ct});
}

// The owner_id enters here and not in the seal context frame. The signature covers all of sealed,
// including the ephemeral key and the KEM ciphertext.
Result<Bytes, CryptoError> share_seal_signature_frame(const ShareSealContext& ctx, ByteView sealed) {
    auto epoch = frame_number(ctx.epoch);
    return encode_frame(labels::SHARE_SEAL_SIG_LABEL,
                        {as_bytes(ctx.owner_id), as_bytes(ctx.stream_id), epoch, as_bytes(ctx.recipient_id), sealed});
}

// A frame that can't be encoded gives false, the same as a bad signature.
bool verify_share_seal_signature(const PublicIdentity& owner, const ShareSealContext& ctx, ByteView sealed,
                                 ByteView signature) {
    auto frame = share_seal_signature_frame(ctx, sealed);
    return frame && ed25519_verify_strict(owner.ed25519_pub, *frame, signature);
}

Result<SealedListKey, CryptoError> seal_share_for_member(const Key& list_key, const ShareSealContext& ctx,
                                                         const PublicIdentity& recipient, const Identity& owner,
                                                         RandomSource& rng) {
    // Drawn anew for each seal, so the wrap key differs even for the same member and list key.
    Key eph_secret = TRY(generate_key(rng));
    PublicKey32 eph = x25519_public_of(eph_secret);
    Key x_shared;
    // libsodium returns non-zero when the shared value would be all zero, as with a low-order
    // public key; no seal is made then.
    if (crypto_scalarmult_curve25519(x_shared.data(), eph_secret.data(), recipient.x25519_pub.data()) != 0)
        return std::unexpected(CryptoError::encryption());  // a non-contributory peer key
    eph_secret.clear();
    KemEncapsulation enc = TRY(kem_encapsulate(recipient, rng));
    std::array<std::uint8_t, 32> context_hash{};
    // Also fills context_hash, so it must come before seal, which takes the hash as associated
    // data.
    Key wrap_key = TRY(wrapping_key(x_shared, enc.shared_secret, ctx, recipient, eph, enc.ciphertext, context_hash));
    SealedBlob blob = TRY(seal(wrap_key, list_key.view(), context_hash, rng));
    SealedListKey out;
    // Layout of the 1672 bytes: ephemeral public key at 0, KEM ciphertext at 32, nonce at 1600,
    // and at 1624 the 32-byte list key encrypted with its 16-byte tag. open_share_seal reads by
    // the same offsets, so they must change together.
    std::memcpy(out.sealed.data(), eph.data(), 32);
    std::memcpy(out.sealed.data() + 32, enc.ciphertext.data(), kMlkemCiphertextBytes);
    std::memcpy(out.sealed.data() + 1600, blob.nonce.data(), 24);
    std::memcpy(out.sealed.data() + 1624, blob.ciphertext.data(), 48);
    Bytes frame = TRY(share_seal_signature_frame(ctx, out.sealed));
    out.signature = ed25519_sign(owner, frame);
    return out;
}

Result<Key, CryptoError> open_share_seal(const Identity& self, const PublicIdentity& owner, const ShareSealContext& ctx,
                                         ByteView sealed, ByteView signature) {
    // Comes first, so no field is parsed and no secret key is used on bytes the owner did not
    // sign.
    if (!verify_share_seal_signature(owner, ctx, sealed, signature)) return std::unexpected(CryptoError::unwrap());
    if (sealed.size() < 1624 + kTagBytes)
        return std::unexpected(CryptoError::malformed("a sealed list key is " + std::to_string(sealed.size()) +
                                                      " bytes, not 1672"));
    PublicKey32 eph{};
    std::memcpy(eph.data(), sealed.data(), 32);
    MlkemCiphertext ct{};
    std::memcpy(ct.data(), sealed.data() + 32, kMlkemCiphertextBytes);
    SealedBlob blob;
    std::memcpy(blob.nonce.data(), sealed.data() + 1600, 24);
    blob.ciphertext.assign(sealed.begin() + 1624, sealed.end());
    Key x_shared;
    if (crypto_scalarmult_curve25519(x_shared.data(), self.x25519_secret.data(), eph.data()) != 0)
        return std::unexpected(CryptoError::unwrap());
    // Gives no error for a ciphertext made for someone else: the secret is then a different one,
    // and the mismatch shows when open_sealed fails.
    Key kem_shared = kem_decapsulate(self, ct);
    std::array<std::uint8_t, 32> context_hash{};
    // The recipient's identity is rebuilt from self. If it differs from the one the owner sealed
    // to, the hashes differ and the wrap doesn't open.
    Key wrap_key = TRY(wrapping_key(x_shared, kem_shared, ctx, public_identity_of(self), eph, ct, context_hash));
    SecretBytes plain = TRY(open_sealed(wrap_key, blob, context_hash));
    return key_from_slice(plain.mutable_span());
}

// Padding comes before encryption, so the length of the ciphertext follows the padded size and not
// the exact payload.
Result<SealedBlob, CryptoError> seal_share_op_payload(const Key& list_key, const ShareOpContext& ctx, ByteView payload,
                                                      RandomSource& rng) {
    Bytes aad = TRY(op_aad(ctx));
    SecretBytes padded = pad_to_bucket(payload);
    return seal(list_key, padded.span(), aad, rng);
}

// The padding is taken off only after open_sealed has accepted the tag and the context.
Result<SecretBytes, CryptoError> open_share_op_payload(const Key& list_key, const ShareOpContext& ctx,
                                                       const SealedBlob& sealed) {
    Bytes aad = TRY(op_aad(ctx));
    SecretBytes padded = TRY(open_sealed(list_key, sealed, aad));
    return unpad_bucket(std::move(padded));
}

// Signs the encrypted payload, so the signature can be checked without the list key.
Result<Signature, CryptoError> sign_share_op(const Identity& author, std::string_view user_id,
                                             std::string_view device_id, const ShareOpContext& ctx, ByteView sealed) {
    Bytes frame = TRY(op_sig_frame(user_id, device_id, ctx, sealed));
    return ed25519_sign(author, frame);
}

bool verify_share_op_signature(const PublicKey32& author, std::string_view user_id, std::string_view device_id,
                               const ShareOpContext& ctx, ByteView sealed, ByteView signature) {
    auto frame = op_sig_frame(user_id, device_id, ctx, sealed);
    return frame && ed25519_verify_strict(author, *frame, signature);
}

}  // namespace orvane::vault
