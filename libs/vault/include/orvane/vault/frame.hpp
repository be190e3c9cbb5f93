// Frames (a label, a zero byte, then length-prefixed fields), labelled key
// derivations and bucket padding of plaintexts before sealing. Pure
// functions; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "orvane/vault/crypto.hpp"

namespace orvane::vault {

// An unsigned number as a frame field: 8 bytes, big-endian.
std::array<std::uint8_t, 8> frame_number(std::uint64_t value);

Result<Bytes, CryptoError> encode_frame(std::string_view label, std::span<const ByteView> fields);
Result<Bytes, CryptoError> encode_frame(std::string_view label, std::initializer_list<ByteView> fields);
// The fields are views into `frame`.
Result<std::vector<ByteView>, CryptoError> decode_frame(std::string_view label, ByteView frame);
Result<std::uint64_t, CryptoError> read_frame_number(ByteView field);

// hkdf_sha256(ikm, label || 0x00 || context).
Result<Key, CryptoError> derive_labelled(ByteView ikm, std::string_view label, ByteView context);
Result<Key, CryptoError> derive_from_invite_secret(const Secret16& secret, std::string_view label, ByteView context);
Result<Key, CryptoError> derive_share_seal_key(const Key& x25519_shared, const Key& mlkem_shared,
                                               std::span<const std::uint8_t, 32> context_digest);

// 256 for up to 255 bytes, else the Padmé size of n + 1.
std::size_t padded_size(std::size_t n);
SecretBytes pad_to_bucket(ByteView plaintext);
// Fails with "op padding" and wipes the buffer when the padding is wrong.
Result<SecretBytes, CryptoError> unpad_bucket(SecretBytes padded);

}  // namespace orvane::vault
