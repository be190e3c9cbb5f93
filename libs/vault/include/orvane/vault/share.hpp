// Shared lists: a list key sealed to one member by ephemeral X25519 plus
// ML-KEM-1024 and signed by the owner, and shared-list operations padded,
// sealed under the list key and signed by their author. Pure functions; any
// thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::vault {

// Equals the sum of a 32-byte X25519 public key, a 1568-byte ML-KEM-1024 ciphertext, and a 32-byte
// list key sealed with its 24-byte nonce and 16-byte tag: 32 + 1568 + 72 = 1672.
inline constexpr std::size_t kSealedListKeyBytes = 1672;

// Sealing, opening, signing and verifying all take this context, so both ends have to fill in
// identical ids and epoch. The epoch starts at 0 here, while OpContext in sync_crypto.hpp starts
// at 1.
struct ShareSealContext {
    std::string stream_id;
    std::string owner_id;
    std::string recipient_id;
    std::uint64_t epoch = 0;
};

// The sealed part has a fixed size here, but open_share_seal takes both parts as plain views, so
// bytes read from elsewhere can reach it with any length.
struct SealedListKey {
    std::array<std::uint8_t, kSealedListKeyBytes> sealed{};
    Signature signature{};
};

Result<SealedListKey, CryptoError> seal_share_for_member(const Key& list_key, const ShareSealContext& ctx,
                                                         const PublicIdentity& recipient, const Identity& owner,
                                                         RandomSource& rng = system_random());
// The owner's signature is checked before anything is decrypted.
Result<Key, CryptoError> open_share_seal(const Identity& self, const PublicIdentity& owner, const ShareSealContext& ctx,
                                         ByteView sealed, ByteView signature);
Result<Bytes, CryptoError> share_seal_signature_frame(const ShareSealContext& ctx, ByteView sealed);
bool verify_share_seal_signature(const PublicIdentity& owner, const ShareSealContext& ctx, ByteView sealed,
                                 ByteView signature);
Result<Bytes, CryptoError> share_seal_context_frame(const ShareSealContext& ctx, const PublicIdentity& recipient,
                                                    const PublicKey32& ephemeral, const MlkemCiphertext& ct);

struct ShareOpContext {
    std::string stream_id;
    std::string op_id;
    std::string hlc;
    std::uint64_t epoch = 0;
};

Result<SealedBlob, CryptoError> seal_share_op_payload(const Key& list_key, const ShareOpContext& ctx, ByteView payload,
                                                      RandomSource& rng = system_random());
Result<SecretBytes, CryptoError> open_share_op_payload(const Key& list_key, const ShareOpContext& ctx,
                                                       const SealedBlob& sealed);
// Takes the sealed bytes, not the payload, so seal_share_op_payload has to run first. The author's
// user and device ids are passed apart from the context and must be given again to
// verify_share_op_signature.
Result<Signature, CryptoError> sign_share_op(const Identity& author, std::string_view user_id,
                                             std::string_view device_id, const ShareOpContext& ctx, ByteView sealed);
bool verify_share_op_signature(const PublicKey32& author, std::string_view user_id, std::string_view device_id,
                               const ShareOpContext& ctx, ByteView sealed, ByteView signature);

}  // namespace orvane::vault
