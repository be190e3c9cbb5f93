// SPAKE2 over the Ed25519 group with asymmetric sides A and B, as the device
// link uses it. Pure functions; a state belongs to one link and is consumed
// by finishing.
//
// The construction (fixed for good: both computers must run the same one):
//   M = from_uniform(SHA-256(SPAKE2_M_SEED)), N = from_uniform(SHA-256(SPAKE2_N_SEED)),
//       libsodium's Elligator 2 map onto the prime-order subgroup;
//   w = SHA-512(SPAKE2_PASSWORD_LABEL || 0x00 || password) reduced mod L;
//   side A draws x (64 random bytes reduced mod L), sends 'A' || X with
//       X = x*B + w*M; side B draws y, sends 'B' || Y with Y = y*B + w*N
//       (33 bytes: the side byte, then the compressed point);
//   A computes K = x*(Y - w*N), B computes K = y*(X - w*M); a peer element
//       that is not a valid subgroup point, or a K that is the identity, fails;
//   key = SHA-256(frame(SPAKE2_KEY_LABEL; idA, idB, message A, message B, K, w)),
//       32 bytes, so both identities and both messages are bound in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/vault/crypto.hpp"

namespace orvane::vault {

using Spake2Message = std::array<std::uint8_t, 33>;

struct Spake2State {
    enum class Side { A, B };
    Side side = Side::A;
    Key scalar;  // x or y
    Key w;
    Spake2Message own{};
    std::string id_a, id_b;
};

struct Spake2Start {
    Spake2State state;
    Spake2Message message{};
};

// A failing random source is an Rng error.
Result<Spake2Start, CryptoError> spake2_start(Spake2State::Side side, std::string_view password, std::string_view id_a,
                                              std::string_view id_b, RandomSource& rng = system_random());
// The 32-byte key, or MalformedKey "a SPAKE2 message is not valid".
Result<SecretBytes, CryptoError> spake2_finish(Spake2State state, ByteView peer_message);

}  // namespace orvane::vault
