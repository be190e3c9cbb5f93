// The age file-encryption format, version 1, binary: one recipient stanza
// (scrypt for a passphrase, X25519 for a key), the header MAC, a 16-byte
// nonce and the payload in 64 KiB ChaCha20-Poly1305 STREAM chunks. Keys and
// decrypted bytes live in wiping buffers. Pure functions; any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/result.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::archive::age {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using PublicKey = std::array<std::uint8_t, 32>;

// "age-encryption.org/" and the whole version-1 line after it.
inline constexpr std::string_view kPrefix = "age-encryption.org/";
inline constexpr std::string_view kVersionLine = "age-encryption.org/v1\n";
inline constexpr std::size_t kChunkBytes = 64 * 1024;
inline constexpr std::size_t kNonceBytes = 16;
// scrypt with r = 8 takes 2^logN KiB; above 2^20 (1 GiB) a file could end
// the process, whatever this computer's speed.
inline constexpr int kMaxWorkFactor = 20;

// Failure classes, as a caller sorts them into its own messages.
enum class Failure {
    Decryption,     // a stanza body did not decrypt (a wrong passphrase ends here)
    TooMuchWork,    // the scrypt work factor is above the limit
    MalformedHeader,  // also a scrypt stanza that is not alone
    HeaderMac,      // the header MAC does not match
    Read,           // truncation, payload authentication, an incomplete header
    NoMatch,        // no identity matched any stanza
    UnknownFormat,  // not the version-1 format
    TooBig,         // the plaintext passes the caller's cap
    Other,
};

struct Error {
    Failure kind = Failure::Other;
    std::string detail;
    friend bool operator==(const Error&, const Error&) = default;
};

struct Stanza {
    std::vector<std::string> args;  // the tag first
    Bytes body;
    const std::string& tag() const { return args.front(); }
};

struct Header {
    std::vector<Stanza> stanzas;  // in file order, at least one
    std::array<std::uint8_t, 32> mac{};
    std::size_t mac_input_bytes = 0;  // the header through "---"
    std::size_t bytes = 0;            // the header through the MAC line
};

// Parses the header at the start of `file`; the nonce and payload follow at
// `Header::bytes`. A scrypt stanza beside another is MalformedHeader.
base::Result<Header, Error> parse_header(ByteView file);
bool is_passphrase_header(const Header& header);

// The X25519 public key of a 32-byte secret (clamped as X25519 requires).
PublicKey public_key_of(const base::SecretBuffer& secret);

struct PassphraseRecipient {
    const base::SecretString* passphrase = nullptr;
    std::optional<int> work_factor;  // 1 to 63; none: this computer's one second
};
struct KeyRecipient {
    PublicKey key{};
};
using Recipient = std::variant<PassphraseRecipient, KeyRecipient>;

// Seals `plaintext` to the one recipient.
base::Result<Bytes, Error> encrypt(ByteView plaintext, const Recipient& recipient);

// The 16-byte file key out of a header; check_header_mac must follow.
// Identities are tried in order, each over the stanzas in file order; a
// stanza not for an identity is passed over.
base::Result<base::SecretBuffer, Error> unwrap_with_identities(const Header& header,
                                                              std::span<const base::SecretBuffer> identities);
base::Result<base::SecretBuffer, Error> unwrap_with_passphrase(const Header& header,
                                                              const base::SecretString& passphrase);
// `file` from its first byte.
base::Result<void, Error> check_header_mac(const Header& header, ByteView file, const base::SecretBuffer& file_key);

// The payload after the header (nonce first), decrypted into one buffer of
// at most `max_plaintext` bytes.
base::Result<base::SecretBuffer, Error> decrypt_payload(const base::SecretBuffer& file_key, ByteView after_header,
                                                        std::size_t max_plaintext);

// The scrypt work factor that takes about one second here, measured once
// per process (at most kMaxWorkFactor). New passphrase files use it; files
// asking for more than 4 above it, or above kMaxWorkFactor, are refused.
int one_second_work_factor();
int work_factor_limit();

// Where the measured factor is kept, so that every file made or opened in
// this process agrees on it.
class MeasuredWorkFactor {
    friend int one_second_work_factor();
    friend struct MeasuredWorkFactorProbe;
    static std::mutex lock_;
    static std::optional<int> factor_;
};

}  // namespace orvane::archive::age
