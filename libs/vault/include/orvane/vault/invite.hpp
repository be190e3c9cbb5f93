// Invite links: the 16-byte secret in its link text, and what derives from it
// with the invite's id: the key of the sealed invite bundle, the proof the
// joiner presents, and the binding of the joiner's identity. Pure functions;
// any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "orvane/base/secret.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/identity.hpp"

namespace orvane::vault {

struct InviteKey {
    std::string stream_id;
    std::uint64_t epoch = 0;
    Key key;
};

struct InviteBundle {
    std::string owner_user_id;
    PublicIdentity owner_public;
    std::uint64_t roster_version = 0;
    std::vector<InviteKey> keys;  // at least one
};

// 22 base64url characters without padding.
base::SecretString invite_secret_text(const Secret16& secret);
Result<Secret16, CryptoError> parse_invite_secret(std::string_view text);
Result<Key, CryptoError> derive_invite_proof(const Secret16& secret, std::string_view invite_id);
// 64 lower-case hex digits of SHA-256 of the proof, as the backend keeps it.
std::string invite_proof_hash_hex(const Key& proof);
Result<Mac, CryptoError> compute_invite_binding(const Secret16& secret, std::string_view invite_id,
                                                std::string_view user_id, const PublicIdentity& joiner);
bool verify_invite_binding(const Secret16& secret, std::string_view invite_id, std::string_view user_id,
                           const PublicIdentity& joiner, ByteView presented);
Result<Bytes, CryptoError> seal_invite_bundle(const Secret16& secret, std::string_view invite_id,
                                              const InviteBundle& bundle, RandomSource& rng = system_random());
Result<InviteBundle, CryptoError> open_invite_bundle(const Secret16& secret, std::string_view invite_id, ByteView sealed);
Result<InviteKey, CryptoError> read_invite_key_entry(ByteView stream_id, ByteView epoch, ByteView key);

}  // namespace orvane::vault
