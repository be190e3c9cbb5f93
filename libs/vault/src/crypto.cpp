/*
 * Builds the vault's primitives on libsodium and OpenSSL: random bytes, authenticated sealing,
 * context strings, HMAC, HKDF, hashing, check values and base64. Sealing draws a nonce, encrypts
 * with the caller's context as associated data, and the result can be packed into bytes or base64;
 * opening takes the same steps backwards and needs the identical context. Failures come back as
 * CryptoError or Base64Error values. Calls share only the one-time libsodium set-up and a random
 * source without members.
 */
#include "orvane/vault/crypto.hpp"

#include "orvane/base/debug_text.hpp"
#include "orvane/base/random.hpp"
#include "orvane/vault/labels.hpp"

#include <fcntl.h>
#include <openssl/core_names.h>
#include <openssl/kdf.h>
#include <openssl/params.h>
#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>

namespace orvane::vault {

namespace {

// The primitives used here need no set-up of their own; sodium_init only
// picks faster implementations, so its failure is not fatal.
struct SodiumInit {
    SodiumInit() { [[maybe_unused]] int ready = sodium_init(); }
};

// The function-local static runs sodium_init once, even when several threads arrive together.
// Calling it again inside the functions below covers callers that run during static
// initialisation, before kSodiumReady has been set.
void ensure_sodium() {
    static SodiumInit once;
    (void)once;
}

// Every entry point of the library may rely on libsodium being set up.
[[maybe_unused]] const bool kSodiumReady = (ensure_sodium(), true);

class SystemRandom final : public RandomSource {
public:
    Result<void, CryptoError> fill(std::span<std::uint8_t> out) override {
        std::memset(out.data(), 0, out.size());
        const auto first = base::random_bytes(out);
        if (first) return {};
        // Kept because the error returned at the end names the failure of the first source, not
        // that of /dev/urandom.
        const int first_error = first.error().os_code;
        // Fallback source, as the platform's second generator.
        int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            std::size_t done = 0;
            while (done < out.size()) {
                ssize_t n = ::read(fd, out.data() + done, out.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<std::size_t>(n);
            }
            ::close(fd);
            if (done == out.size()) return {};
        }
        // A partial read may have left random bytes at the front; they are wiped so that a failed
        // fill leaves no half-random key behind.
        wipe(out.data(), out.size());
        return std::unexpected(CryptoError::rng("OS Error: " + std::to_string(first_error)));
    }
};

Result<Bytes, Base64Error> b64_decode(std::string_view text, int variant) {
    ensure_sodium();
    // Enough for unpadded input too: 6 symbols hold 4 bytes and get 6 / 4 * 3 + 3 = 6 bytes of
    // room. The spare bytes are cut off once len is known.
    Bytes out(text.size() / 4 * 3 + 3);
    std::size_t len = 0;
    const char* end = nullptr;
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                          variant) != 0)
        return std::unexpected(Base64Error{Base64Error::Kind::Malformed, 0});
    // Because end is passed, libsodium can stop at a foreign symbol and still return 0 with input
    // left over. Accepting that would silently drop the rest of the text.
    if (end != text.data() + text.size())
        return std::unexpected(
            Base64Error{Base64Error::Kind::StraySymbol, static_cast<std::size_t>(end - text.data())});
    out.resize(len);
    return out;
}

std::string b64_encode(ByteView data, int variant) {
    ensure_sodium();
    std::string out(sodium_base64_encoded_len(data.size(), variant), '\0');
    sodium_bin2base64(out.data(), out.size(), data.data(), data.size(), variant);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

}  // namespace

void wipe(void* p, std::size_t n) {
    if (p && n) base::secure_wipe(p, n);
}

std::string Base64Error::text() const {
    if (kind == Kind::StraySymbol) return "invalid base64 symbol at offset " + std::to_string(offset);
    return "invalid base64 symbol, padding or trailing bits";
}

std::string CryptoError::text() const {
    switch (kind) {
        case Kind::Rng: return "Random number generator failure: " + detail;
        case Kind::Unwrap: return "Unwrap failed: wrong key, wrong context, or tampered data";
        case Kind::MalformedKey: return "Malformed key material: " + detail;
        case Kind::Encryption: return "Encryption failure";
        case Kind::Derivation: return "Key derivation failure: " + detail;
    }
    return "Encryption failure";
}

RandomSource& system_random() {
    static SystemRandom source;
    return source;
}

Result<Key, CryptoError> generate_key(RandomSource& rng) {
    Key k;
    TRY(rng.fill(k.span()));
    return k;
}

Result<Secret16, CryptoError> random_secret_16(RandomSource& rng) {
    Secret16 s;
    TRY(rng.fill(s.span()));
    return s;
}

// Moves the secret rather than copying it: the source array is wiped, so the caller must not read
// it afterwards.
Key take_key(std::array<std::uint8_t, 32>& src) {
    Key k;
    std::memcpy(k.data(), src.data(), 32);
    wipe(src.data(), 32);
    return k;
}

// The source is wiped on both paths, so a slice of the wrong length is lost as well: 31 bytes give
// the error "got 31" and a wiped buffer.
Result<Key, CryptoError> key_from_slice(std::span<std::uint8_t> src) {
    if (src.size() != 32) {
        std::size_t n = src.size();
        wipe(src.data(), n);
        return std::unexpected(CryptoError::malformed("key must be 32 bytes, got " + std::to_string(n)));
    }
    Key k;
    std::memcpy(k.data(), src.data(), 32);
    wipe(src.data(), 32);
    return k;
}

// Takes a new nonce from rng on each call, which must not repeat under one key, and returns it
// with the ciphertext. The aad is authenticated but not stored, so whoever opens the blob must
// rebuild it exactly. A 32-byte key becomes 48 bytes of ciphertext, 72 with its nonce.
Result<SealedBlob, CryptoError> seal(const Key& key, ByteView plaintext, ByteView aad,
                                     RandomSource& rng) {
    ensure_sodium();
    SealedBlob blob;
    TRY(rng.fill(blob.nonce));
    blob.ciphertext.resize(plaintext.size() + kTagBytes);
    unsigned long long clen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_encrypt(
            blob.ciphertext.data(), &clen, plaintext.data(), plaintext.size(), aad.data(),
            aad.size(), nullptr, blob.nonce.data(), key.data()) != 0)
        return std::unexpected(CryptoError::encryption());
    blob.ciphertext.resize(clen);
    return blob;
}

Result<SecretBytes, CryptoError> open_sealed(const Key& key, const SealedBlob& blob, ByteView aad) {
    ensure_sodium();
    // Without this check the subtraction below would wrap round for a short blob and ask for an
    // enormous buffer. Short input gives the same error as a failed tag.
    if (blob.ciphertext.size() < kTagBytes) return std::unexpected(CryptoError::unwrap());
    SecretBytes out(blob.ciphertext.size() - kTagBytes);
    unsigned long long mlen = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            out.data(), &mlen, nullptr, blob.ciphertext.data(), blob.ciphertext.size(),
            aad.data(), aad.size(), blob.nonce.data(), key.data()) != 0)
        return std::unexpected(CryptoError::unwrap());
    return out;
}

// The tag has already been checked when the length is tested, so a wrong size means that something
// other than a 32-byte key was sealed under this key and context. That is reported as malformed,
// not as a failed unwrap.
Result<Key, CryptoError> open_key(const Key& key, const SealedBlob& blob, ByteView aad) {
    SecretBytes plain = TRY(open_sealed(key, blob, aad));
    if (plain.size() != 32)
        return std::unexpected(
            CryptoError::malformed("unwrapped key is " + std::to_string(plain.size()) + " bytes"));
    Key k;
    std::memcpy(k.data(), plain.data(), 32);
    return k;
}

Bytes sealed_blob_to_bytes(const SealedBlob& blob) {
    Bytes out;
    out.reserve(kNonceBytes + blob.ciphertext.size());
    out.insert(out.end(), blob.nonce.begin(), blob.nonce.end());
    out.insert(out.end(), blob.ciphertext.begin(), blob.ciphertext.end());
    return out;
}

// The 40-byte minimum is a 24-byte nonce plus a 16-byte tag, so a sealed empty plaintext passes.
// Nothing is authenticated yet; that waits for open_sealed.
Result<SealedBlob, CryptoError> sealed_blob_from_bytes(ByteView bytes) {
    if (bytes.size() < kMinSealedBytes)
        return std::unexpected(CryptoError::malformed("wrapped blob is " + std::to_string(bytes.size()) +
                                                      " bytes, needs at least 40"));
    SealedBlob blob;
    std::memcpy(blob.nonce.data(), bytes.data(), kNonceBytes);
    blob.ciphertext.assign(bytes.begin() + kNonceBytes, bytes.end());
    return blob;
}

Result<SealedBlob, CryptoError> decode_sealed_blob(std::string_view text) {
    auto bytes = base64_decode(text);
    if (!bytes) return std::unexpected(CryptoError::malformed("wrapped blob is not base64: " + bytes.error().text()));
    return sealed_blob_from_bytes(*bytes);
}

std::string encode_sealed_blob(const SealedBlob& blob) {
    return base64_encode(sealed_blob_to_bytes(blob));
}

Result<std::string, CryptoError> join_context_fields(std::span<const std::string_view> fields) {
    // A separator inside a field would let different field lists join to the same text: ("a|b",
    // "c") and ("a", "b|c") would both give "a|b|c". Empty fields are accepted and leave two bars
    // side by side.
    for (auto f : fields)
        if (f.find('|') != std::string_view::npos)
            return std::unexpected(CryptoError::malformed("AAD part contains '|': " + base::debug_quote(f)));
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '|';
        out += fields[i];
    }
    return out;
}

Result<std::string, CryptoError> join_context_fields(std::initializer_list<std::string_view> fields) {
    return join_context_fields(std::span<const std::string_view>(fields.begin(), fields.size()));
}

// Without a list id the first field is "global": epoch 3, op_id x and hlc y give "global|3|x|y".
// Sealing and opening must use the same four values.
Result<std::string, CryptoError> op_payload_context(std::optional<std::string_view> list_id,
                                                    std::uint64_t epoch, std::string_view op_id,
                                                    std::string_view hlc) {
    std::string e = std::to_string(epoch);
    return join_context_fields({list_id.value_or("global"), e, op_id, hlc});
}

std::array<std::uint8_t, 32> hmac_sha256(ByteView key, ByteView message) {
    ensure_sodium();
    crypto_auth_hmacsha256_state st;
    std::array<std::uint8_t, 32> out{};
    crypto_auth_hmacsha256_init(&st, key.data(), key.size());
    crypto_auth_hmacsha256_update(&st, message.data(), message.size());
    crypto_auth_hmacsha256_final(&st, out.data());
    // The state is derived from the key, so it is wiped before the stack frame is given up.
    wipe(&st, sizeof st);
    return out;
}

Result<Key, CryptoError> hkdf_sha256(ByteView ikm, ByteView info) { return hkdf_sha256_salted({}, ikm, info); }

Result<Key, CryptoError> hkdf_sha256_salted(ByteView salt_in, ByteView ikm, ByteView info) {
    // OpenSSL refuses a longer info itself; saying so here gives a clear text.
    if (info.size() > kHkdfMaxInfo) return std::unexpected(CryptoError::derivation("HKDF info past 32 KiB"));
    std::uint8_t zero_salt[32] = {};
    // For SHA-256, HKDF without a salt is defined as using 32 zero bytes, so hkdf_sha256 and an
    // empty salt here give the same key.
    ByteView salt = salt_in.empty() ? ByteView(zero_salt, 32) : salt_in;
    // OSSL_PARAM wants non-const pointers; nothing is written through them.
    char digest[] = "SHA256";
    // No mode is set, so OpenSSL runs its default, extract followed by expand. The entries point
    // into the caller's buffers and zero_salt, which must stay alive until EVP_KDF_derive returns.
    OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_KEY, const_cast<std::uint8_t*>(ikm.data()), ikm.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<std::uint8_t*>(salt.data()), salt.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_INFO, const_cast<std::uint8_t*>(info.data()), info.size()),
        OSSL_PARAM_construct_end(),
    };
    std::unique_ptr<EVP_KDF, decltype(&EVP_KDF_free)> kdf(EVP_KDF_fetch(nullptr, "HKDF", nullptr), &EVP_KDF_free);
    std::unique_ptr<EVP_KDF_CTX, decltype(&EVP_KDF_CTX_free)> ctx(kdf ? EVP_KDF_CTX_new(kdf.get()) : nullptr,
                                                                   &EVP_KDF_CTX_free);
    if (!ctx) return std::unexpected(CryptoError::derivation("HKDF-SHA256 is not available"));
    Key out;
    if (EVP_KDF_derive(ctx.get(), out.data(), out.size(), params) != 1)
        return std::unexpected(CryptoError::derivation("HKDF-SHA256 failed"));
    return out;
}

std::array<std::uint8_t, 32> sha256(ByteView data) {
    ensure_sodium();
    std::array<std::uint8_t, 32> out{};
    crypto_hash_sha256(out.data(), data.data(), data.size());
    return out;
}

bool ct_equal(ByteView a, ByteView b) { return base::constant_time_equal(a, b); }

// Returns all 32 bytes; wrap_dek and check_dek_kcv in data_key.cpp use the first 16.
std::array<std::uint8_t, 32> compute_dek_kcv(const Key& dek) {
    return hmac_sha256(dek.view(), as_bytes(labels::KCV_LABEL));
}

Result<std::array<std::uint8_t, 16>, CryptoError> compute_ark_kcv(const Key& ark) {
    Key full = TRY(hkdf_sha256(ark.view(), as_bytes(labels::ARK_KCV_LABEL)));
    std::array<std::uint8_t, 16> out{};
    std::memcpy(out.data(), full.data(), 16);
    return out;
}

// Answers false for a length other than 16 and for a failed derivation as well as for a mismatch,
// so false alone does not prove that ark is the wrong key.
bool check_ark_kcv(const Key& ark, ByteView candidate) {
    if (candidate.size() != 16) return false;
    auto mine = compute_ark_kcv(ark);
    if (!mine) return false;
    bool same = ct_equal(ByteView(mine->data(), 16), candidate);
    wipe(mine->data(), mine->size());
    return same;
}

std::string base64_encode(ByteView data) { return b64_encode(data, sodium_base64_VARIANT_ORIGINAL); }
Result<Bytes, Base64Error> base64_decode(std::string_view text) {
    return b64_decode(text, sodium_base64_VARIANT_ORIGINAL);
}
std::string base64url_encode(ByteView data) {
    return b64_encode(data, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}
Result<Bytes, Base64Error> base64url_decode(std::string_view text) {
    return b64_decode(text, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
}

}  // namespace orvane::vault
