// Device and account identities (X25519, Ed25519 and ML-KEM-1024 keys), their
// secret and public encodings and checks, the identity sealed under the ARK,
// ML-KEM encapsulation, device certificates, strict Ed25519 and the safety
// code. Pure functions over caller-owned values; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/mlkem.hpp"

namespace orvane::vault {

using Signature = std::array<std::uint8_t, 64>;
using PublicKey32 = std::array<std::uint8_t, 32>;

inline constexpr std::size_t kIdentitySecretBytes = 129;
inline constexpr std::size_t kPublicIdentityBytes = 1632;

struct PublicIdentity {
    PublicKey32 x25519_pub{};
    PublicKey32 ed25519_pub{};
    MlkemPublicKey mlkem_pub{};
    friend bool operator==(const PublicIdentity&, const PublicIdentity&) = default;
};

struct Identity {
    Key x25519_secret;
    Key ed25519_secret;      // the RFC 8032 seed
    MlkemSeed mlkem_seed;    // d then z
    SecretArray<64> ed25519_signing_key;  // seed then public key
    PublicKey32 ed25519_pub{};
    MlkemPublicKey mlkem_pub{};
};

Result<Identity, CryptoError> generate_identity(RandomSource& rng = system_random());
Identity identity_from_secrets(const Key& x25519_secret, const Key& ed25519_seed, const MlkemSeed& mlkem_seed);
PublicIdentity public_identity_of(const Identity& id);
PublicKey32 x25519_public_of(const Key& secret);

// Version 2: [2, x25519 secret, ed25519 seed, ML-KEM seed].
SecretArray<kIdentitySecretBytes> encode_identity_keys(const Identity& id);
// The input is wiped on every path.
Result<Identity, CryptoError> decode_identity_keys(std::span<std::uint8_t> owned);

std::array<std::uint8_t, kPublicIdentityBytes> encode_public_identity(const PublicIdentity& id);
Result<PublicIdentity, CryptoError> decode_public_identity(ByteView bytes);
Result<PublicIdentity, CryptoError> public_identity_from_parts(ByteView x25519, ByteView ed25519, ByteView mlkem);

struct KemEncapsulation {
    MlkemCiphertext ciphertext{};
    Key shared_secret;
};
// A failing random source is an Rng error, never a crash.
Result<KemEncapsulation, CryptoError> kem_encapsulate(const PublicIdentity& to, RandomSource& rng = system_random());
Key kem_decapsulate(const Identity& id, const MlkemCiphertext& ct);

Result<SealedBlob, CryptoError> wrap_identity_keys(const Key& ark, std::string_view user_id, std::uint64_t generation,
                                                   const Identity& id, RandomSource& rng = system_random());
Result<Identity, CryptoError> unwrap_identity_keys(const Key& ark, std::string_view user_id, std::uint64_t generation,
                                                   const SealedBlob& sealed);

// Deterministic Ed25519 (RFC 8032) and its strict verification: S reduced,
// neither R nor the key of small order.
Signature ed25519_sign(const Identity& signer, ByteView message);

// The Ed25519 pair the account key derives for `user_id`: every computer that
// holds the account key, one opened with the Recovery Kit among them, signs
// with the same key, whose public half the account publishes.
struct KitSigner {
    SecretArray<64> signing_key;  // seed then public key
    PublicKey32 pub{};
};
Result<KitSigner, CryptoError> derive_kit_signer(const Key& ark, std::string_view user_id);
Signature ed25519_sign(const KitSigner& signer, ByteView message);
bool ed25519_verify_strict(const PublicKey32& key, ByteView message, ByteView signature);

struct DeviceCertificate {
    std::string user_id;
    std::string device_id;
    PublicIdentity device;
    std::uint64_t issued_at = 0;  // whole seconds since the epoch
};

Result<Bytes, CryptoError> device_certificate_frame(const DeviceCertificate& cert);
Result<Signature, CryptoError> sign_device_certificate(const Identity& account, const DeviceCertificate& cert);
bool verify_device_certificate(const PublicIdentity& account, const DeviceCertificate& cert, ByteView signature);

// Six groups of five digits; the same whichever side computes it.
std::string compute_safety_code(const PublicIdentity& a, const PublicIdentity& b);

}  // namespace orvane::vault
