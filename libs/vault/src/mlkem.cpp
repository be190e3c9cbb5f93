/*
 * Wraps ML-KEM-1024 from PQClean. Key generation takes a seed and encapsulation takes its message
 * as an argument, so equal inputs give equal outputs, and a separate check tests how a public key
 * is encoded.
 */
#include "orvane/vault/mlkem.hpp"

#include "orvane/vault/crypto.hpp"

extern "C" {
#include "kem.h"

// The non-derandomised entry points of the library need a random source;
// ours always pass their own randomness, so this only serves the linker.
int PQCLEAN_randombytes(uint8_t* output, size_t n) {
    return orvane::vault::system_random().fill(std::span<uint8_t>(output, n)) ? 0 : -1;
}
}

// The wrappers hand over raw pointers without lengths, so a size mismatch would read or write past
// a buffer. These asserts stop the build instead.
static_assert(PQCLEAN_MLKEM1024_CLEAN_CRYPTO_PUBLICKEYBYTES == orvane::vault::kMlkemPublicKeyBytes);
static_assert(PQCLEAN_MLKEM1024_CLEAN_CRYPTO_SECRETKEYBYTES == orvane::vault::kMlkemSecretKeyBytes);
static_assert(PQCLEAN_MLKEM1024_CLEAN_CRYPTO_CIPHERTEXTBYTES == orvane::vault::kMlkemCiphertextBytes);

namespace orvane::vault {

MlkemKeyPair mlkem_keypair_from_seed(const MlkemSeed& seed) {
    MlkemKeyPair kp;
    PQCLEAN_MLKEM1024_CLEAN_crypto_kem_keypair_derand(kp.public_key.data(), kp.secret_key.data(), seed.data());
    return kp;
}

void mlkem_encapsulate_with(const MlkemPublicKey& pk, const Key& message, MlkemCiphertext& ct, Key& shared) {
    PQCLEAN_MLKEM1024_CLEAN_crypto_kem_enc_derand(ct.data(), shared.data(), pk.data(), message.data());
}

Key mlkem_decapsulate(const MlkemSecretKey& sk, const MlkemCiphertext& ct) {
    Key shared;
    // ML-KEM rejects implicitly: an altered ciphertext yields an unrelated secret and no error, so
    // a mismatch shows only once the secret is used.
    PQCLEAN_MLKEM1024_CLEAN_crypto_kem_dec(shared.data(), ct.data(), sk.data());
    return shared;
}

bool mlkem_public_key_is_canonical(ByteView pk) {
    if (pk.size() != kMlkemPublicKeyBytes) return false;
    // Three bytes hold two 12-bit coefficients, low bits first, and each must be below the modulus
    // 3329. Bytes 01 0d 00 give a = 0xd01 = 3329 and are refused, while 00 0d 00 gives 3328 and
    // passes. The last 32 bytes are a seed, not coefficients, so the loop stops at 1536.
    for (std::size_t i = 0; i + 3 <= 4 * 384; i += 3) {
        unsigned a = pk[i] | ((pk[i + 1] & 0x0f) << 8);
        unsigned b = (pk[i + 1] >> 4) | (pk[i + 2] << 4);
        if (a >= 3329 || b >= 3329) return false;
    }
    return true;
}

}  // namespace orvane::vault
