// The vault's cryptographic toolbox: fixed-size secrets, the system random
// source, sealed blobs (XChaCha20-Poly1305 with associated data), context
// texts, HKDF-SHA256, HMAC, base64 and the key check values of the data key
// and the account key. Pure functions; any thread may call them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::vault {

using base::Result;
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using Mac = std::array<std::uint8_t, 32>;

inline ByteView as_bytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}
inline std::string_view as_text(ByteView b) { return {reinterpret_cast<const char*>(b.data()), b.size()}; }

// Overwrites memory in a way the compiler cannot drop.
void wipe(void* p, std::size_t n);

// A fixed-size secret (a key, a short secret, a seed) that wipes itself.
template <std::size_t N>
class SecretArray {
public:
    SecretArray() = default;
    SecretArray(const SecretArray& o) : b_(o.b_) {}
    SecretArray& operator=(const SecretArray& o) {
        b_ = o.b_;
        return *this;
    }
    SecretArray(SecretArray&& o) noexcept : b_(o.b_) { o.clear(); }
    SecretArray& operator=(SecretArray&& o) noexcept {
        if (this != &o) {
            b_ = o.b_;
            o.clear();
        }
        return *this;
    }
    ~SecretArray() { clear(); }

    static constexpr std::size_t size() { return N; }
    std::uint8_t* data() { return b_.data(); }
    const std::uint8_t* data() const { return b_.data(); }
    std::span<std::uint8_t, N> span() { return std::span<std::uint8_t, N>(b_); }
    std::span<const std::uint8_t, N> span() const { return std::span<const std::uint8_t, N>(b_); }
    ByteView view() const { return ByteView(b_.data(), N); }
    std::uint8_t& operator[](std::size_t i) { return b_[i]; }
    std::uint8_t operator[](std::size_t i) const { return b_[i]; }
    void clear() { wipe(b_.data(), N); }

private:
    std::array<std::uint8_t, N> b_{};
};

using Key = SecretArray<32>;
using Secret16 = SecretArray<16>;

// Decrypted plaintexts and padded buffers wipe themselves.
using SecretBytes = base::SecretBuffer;

struct CryptoError {
    enum class Kind { Rng, Unwrap, MalformedKey, Encryption, Derivation };
    Kind kind = Kind::Unwrap;
    std::string detail;  // the carried text of Rng, MalformedKey and Derivation

    static CryptoError rng(std::string d) { return {Kind::Rng, std::move(d)}; }
    static CryptoError unwrap() { return {Kind::Unwrap, {}}; }
    static CryptoError malformed(std::string d) { return {Kind::MalformedKey, std::move(d)}; }
    static CryptoError encryption() { return {Kind::Encryption, {}}; }
    static CryptoError derivation(std::string d) { return {Kind::Derivation, std::move(d)}; }

    std::string text() const;
    friend bool operator==(const CryptoError&, const CryptoError&) = default;
};

// Where random bytes come from. The system source is the default; tests pass
// their own to reach the failure paths.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills `out` completely, or fails with Rng ("OS Error: <code>").
    virtual Result<void, CryptoError> fill(std::span<std::uint8_t> out) = 0;
};

// getrandom(2), falling back to /dev/urandom; stateless, any thread.
RandomSource& system_random();

Result<Key, CryptoError> generate_key(RandomSource& rng = system_random());
Result<Secret16, CryptoError> random_secret_16(RandomSource& rng = system_random());
Key take_key(std::array<std::uint8_t, 32>& src);
// Any length in; the source is wiped in every case.
Result<Key, CryptoError> key_from_slice(std::span<std::uint8_t> src);

struct SealedBlob {
    std::array<std::uint8_t, 24> nonce{};
    Bytes ciphertext;  // encrypted plaintext followed by the 16-byte tag
    friend bool operator==(const SealedBlob&, const SealedBlob&) = default;
};

inline constexpr std::size_t kNonceBytes = 24;
inline constexpr std::size_t kTagBytes = 16;
inline constexpr std::size_t kMinSealedBytes = kNonceBytes + kTagBytes;

Result<SealedBlob, CryptoError> seal(const Key& key, ByteView plaintext, ByteView aad,
                                     RandomSource& rng = system_random());
Result<SecretBytes, CryptoError> open_sealed(const Key& key, const SealedBlob& blob, ByteView aad);
Result<Key, CryptoError> open_key(const Key& key, const SealedBlob& blob, ByteView aad);

Bytes sealed_blob_to_bytes(const SealedBlob& blob);
Result<SealedBlob, CryptoError> sealed_blob_from_bytes(ByteView bytes);
Result<SealedBlob, CryptoError> decode_sealed_blob(std::string_view base64_text);
std::string encode_sealed_blob(const SealedBlob& blob);

// Fields joined by "|"; a field holding "|" is refused.
Result<std::string, CryptoError> join_context_fields(std::span<const std::string_view> fields);
Result<std::string, CryptoError> join_context_fields(std::initializer_list<std::string_view> fields);
// Associated data of a sealed sync-operation payload; no list is "global".
Result<std::string, CryptoError> op_payload_context(std::optional<std::string_view> list_id,
                                                    std::uint64_t epoch, std::string_view op_id,
                                                    std::string_view hlc);

// RFC 5869 with SHA-256 (OpenSSL's), no salt, one 32-byte block. An info
// past the bound, or OpenSSL failing, is a Derivation error.
inline constexpr std::size_t kHkdfMaxInfo = 32 * 1024;
Result<Key, CryptoError> hkdf_sha256(ByteView ikm, ByteView info);
// The same with an explicit salt; an empty salt means the zero salt.
Result<Key, CryptoError> hkdf_sha256_salted(ByteView salt, ByteView ikm, ByteView info);
std::array<std::uint8_t, 32> hmac_sha256(ByteView key, ByteView message);
std::array<std::uint8_t, 32> sha256(ByteView data);
// Constant time over equal lengths; different lengths compare unequal.
bool ct_equal(ByteView a, ByteView b);

std::array<std::uint8_t, 32> compute_dek_kcv(const Key& dek);
Result<std::array<std::uint8_t, 16>, CryptoError> compute_ark_kcv(const Key& ark);
// A check value that cannot be computed matches nothing.
bool check_ark_kcv(const Key& ark, ByteView candidate);

struct Base64Error {
    enum class Kind { Malformed, StraySymbol };
    Kind kind = Kind::Malformed;
    std::size_t offset = 0;  // StraySymbol: where the decoder stopped

    std::string text() const;
    friend bool operator==(const Base64Error&, const Base64Error&) = default;
};

// Standard base64 (padded) and base64url (unpadded); decoding is strict:
// canonical padding and no stray trailing bits.
std::string base64_encode(ByteView data);
Result<Bytes, Base64Error> base64_decode(std::string_view text);
std::string base64url_encode(ByteView data);
Result<Bytes, Base64Error> base64url_decode(std::string_view text);

}  // namespace orvane::vault
