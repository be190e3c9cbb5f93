/*
 * Seals and opens age files. encrypt draws a random file key, wraps it in one stanza under a
 * passphrase or an X25519 key, closes the header with a MAC and seals the plaintext in chunks.
 * Reading goes in steps over a parsed Header: an unwrap function recovers the file key,
 * check_header_mac proves the header with it, and decrypt_payload opens what follows. The MAC and
 * payload keys both come from the file key through hkdf, kept apart by their info strings.
 * decrypt_payload does not look at the header, so its caller has to check the MAC separately.
 */
#include <sodium.h>

#include <charconv>

#include "age/age_text.hpp"
#include "orvane/archive/age.hpp"
#include "orvane/vault/crypto.hpp"

namespace orvane::archive::age {

namespace {

using base::SecretBuffer;
using base::SecretString;

constexpr std::size_t kFileKeyBytes = 16;
constexpr std::size_t kTag = crypto_aead_chacha20poly1305_ietf_ABYTES;
constexpr std::size_t kWrappedBytes = kFileKeyBytes + kTag;
constexpr std::string_view kX25519Label = "age-encryption.org/v1/X25519";
constexpr std::string_view kScryptLabel = "age-encryption.org/v1/scrypt";

struct SodiumReady {
    SodiumReady() { [[maybe_unused]] int ready = sodium_init(); }
};
void ensure_sodium() { static const SodiumReady ready; }

ByteView bytes_of(std::string_view s) { return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()}; }

base::Result<vault::Key, Error> hkdf(ByteView salt, ByteView ikm, std::string_view info) {
    auto key = vault::hkdf_sha256_salted(salt, ikm, bytes_of(info));
    if (!key) return std::unexpected(Error{Failure::Other, key.error().text()});
    return std::move(*key);
}

// ChaCha20-Poly1305 under an all-zero nonce: each wrapping key is used once.
void wrap(const std::uint8_t* key, ByteView file_key, std::uint8_t* out) {
    const std::array<std::uint8_t, 12> nonce{};
    crypto_aead_chacha20poly1305_ietf_encrypt(out, nullptr, file_key.data(), file_key.size(), nullptr, 0, nullptr,
                                              nonce.data(), key);
}
// Gives nullopt both for a wrong length and for a failed tag, so callers cannot tell a wrong key
// from an altered body.
std::optional<SecretBuffer> unwrap(const std::uint8_t* key, ByteView body) {
    if (body.size() != kWrappedBytes) return std::nullopt;
    const std::array<std::uint8_t, 12> nonce{};
    SecretBuffer file_key(kFileKeyBytes);
    if (crypto_aead_chacha20poly1305_ietf_decrypt(file_key.data(), nullptr, nullptr, body.data(), body.size(),
                                                  nullptr, 0, nonce.data(), key) != 0)
        return std::nullopt;
    return file_key;
}

// The MAC covers the header from the version line through the three dashes, without the blank
// after them. encrypt and check_header_mac must pass exactly that range or a good file fails to
// verify.
std::array<std::uint8_t, 32> header_mac(const SecretBuffer& file_key, ByteView header_through_dashes) {
    auto key = hkdf({}, file_key.span(), "header");
    if (!key) return {};
    return vault::hmac_sha256(key->view(), header_through_dashes);
}

// The cost is 2^log_n with block size 8, so log_n 18 takes about 256 MiB. The caller must keep
// log_n below 64 for the shift. The label goes in front of the salt, which ties the key to this
// use.
std::optional<SecretBuffer> scrypt_key(const SecretString& passphrase, ByteView salt, int log_n) {
    std::vector<std::uint8_t> full_salt(kScryptLabel.begin(), kScryptLabel.end());
    full_salt.insert(full_salt.end(), salt.begin(), salt.end());
    SecretBuffer key(32);
    if (crypto_pwhash_scryptsalsa208sha256_ll(passphrase.bytes().data(), passphrase.size(), full_salt.data(),
                                              full_salt.size(), std::uint64_t{1} << log_n, 8, 1, key.data(),
                                              key.size()) != 0)
        return std::nullopt;
    return key;
}

void append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

// The body must end with a line shorter than 64 characters, because parse_header stops at the
// first such line. A 32-byte body gives 43 characters and one line; a 48-byte body would give a
// full line of 64 and then an empty one.
void append_stanza(Bytes& out, std::string_view args, ByteView body) {
    append(out, "-> ");
    append(out, args);
    append(out, "\n");
    std::string text = detail::base64_raw(body);
    std::size_t at = 0;
    for (; text.size() - at >= 64; at += 64) {
        append(out, std::string_view(text).substr(at, 64));
        append(out, "\n");
    }
    append(out, std::string_view(text).substr(at));
    append(out, "\n");
}

// Bytes 3 to 10 hold the counter big-endian, bytes 0 to 2 stay zero and byte 11 marks the last
// chunk. Counter 258 puts 1 in byte 9 and 2 in byte 10. Reordered or dropped chunks then meet the
// wrong nonce and fail to open.
std::array<std::uint8_t, 12> chunk_nonce(std::uint64_t counter, bool last) {
    std::array<std::uint8_t, 12> nonce{};
    for (int i = 10; i >= 3; --i, counter >>= 8) nonce[i] = static_cast<std::uint8_t>(counter);
    nonce[11] = last ? 1 : 0;
    return nonce;
}

}  // namespace

PublicKey public_key_of(const SecretBuffer& secret) {
    ensure_sodium();
    PublicKey out{};
    if (secret.size() == crypto_scalarmult_SCALARBYTES) crypto_scalarmult_base(out.data(), secret.data());
    return out;
}

base::Result<Bytes, Error> encrypt(ByteView plaintext, const Recipient& recipient) {
    ensure_sodium();
    SecretBuffer file_key(kFileKeyBytes);
    randombytes_buf(file_key.data(), file_key.size());
    // Rounds up: kChunkBytes + 1 bytes need two chunks, exactly kChunkBytes need one. Empty input
    // still gets one chunk, so even then a tag marks the end of the stream.
    const std::size_t chunks = plaintext.empty() ? 1 : (plaintext.size() + kChunkBytes - 1) / kChunkBytes;
    Bytes out;
    out.reserve(plaintext.size() + chunks * kTag + 256);
    append(out, kVersionLine);
    std::array<std::uint8_t, kWrappedBytes> wrapped{};

    if (const auto* pass = std::get_if<PassphraseRecipient>(&recipient)) {
        const int log_n = pass->work_factor.value_or(one_second_work_factor());
        if (!pass->passphrase || log_n < 1 || log_n > 63)
            return std::unexpected(Error{Failure::Other, "invalid scrypt work factor"});
        std::array<std::uint8_t, 16> salt{};
        randombytes_buf(salt.data(), salt.size());
        auto key = scrypt_key(*pass->passphrase, salt, log_n);
        if (!key) return std::unexpected(Error{Failure::Other, "scrypt failed"});
        wrap(key->data(), file_key.span(), wrapped.data());
        append_stanza(out, "scrypt " + detail::base64_raw(salt) + " " + std::to_string(log_n), wrapped);
    } else {
        const PublicKey& to = std::get<KeyRecipient>(recipient).key;
        SecretBuffer ephemeral(32);
        randombytes_buf(ephemeral.data(), ephemeral.size());
        PublicKey share = public_key_of(ephemeral);
        SecretBuffer shared(32);
        // Non-zero when the result is all zeros, which a low-order recipient point causes; the
        // wrapping key would then rest on no secret.
        if (crypto_scalarmult(shared.data(), ephemeral.data(), to.data()) != 0)
            return std::unexpected(Error{Failure::Other, "invalid X25519 recipient"});
        // Share first, then recipient key: unwrap_with_identities rebuilds the salt in the same
        // order, and a swap would yield another wrapping key.
        Bytes salt(share.begin(), share.end());
        salt.insert(salt.end(), to.begin(), to.end());
        auto wrap_key = hkdf(salt, shared.span(), kX25519Label);
        if (!wrap_key) return std::unexpected(wrap_key.error());
        wrap(wrap_key->data(), file_key.span(), wrapped.data());
        append_stanza(out, "X25519 " + detail::base64_raw(share), wrapped);
    }
    append(out, "---");
    auto mac = header_mac(file_key, out);
    append(out, " " + detail::base64_raw(mac) + "\n");

    std::array<std::uint8_t, kNonceBytes> nonce{};
    randombytes_buf(nonce.data(), nonce.size());
    out.insert(out.end(), nonce.begin(), nonce.end());
    // A fresh file key and nonce go into this key, so the chunk counter can restart at 0 for each
    // file.
    auto payload_key = hkdf(nonce, file_key.span(), "payload");
    if (!payload_key) return std::unexpected(payload_key.error());
    for (std::size_t i = 0; i < chunks; ++i) {
        const std::size_t from = i * kChunkBytes;
        const std::size_t size = std::min(kChunkBytes, plaintext.size() - from);
        const auto chunk_nonce_bytes = chunk_nonce(i, i + 1 == chunks);
        // resize may move the buffer, so the write position is kept as an offset and data() is
        // taken afterwards.
        const std::size_t at = out.size();
        out.resize(at + size + kTag);
        crypto_aead_chacha20poly1305_ietf_encrypt(out.data() + at, nullptr, plaintext.data() + from, size, nullptr, 0,
                                                  nullptr, chunk_nonce_bytes.data(), payload_key->data());
    }
    return out;
}

base::Result<void, Error> check_header_mac(const Header& header, ByteView file, const SecretBuffer& file_key) {
    if (file.size() < header.mac_input_bytes) return std::unexpected(Error{Failure::Read, "Incomplete header"});
    auto mac = header_mac(file_key, file.first(header.mac_input_bytes));
    if (!base::constant_time_equal(mac, header.mac))
        return std::unexpected(Error{Failure::HeaderMac, "header MAC mismatch"});
    return {};
}

// Tries each identity against the X25519 stanzas in file order and returns the first file key that
// opens. Other stanza types are skipped, but a malformed X25519 stanza ends the search with an
// error, even if a later one would fit.
base::Result<SecretBuffer, Error> unwrap_with_identities(const Header& header,
                                                         std::span<const SecretBuffer> identities) {
    ensure_sodium();
    for (const SecretBuffer& identity : identities) {
        const PublicKey ours = public_key_of(identity);
        for (const Stanza& stanza : header.stanzas) {
            if (stanza.tag() != "X25519") continue;
            auto share = stanza.args.size() == 2 ? detail::unbase64_raw(stanza.args[1]) : std::nullopt;
            if (!share || share->size() != 32 || stanza.body.size() != kWrappedBytes)
                return std::unexpected(Error{Failure::MalformedHeader, "malformed X25519 stanza"});
            SecretBuffer shared(32);
            if (crypto_scalarmult(shared.data(), identity.data(), share->data()) != 0)
                return std::unexpected(Error{Failure::Decryption, "invalid X25519 share"});
            Bytes salt(*share);
            salt.insert(salt.end(), ours.begin(), ours.end());
            auto wrap_key = hkdf(salt, shared.span(), kX25519Label);
            if (!wrap_key) return std::unexpected(wrap_key.error());
            // A body that does not open under this identity's key was meant
            // for someone else.
            if (auto file_key = unwrap(wrap_key->data(), stanza.body)) return std::move(*file_key);
        }
    }
    return std::unexpected(Error{Failure::NoMatch, "no identity matched any of the recipients"});
}

base::Result<SecretBuffer, Error> unwrap_with_passphrase(const Header& header, const SecretString& passphrase) {
    ensure_sodium();
    if (!is_passphrase_header(header)) return std::unexpected(Error{Failure::NoMatch, "not a passphrase file"});
    const Stanza& stanza = header.stanzas.front();
    auto salt = stanza.args.size() == 3 ? detail::unbase64_raw(stanza.args[1]) : std::nullopt;
    // The fallback only gives the reference something to bind to; with another argument count salt
    // is empty and the check below refuses the stanza.
    const std::string& factor = stanza.args.size() == 3 ? stanza.args[2] : stanza.args.front();
    int log_n = 0;
    auto [end, ec] = std::from_chars(factor.data(), factor.data() + factor.size(), log_n);
    // The factor must be plain decimal in full: "18x" stops early, "018" starts with a zero, "-1"
    // is not positive. ec is tested before front(), so an empty factor does not reach it.
    if (!salt || salt->size() != 16 || ec != std::errc{} || end != factor.data() + factor.size() ||
        factor.front() == '0' || log_n <= 0 || stanza.body.size() != kWrappedBytes)
        return std::unexpected(Error{Failure::MalformedHeader, "malformed scrypt stanza"});
    // Must come before scrypt_key, since the file chooses the factor and each step up doubles time
    // and memory.
    if (log_n > work_factor_limit()) return std::unexpected(Error{Failure::TooMuchWork, "scrypt work factor too high"});
    auto key = scrypt_key(passphrase, *salt, log_n);
    if (!key) return std::unexpected(Error{Failure::Other, "scrypt failed"});
    auto file_key = unwrap(key->data(), stanza.body);
    if (!file_key) return std::unexpected(Error{Failure::Decryption, "incorrect passphrase"});
    return std::move(*file_key);
}

base::Result<SecretBuffer, Error> decrypt_payload(const SecretBuffer& file_key, ByteView after_header,
                                                  std::size_t max_plaintext) {
    ensure_sodium();
    auto truncated = [] { return std::unexpected(Error{Failure::Read, "payload truncated or altered"}); };
    if (after_header.size() < kNonceBytes) return truncated();
    const ByteView nonce = after_header.first(kNonceBytes);
    const ByteView payload = after_header.subspan(kNonceBytes);
    constexpr std::size_t kSealedChunk = kChunkBytes + kTag;
    if (payload.size() < kTag) return truncated();
    const std::size_t chunks = (payload.size() + kSealedChunk - 1) / kSealedChunk;
    // The chunks before the last are full, so the remainder falls to the last one. A 16-byte
    // payload gives one chunk, last_size 16 and an empty plaintext; one byte more than a full
    // sealed chunk gives two chunks and last_size 1, too short for a tag.
    const std::size_t last_size = payload.size() - (chunks - 1) * kSealedChunk;
    // Only an empty stream may end in an empty chunk.
    if (last_size < kTag || (last_size == kTag && chunks > 1)) return truncated();
    // Cannot wrap below zero, since each chunk is known to hold at least its tag. The limit is
    // tested before the buffer is allocated.
    const std::size_t plain_size = payload.size() - chunks * kTag;
    if (plain_size > max_plaintext) return std::unexpected(Error{Failure::TooBig, "plaintext too large"});
    auto payload_key = hkdf(nonce, file_key.span(), "payload");
    if (!payload_key) return std::unexpected(payload_key.error());
    SecretBuffer plain(plain_size);
    for (std::size_t i = 0; i < chunks; ++i) {
        const bool last = i + 1 == chunks;
        const std::size_t size = last ? last_size : kSealedChunk;
        // A payload cut at a chunk boundary makes an inner chunk look last, and its tag fails
        // because it was sealed with the flag at 0. No plaintext is handed out until the final
        // chunk has opened.
        const auto n = chunk_nonce(i, last);
        if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data() + i * kChunkBytes, nullptr, nullptr,
                                                      payload.data() + i * kSealedChunk, size, nullptr, 0, n.data(),
                                                      payload_key->data()) != 0)
            return truncated();
    }
    return plain;
}

}  // namespace orvane::archive::age
