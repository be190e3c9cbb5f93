// Device-link cryptography: the one-time code, the SPAKE2 starts of both
// computers, the transcript that binds both of them, the link key mixed from
// SPAKE2 and ML-KEM, the key confirmation and the ARK sealed and signed for
// the new computer. Pure functions; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "orvane/base/secret.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/spake2.hpp"

namespace orvane::vault {

struct LinkTranscript {
    std::string request_id;
    std::string user_id;
    std::string new_device_id;
    std::string existing_device_id;
    Spake2Message new_message{};
    Spake2Message existing_message{};
    PublicIdentity new_identity;
    MlkemCiphertext kem_ciphertext{};
};

// Eight ASCII digits, leading zeros kept, equally likely.
Result<base::SecretString, CryptoError> generate_link_code(RandomSource& rng = system_random());
// A failing random source is an Rng error, never a crash.
Result<Spake2Start, CryptoError> start_link_pake_new(std::string_view code, RandomSource& rng = system_random());
Result<Spake2Start, CryptoError> start_link_pake_existing(std::string_view code, RandomSource& rng = system_random());

Result<Bytes, CryptoError> encode_link_transcript(const LinkTranscript& t);
Result<std::array<std::uint8_t, 32>, CryptoError> hash_link_transcript(const LinkTranscript& t);
// The SPAKE2 key is wiped on every path.
Result<Key, CryptoError> derive_link_key(SecretBytes spake_key, const Key& kem_shared, const LinkTranscript& t);
Result<Mac, CryptoError> compute_link_confirmation(const Key& link_key, const LinkTranscript& t);
bool verify_link_confirmation(const Key& link_key, const LinkTranscript& t, ByteView received);
Result<SealedBlob, CryptoError> seal_link_ark(const Key& link_key, const Key& ark, const LinkTranscript& t,
                                              RandomSource& rng = system_random());
Result<Key, CryptoError> open_link_ark(const Key& link_key, const SealedBlob& sealed, const LinkTranscript& t);
Result<Signature, CryptoError> sign_link_seal(const Identity& existing, ByteView transcript_frame, ByteView sealed_ark);
bool verify_link_seal_signature(const PublicKey32& existing, ByteView transcript_frame, ByteView sealed_ark,
                                ByteView signature);

}  // namespace orvane::vault
