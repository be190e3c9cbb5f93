// ML-KEM-1024 (FIPS 203) over PQClean's clean implementation: key generation
// from the 64-byte seed d||z, encapsulation with a given 32-byte message,
// decapsulation, and the encapsulation-key check. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>

#include "orvane/vault/crypto.hpp"

namespace orvane::vault {

inline constexpr std::size_t kMlkemPublicKeyBytes = 1568;
inline constexpr std::size_t kMlkemSecretKeyBytes = 3168;
inline constexpr std::size_t kMlkemCiphertextBytes = 1568;

using MlkemPublicKey = std::array<std::uint8_t, kMlkemPublicKeyBytes>;
using MlkemCiphertext = std::array<std::uint8_t, kMlkemCiphertextBytes>;
using MlkemSecretKey = SecretArray<kMlkemSecretKeyBytes>;
using MlkemSeed = SecretArray<64>;

struct MlkemKeyPair {
    MlkemPublicKey public_key{};
    MlkemSecretKey secret_key;
};

MlkemKeyPair mlkem_keypair_from_seed(const MlkemSeed& seed);
void mlkem_encapsulate_with(const MlkemPublicKey& pk, const Key& message, MlkemCiphertext& ct, Key& shared);
Key mlkem_decapsulate(const MlkemSecretKey& sk, const MlkemCiphertext& ct);
// Every 12-bit coefficient of the four polynomials is below q = 3329.
bool mlkem_public_key_is_canonical(ByteView pk);

}  // namespace orvane::vault
