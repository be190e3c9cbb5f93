/*
 * Creates, stores and uses a device's key set: an X25519 key, an Ed25519 signing key and an ML-KEM
 * key. Only the secrets and seeds are serialized, and identity_from_secrets rebuilds the derived
 * halves whenever keys are generated or decoded. Stored keys are sealed under a key derived from
 * the ark, with the user id and generation as associated data. The fixed-size public encoding
 * feeds device certificates and the safety code, so its layout can't change without invalidating
 * signatures and codes already made.
 */
#include "orvane/vault/identity.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::vault {

PublicKey32 x25519_public_of(const Key& secret) {
    PublicKey32 pub{};
    crypto_scalarmult_curve25519_base(pub.data(), secret.data());
    return pub;
}

// The same three secrets always give the same identity, which is why storage can leave out the
// public keys.
Identity identity_from_secrets(const Key& x25519_secret, const Key& ed25519_seed, const MlkemSeed& mlkem_seed) {
    Identity id;
    id.x25519_secret = x25519_secret;
    id.ed25519_secret = ed25519_seed;
    id.mlkem_seed = mlkem_seed;
    // libsodium signs with its 64-byte secret key, not with the 32-byte seed. The seed is kept in
    // ed25519_secret for storage and the expanded key in ed25519_signing_key for signing.
    crypto_sign_ed25519_seed_keypair(id.ed25519_pub.data(), id.ed25519_signing_key.data(), ed25519_seed.data());
    MlkemKeyPair kp = mlkem_keypair_from_seed(mlkem_seed);
    id.mlkem_pub = kp.public_key;
    return id;
}

Result<Identity, CryptoError> generate_identity(RandomSource& rng) {
    Key x = TRY(generate_key(rng));
    Key ed = TRY(generate_key(rng));
    MlkemSeed seed;
    TRY(rng.fill(seed.span()));
    return identity_from_secrets(x, ed, seed);
}

PublicIdentity public_identity_of(const Identity& id) {
    return PublicIdentity{x25519_public_of(id.x25519_secret), id.ed25519_pub, id.mlkem_pub};
}

// Layout: version byte 2 at offset 0, X25519 secret at 1, Ed25519 seed at 33 and ML-KEM seed at
// 65, ending at 129. decode_identity_keys reads the same offsets, so both must change together,
// along with the version.
SecretArray<kIdentitySecretBytes> encode_identity_keys(const Identity& id) {
    SecretArray<kIdentitySecretBytes> out;
    out[0] = 2;
    std::memcpy(out.data() + 1, id.x25519_secret.data(), 32);
    std::memcpy(out.data() + 33, id.ed25519_secret.data(), 32);
    std::memcpy(out.data() + 65, id.mlkem_seed.data(), 64);
    return out;
}

// Destroys the caller's buffer whether decoding succeeds or not. The length is tested first, so
// the version byte is read only when it exists.
Result<Identity, CryptoError> decode_identity_keys(std::span<std::uint8_t> owned) {
    if (owned.size() != kIdentitySecretBytes || owned[0] != 2) {
        std::size_t n = owned.size();
        wipe(owned.data(), n);
        return std::unexpected(
            CryptoError::malformed("stored device keys: " + std::to_string(n) + " bytes, not version 2"));
    }
    Key x, ed;
    MlkemSeed seed;
    std::memcpy(seed.data(), owned.data() + 65, 64);
    // Each secret is cleared from the source as soon as it is copied, so it exists in both places
    // only briefly; the last wipe covers the whole buffer.
    wipe(owned.data() + 65, 64);
    std::memcpy(x.data(), owned.data() + 1, 32);
    wipe(owned.data() + 1, 32);
    std::memcpy(ed.data(), owned.data() + 33, 32);
    wipe(owned.data(), owned.size());
    return identity_from_secrets(x, ed, seed);
}

// X25519 at offset 0, Ed25519 at 32 and ML-KEM at 64, making 32 + 32 + 1568 = 1632 bytes. There
// are no length prefixes because each part has a fixed size.
std::array<std::uint8_t, kPublicIdentityBytes> encode_public_identity(const PublicIdentity& id) {
    std::array<std::uint8_t, kPublicIdentityBytes> out{};
    std::memcpy(out.data(), id.x25519_pub.data(), 32);
    std::memcpy(out.data() + 32, id.ed25519_pub.data(), 32);
    std::memcpy(out.data() + 64, id.mlkem_pub.data(), kMlkemPublicKeyBytes);
    return out;
}

// Each length is checked before the key is used, because the libsodium point check and the copies
// below read a fixed number of bytes through a bare pointer.
Result<PublicIdentity, CryptoError> public_identity_from_parts(ByteView x25519, ByteView ed25519, ByteView mlkem) {
    if (x25519.size() != 32) return std::unexpected(CryptoError::malformed("X25519 public key isn't 32 bytes"));
    if (ed25519.size() != 32) return std::unexpected(CryptoError::malformed("Ed25519 public key isn't 32 bytes"));
    // libsodium's point check also refuses small-order points, which strict
    // verification would refuse anyway.
    if (crypto_core_ed25519_is_valid_point(ed25519.data()) != 1)
        return std::unexpected(CryptoError::malformed("invalid Ed25519 public key"));
    if (mlkem.size() != kMlkemPublicKeyBytes)
        return std::unexpected(CryptoError::malformed("ML-KEM public key: " + std::to_string(mlkem.size()) +
                                                      " bytes, not 1568"));
    if (!mlkem_public_key_is_canonical(mlkem))
        return std::unexpected(CryptoError::malformed("ML-KEM public key: not in canonical form"));
    PublicIdentity id;
    std::memcpy(id.x25519_pub.data(), x25519.data(), 32);
    std::memcpy(id.ed25519_pub.data(), ed25519.data(), 32);
    std::memcpy(id.mlkem_pub.data(), mlkem.data(), kMlkemPublicKeyBytes);
    return id;
}

Result<PublicIdentity, CryptoError> decode_public_identity(ByteView bytes) {
    if (bytes.size() != kPublicIdentityBytes)
        return std::unexpected(CryptoError::malformed("device public keys are " + std::to_string(bytes.size()) +
                                                      " bytes, not 1632"));
    return public_identity_from_parts(bytes.subspan(0, 32), bytes.subspan(32, 32), bytes.subspan(64));
}

// The random source is used only for the 32-byte message; the ciphertext and shared secret follow
// from that message and the recipient's public key.
Result<KemEncapsulation, CryptoError> kem_encapsulate(const PublicIdentity& to, RandomSource& rng) {
    Key message = TRY(generate_key(rng));
    KemEncapsulation out;
    mlkem_encapsulate_with(to.mlkem_pub, message, out.ciphertext, out.shared_secret);
    return out;
}

// The ML-KEM secret key is rebuilt from the seed on each call. There is no error result: ML-KEM
// answers a ciphertext that doesn't match with an unrelated key, so a mismatch shows up only when
// that key is used later.
Key kem_decapsulate(const Identity& id, const MlkemCiphertext& ct) {
    MlkemKeyPair kp = mlkem_keypair_from_seed(id.mlkem_seed);
    return mlkem_decapsulate(kp.secret_key, ct);
}

namespace {
// A blob sealed for one user or generation won't open under another, even with the same ark.
Result<Bytes, CryptoError> identity_aad(std::string_view user_id, std::uint64_t generation) {
    auto n = frame_number(generation);
    return encode_frame(labels::IDENTITY_WRAP_LABEL, {as_bytes(user_id), n});
}
}  // namespace

Result<SealedBlob, CryptoError> wrap_identity_keys(const Key& ark, std::string_view user_id, std::uint64_t generation,
                                                   const Identity& id, RandomSource& rng) {
    Bytes aad = TRY(identity_aad(user_id, generation));
    Key key = TRY(hkdf_sha256(ark.view(), as_bytes(labels::IDENTITY_WRAP_LABEL)));
    auto plain = encode_identity_keys(id);
    return seal(key, plain.view(), aad, rng);
}

Result<Identity, CryptoError> unwrap_identity_keys(const Key& ark, std::string_view user_id, std::uint64_t generation,
                                                   const SealedBlob& sealed) {
    Bytes aad = TRY(identity_aad(user_id, generation));
    Key key = TRY(hkdf_sha256(ark.view(), as_bytes(labels::IDENTITY_WRAP_LABEL)));
    auto plain = open_sealed(key, sealed, aad);
    // The cause of a failed opening is replaced with the plain unwrap error. Errors from decoding
    // keys that did open are passed on unchanged.
    if (!plain) return std::unexpected(CryptoError::unwrap());
    return decode_identity_keys(plain->mutable_span());
}

Signature ed25519_sign(const Identity& signer, ByteView message) {
    Signature sig{};
    crypto_sign_ed25519_detached(sig.data(), nullptr, message.data(), message.size(),
                                 signer.ed25519_signing_key.data());
    return sig;
}

// The signer is a pure function of the ark and the user id, so a holder of both can recreate the
// key pair without storing it.
Result<KitSigner, CryptoError> derive_kit_signer(const Key& ark, std::string_view user_id) {
    const Key seed = TRY(derive_labelled(ark.view(), labels::KIT_PROOF_LABEL, as_bytes(user_id)));
    KitSigner signer;
    crypto_sign_ed25519_seed_keypair(signer.pub.data(), signer.signing_key.data(), seed.data());
    return signer;
}

Signature ed25519_sign(const KitSigner& signer, ByteView message) {
    Signature sig{};
    crypto_sign_ed25519_detached(sig.data(), nullptr, message.data(), message.size(), signer.signing_key.data());
    return sig;
}

bool ed25519_verify_strict(const PublicKey32& key, ByteView message, ByteView signature) {
    // libsodium reads 64 bytes through the pointer without knowing the real length, so a shorter
    // signature has to be turned away here.
    if (signature.size() != 64) return false;
    // libsodium's verification is the strict one: it refuses a non-reduced S,
    // a small-order R or key and a non-canonical key encoding.
    return crypto_sign_ed25519_verify_detached(signature.data(), message.data(), message.size(), key.data()) == 0;
}

// Signing and verifying both build their message here, so the two can't drift apart. The signature
// covers the user id, device id, public keys and issue time.
Result<Bytes, CryptoError> device_certificate_frame(const DeviceCertificate& cert) {
    auto pub = encode_public_identity(cert.device);
    auto issued = frame_number(cert.issued_at);
    return encode_frame(labels::DEVICE_CERT_LABEL, {as_bytes(cert.user_id), as_bytes(cert.device_id), pub, issued});
}

Result<Signature, CryptoError> sign_device_certificate(const Identity& account, const DeviceCertificate& cert) {
    Bytes frame = TRY(device_certificate_frame(cert));
    return ed25519_sign(account, frame);
}

bool verify_device_certificate(const PublicIdentity& account, const DeviceCertificate& cert, ByteView signature) {
    auto frame = device_certificate_frame(cert);
    return frame && ed25519_verify_strict(account.ed25519_pub, *frame, signature);
}

// Sorts the two encodings before hashing, so both parties get the same code whichever identity
// they pass first. The encodings have equal, fixed lengths, so they can be joined without
// separators.
std::string compute_safety_code(const PublicIdentity& a, const PublicIdentity& b) {
    auto ea = encode_public_identity(a);
    auto eb = encode_public_identity(b);
    const auto* first = &ea;
    const auto* second = &eb;
    if (std::lexicographical_compare(eb.begin(), eb.end(), ea.begin(), ea.end())) std::swap(first, second);
    crypto_hash_sha256_state st;
    crypto_hash_sha256_init(&st);
    crypto_hash_sha256_update(&st, reinterpret_cast<const std::uint8_t*>(labels::ACCOUNT_SAFETY_LABEL.data()),
                              labels::ACCOUNT_SAFETY_LABEL.size());
    crypto_hash_sha256_update(&st, first->data(), first->size());
    crypto_hash_sha256_update(&st, second->data(), second->size());
    std::uint8_t digest[32];
    crypto_hash_sha256_final(&st, digest);
    std::string out;
    for (int i = 0; i < 6; ++i) {
        std::uint64_t v = 0;
        // Each group takes five digest bytes as a 40-bit big-endian number, so six groups use 30
        // of the 32 bytes. The bytes 00 00 01 86 a1 make 100001, which prints as 00001. With 40
        // bits the bias from the modulo is negligible.
        for (int k = 0; k < 5; ++k) v = (v << 8) | digest[5 * i + k];
        char buf[8];
        std::snprintf(buf, sizeof buf, "%05u", static_cast<unsigned>(v % 100000));
        if (i) out += ' ';
        out += buf;
    }
    return out;
}

}  // namespace orvane::vault
