/*
 * Handles invites built on a 16-byte secret that travels as base64url text. From that secret and
 * the invite id it derives separate keys, by label, for proving possession, for binding a joiner's
 * public keys and for sealing a bundle of stream keys. Sealing goes through framing, padding and
 * encryption, and opening undoes those steps in reverse. The invite id enters each derivation, so
 * the same secret used with another id gives unrelated keys.
 */
#include "orvane/vault/invite.hpp"

#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"
#include "orvane/base/hex.hpp"
#include "orvane/base/unicode.hpp"

namespace orvane::vault {

namespace {

const char* kNotWellFormed = "an invite bundle is not well formed";

Result<Key, CryptoError> bundle_key(const Secret16& secret, std::string_view invite_id) {
    return derive_from_invite_secret(secret, labels::INVITE_LABEL, as_bytes(invite_id));
}

// The id is also authenticated as associated data, under a label different from the one used for
// the key.
Result<Bytes, CryptoError> bundle_aad(std::string_view invite_id) {
    return encode_frame(labels::INVITE_SEAL_LABEL, {as_bytes(invite_id)});
}

}  // namespace

base::SecretString invite_secret_text(const Secret16& secret) {
    std::string text = base64url_encode(secret.view());
    return base::SecretString::take(std::move(text));
}

// Sixteen bytes are 128 bits, which take 22 base64url characters without padding. Surrounding
// white space is tolerated, but an equals sign is refused before decoding.
Result<Secret16, CryptoError> parse_invite_secret(std::string_view text) {
    const auto refuse = [] {
        return std::unexpected(CryptoError::malformed("an invite link's secret isn't 22 base64url characters"));
    };
    std::string_view trimmed = base::trim_white_space(text);
    if (trimmed.find('=') != std::string_view::npos) return refuse();
    auto bytes = base64url_decode(trimmed);
    if (!bytes || bytes->size() != 16) {
        // Text that decodes to the wrong length may still be most of a real secret, so the bytes
        // are wiped before refusing.
        if (bytes) wipe(bytes->data(), bytes->size());
        return refuse();
    }
    Secret16 s;
    std::memcpy(s.data(), bytes->data(), 16);
    wipe(bytes->data(), bytes->size());
    return s;
}

Result<Key, CryptoError> derive_invite_proof(const Secret16& secret, std::string_view invite_id) {
    return derive_from_invite_secret(secret, labels::INVITE_PROOF_LABEL, as_bytes(invite_id));
}

// The hash lets a proof be checked later without keeping the proof itself.
std::string invite_proof_hash_hex(const Key& proof) {
    return base::lower_hex(sha256(proof.view()));
}

// The MAC covers the invite, the user and all three public keys, so swapping a key or reusing the
// MAC for another user breaks it.
Result<Mac, CryptoError> compute_invite_binding(const Secret16& secret, std::string_view invite_id,
                                                std::string_view user_id, const PublicIdentity& joiner) {
    auto pub = encode_public_identity(joiner);
    Bytes frame = TRY(encode_frame(labels::INVITE_BIND_LABEL, {as_bytes(invite_id), as_bytes(user_id), pub}));
    Key bind_key = TRY(derive_from_invite_secret(secret, labels::INVITE_BIND_LABEL, as_bytes(invite_id)));
    return hmac_sha256(bind_key.view(), frame);
}

bool verify_invite_binding(const Secret16& secret, std::string_view invite_id, std::string_view user_id,
                           const PublicIdentity& joiner, ByteView presented) {
    auto want = compute_invite_binding(secret, invite_id, user_id, joiner);
    // The length is checked before the constant-time comparison, and a binding that can't be
    // computed counts as a mismatch.
    return want && presented.size() == 32 && ct_equal(*want, presented);
}

Result<Bytes, CryptoError> seal_invite_bundle(const Secret16& secret, std::string_view invite_id,
                                              const InviteBundle& bundle, RandomSource& rng) {
    if (bundle.keys.empty()) return std::unexpected(CryptoError::malformed("an invite carries at least one key"));
    Key key = TRY(bundle_key(secret, invite_id));
    auto owner = encode_public_identity(bundle.owner_public);
    auto roster_version = frame_number(bundle.roster_version);
    std::vector<std::array<std::uint8_t, 8>> epochs;
    // The reserve is required, not an optimization: fields keeps views into the elements of
    // epochs, and a reallocation while the loop adds more would leave the earlier views dangling.
    epochs.reserve(bundle.keys.size());
    std::vector<ByteView> fields = {as_bytes(bundle.owner_user_id), owner, roster_version};
    for (const auto& k : bundle.keys) {
        epochs.push_back(frame_number(k.epoch));
        fields.push_back(as_bytes(k.stream_id));
        fields.push_back(epochs.back());
        fields.push_back(k.key.view());
    }
    auto frame = encode_frame(labels::INVITE_BUNDLE_LABEL, fields);
    if (!frame) return std::unexpected(frame.error());
    SecretBytes plain = SecretBytes::copy_of(*frame);
    // The plain frame holds the stream keys, so it is wiped once copied into a SecretBytes.
    wipe(frame->data(), frame->size());
    // Padding keeps the sealed size from revealing the exact number of keys or the lengths of the
    // ids.
    SecretBytes padded = pad_to_bucket(plain.span());
    Bytes aad = TRY(bundle_aad(invite_id));
    SealedBlob blob = TRY(seal(key, padded.span(), aad, rng));
    return sealed_blob_to_bytes(blob);
}

Result<InviteKey, CryptoError> read_invite_key_entry(ByteView stream_id, ByteView epoch, ByteView key) {
    if (key.size() != 32 || !base::is_valid_utf8(as_text(stream_id))) return std::unexpected(CryptoError::malformed(kNotWellFormed));
    InviteKey out;
    out.epoch = TRY(read_frame_number(epoch));
    out.stream_id.assign(reinterpret_cast<const char*>(stream_id.data()), stream_id.size());
    std::memcpy(out.key.data(), key.data(), 32);
    return out;
}

Result<InviteBundle, CryptoError> open_invite_bundle(const Secret16& secret, std::string_view invite_id, ByteView sealed) {
    // Too short to hold even the nonce. The error is the same as for a failed decryption.
    if (sealed.size() < kNonceBytes) return std::unexpected(CryptoError::unwrap());
    SealedBlob blob;
    std::memcpy(blob.nonce.data(), sealed.data(), kNonceBytes);
    blob.ciphertext.assign(sealed.begin() + kNonceBytes, sealed.end());
    Key key = TRY(bundle_key(secret, invite_id));
    Bytes aad = TRY(bundle_aad(invite_id));
    auto padded = open_sealed(key, blob, aad);
    if (!padded) return std::unexpected(CryptoError::unwrap());
    // The decoded fields are views into plain, so it has to stay alive until the bundle has been
    // filled.
    SecretBytes plain = TRY(unpad_bucket(std::move(*padded)));
    auto fields = TRY(decode_frame(labels::INVITE_BUNDLE_LABEL, plain.span()));
    // Three header fields are followed by three per key, and at least one key is required: 6 or 9
    // fields pass, while 3, 7 or 8 don't. This check also keeps the loop's i + 2 in bounds.
    if (fields.size() < 6 || (fields.size() - 3) % 3 != 0 || !base::is_valid_utf8(as_text(fields[0])))
        return std::unexpected(CryptoError::malformed(kNotWellFormed));
    InviteBundle bundle;
    for (std::size_t i = 3; i < fields.size(); i += 3)
        bundle.keys.push_back(TRY(read_invite_key_entry(fields[i], fields[i + 1], fields[i + 2])));
    bundle.owner_user_id.assign(reinterpret_cast<const char*>(fields[0].data()), fields[0].size());
    bundle.owner_public = TRY(decode_public_identity(fields[1]));
    bundle.roster_version = TRY(read_frame_number(fields[2]));
    return bundle;
}

}  // namespace orvane::vault
