/*
 * Runs SPAKE2 over the Ed25519 group, by which two sides that share a password reach the same key.
 * spake2_start draws a secret scalar and makes one side's message; spake2_finish takes that state
 * and the peer's message and returns the key. The sides must take different roles and pass the two
 * ids in the same order. A wrong password raises no error here: the keys just differ.
 */
#include "orvane/vault/spake2.hpp"

#include <sodium.h>

#include <cstring>

#include "orvane/vault/frame.hpp"
#include "orvane/vault/labels.hpp"

namespace orvane::vault {

namespace {

using Point = std::array<std::uint8_t, 32>;

// Hashing the seed to a point leaves its discrete logarithm unknown, which SPAKE2 needs of M and
// N.
Point fixed_point(std::string_view seed) {
    auto h = sha256(as_bytes(seed));
    Point p{};
    crypto_core_ed25519_from_uniform(p.data(), h.data());
    return p;
}

const Point& point_m() {
    static const Point m = fixed_point(labels::SPAKE2_M_SEED);
    return m;
}
const Point& point_n() {
    static const Point n = fixed_point(labels::SPAKE2_N_SEED);
    return n;
}

// Reducing a 64-byte digest modulo the group order leaves next to no bias in the scalar.
Key password_scalar(std::string_view password) {
    SecretBytes input(labels::SPAKE2_PASSWORD_LABEL.size() + 1 + password.size());
    std::memcpy(input.data(), labels::SPAKE2_PASSWORD_LABEL.data(), labels::SPAKE2_PASSWORD_LABEL.size());
    input.data()[labels::SPAKE2_PASSWORD_LABEL.size()] = 0;
    std::memcpy(input.data() + labels::SPAKE2_PASSWORD_LABEL.size() + 1, password.data(), password.size());
    SecretArray<64> wide;
    crypto_hash_sha512(wide.data(), input.data(), input.size());
    Key w;
    crypto_core_ed25519_scalar_reduce(w.data(), wide.data());
    return w;
}

CryptoError invalid() { return CryptoError::malformed("a SPAKE2 message is not valid"); }

}  // namespace

Result<Spake2Start, CryptoError> spake2_start(Spake2State::Side side, std::string_view password, std::string_view id_a,
                                              std::string_view id_b, RandomSource& rng) {
    Spake2Start out;
    Spake2State& st = out.state;
    st.side = side;
    st.id_a = id_a;
    st.id_b = id_b;
    st.w = password_scalar(password);
    SecretArray<64> wide;
    TRY(rng.fill(wide.span()));
    crypto_core_ed25519_scalar_reduce(st.scalar.data(), wide.data());

    SecretArray<32> xb, wm;
    if (crypto_scalarmult_ed25519_base_noclamp(xb.data(), st.scalar.data()) != 0 ||
        crypto_scalarmult_ed25519_noclamp(wm.data(), st.w.data(), (side == Spake2State::Side::A ? point_m() : point_n()).data()) != 0)
        return std::unexpected(CryptoError::rng("the drawn scalar is degenerate"));
    out.message[0] = side == Spake2State::Side::A ? 'A' : 'B';
    // Side A sends x*B + w*M, and side B sends y*B + w*N.
    crypto_core_ed25519_add(out.message.data() + 1, xb.data(), wm.data());
    st.own = out.message;
    return out;
}

Result<SecretBytes, CryptoError> spake2_finish(Spake2State st, ByteView peer) {
    const bool a = st.side == Spake2State::Side::A;
    // A message is a role letter and a 32-byte point; one's own letter is refused, so an echoed
    // message fails.
    if (peer.size() != 33 || peer[0] != (a ? 'B' : 'A') || crypto_core_ed25519_is_valid_point(peer.data() + 1) != 1)
        return std::unexpected(invalid());
    SecretArray<32> wpeer, unblinded, k;
    if (crypto_scalarmult_ed25519_noclamp(wpeer.data(), st.w.data(), (a ? point_n() : point_m()).data()) != 0)
        return std::unexpected(invalid());
    // With equal passwords this leaves the peer's y*B, and both sides arrive at x*y*B.
    crypto_core_ed25519_sub(unblinded.data(), peer.data() + 1, wpeer.data());
    if (crypto_scalarmult_ed25519_noclamp(k.data(), st.scalar.data(), unblinded.data()) != 0)
        return std::unexpected(invalid());
    // Both sides hash A's message first, whoever sent it.
    ByteView msg_a = a ? ByteView(st.own) : peer;
    ByteView msg_b = a ? peer : ByteView(st.own);
    auto frame = encode_frame(labels::SPAKE2_KEY_LABEL,
                              {as_bytes(st.id_a), as_bytes(st.id_b), msg_a, msg_b, k.view(), st.w.view()});
    if (!frame) return std::unexpected(frame.error());
    auto digest = sha256(*frame);
    // The frame holds k and w in the clear.
    wipe(frame->data(), frame->size());
    SecretBytes key = SecretBytes::copy_of(digest);
    wipe(digest.data(), digest.size());
    return key;
}

}  // namespace orvane::vault
