/*
 * Provides the byte formats and key derivation helpers that the vault's other code builds on. A
 * frame is a label, a NUL and then fields with 4-byte big-endian lengths, so different field lists
 * can't encode to the same bytes. Labelled derivation puts a similar label and NUL in front of the
 * HKDF context, and padding rounds plaintext up to a bucket so that its exact length doesn't show.
 */
#include "orvane/vault/frame.hpp"

#include <bit>
#include <cstring>

#include "orvane/vault/labels.hpp"

namespace orvane::vault {

namespace {
const char* kNotAFrame = "not a frame of the expected kind";

std::uint32_t read_u32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
}  // namespace

// Writes big-endian from the last byte backwards, so 258 becomes six zero bytes, then 01 02.
// read_frame_number reverses it.
std::array<std::uint8_t, 8> frame_number(std::uint64_t v) {
    std::array<std::uint8_t, 8> out{};
    for (int i = 7; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v & 0xff);
        v >>= 8;
    }
    return out;
}

// With label "ab" and the fields "x" and empty, the result is 61 62 00, 00 00 00 01 78, 00 00 00
// 00, or 12 bytes. An empty field still writes its length. A NUL inside the label is refused
// because the first NUL marks where the label ends.
Result<Bytes, CryptoError> encode_frame(std::string_view label, std::span<const ByteView> fields) {
    if (label.empty() || label.find('\0') != std::string_view::npos)
        return std::unexpected(CryptoError::malformed("a frame label is empty or holds a NUL"));
    std::size_t total = label.size() + 1;
    for (auto f : fields) {
        if (f.size() > 0xffffffffull)
            return std::unexpected(CryptoError::malformed("a framed field is 4 GiB or longer"));
        total += 4 + f.size();
    }
    Bytes out;
    out.reserve(total);
    out.insert(out.end(), label.begin(), label.end());
    out.push_back(0);
    for (auto f : fields) {
        auto n = static_cast<std::uint32_t>(f.size());
        out.push_back(static_cast<std::uint8_t>(n >> 24));
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        out.push_back(static_cast<std::uint8_t>(n >> 8));
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

Result<Bytes, CryptoError> encode_frame(std::string_view label, std::initializer_list<ByteView> fields) {
    return encode_frame(label, std::span<const ByteView>(fields.begin(), fields.size()));
}

// The returned views point into frame, so it must outlive them. A frame that ends right after the
// NUL decodes to no fields; checking the number of fields is left to the caller.
Result<std::vector<ByteView>, CryptoError> decode_frame(std::string_view label, ByteView frame) {
    if (frame.size() <= label.size() || std::memcmp(frame.data(), label.data(), label.size()) != 0 ||
        frame[label.size()] != 0)
        return std::unexpected(CryptoError::malformed(kNotAFrame));
    std::vector<ByteView> fields;
    std::size_t pos = label.size() + 1;
    while (pos < frame.size()) {
        if (frame.size() - pos < 4) return std::unexpected(CryptoError::malformed(kNotAFrame));
        std::size_t n = read_u32(frame.data() + pos);
        pos += 4;
        // Comparing against the bytes that remain, instead of adding n to pos, keeps a huge length
        // from wrapping around.
        if (frame.size() - pos < n) return std::unexpected(CryptoError::malformed(kNotAFrame));
        fields.emplace_back(frame.data() + pos, n);
        pos += n;
    }
    return fields;
}

Result<std::uint64_t, CryptoError> read_frame_number(ByteView field) {
    if (field.size() != 8) return std::unexpected(CryptoError::malformed("a number field isn't 8 bytes"));
    std::uint64_t v = 0;
    for (auto b : field) v = (v << 8) | b;
    return v;
}

Result<Key, CryptoError> derive_labelled(ByteView ikm, std::string_view label, ByteView context) {
    SecretBytes info(label.size() + 1 + context.size());
    std::memcpy(info.data(), label.data(), label.size());
    info.data()[label.size()] = 0;
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!context.empty()) std::memcpy(info.data() + label.size() + 1, context.data(), context.size());
    return hkdf_sha256(ikm, info.span());
}

Result<Key, CryptoError> derive_from_invite_secret(const Secret16& secret, std::string_view label, ByteView context) {
    return derive_labelled(secret.view(), label, context);
}

Result<Key, CryptoError> derive_share_seal_key(const Key& x25519_shared, const Key& mlkem_shared,
                                               std::span<const std::uint8_t, 32> context_digest) {
    SecretArray<64> ikm;
    std::memcpy(ikm.data(), x25519_shared.data(), 32);
    std::memcpy(ikm.data() + 32, mlkem_shared.data(), 32);
    return derive_labelled(ikm.view(), labels::SHARE_SEAL_LABEL, context_digest);
}

// Reserves one byte for the marker, then rounds up with a step that grows with the size. For n =
// 1000, l is 1001, e is 9, s is 4 and z is 5, so the step is 32 and the result 1024. For n = 256
// the step is 16 and the result 272.
std::size_t padded_size(std::size_t n) {
    if (n <= 255) return 256;
    std::size_t l = n + 1;
    unsigned e = static_cast<unsigned>(std::bit_width(l) - 1);  // floor(log2 L)
    unsigned s = static_cast<unsigned>(std::bit_width(e));      // floor(log2 E) + 1
    unsigned z = e - s;
    std::size_t mask = (std::size_t(1) << z) - 1;
    return (l + mask) & ~mask;
}

SecretBytes pad_to_bucket(ByteView plaintext) {
    SecretBytes out(padded_size(plaintext.size()));
    if (!plaintext.empty()) std::memcpy(out.data(), plaintext.data(), plaintext.size());
    // The marker is written even when the plaintext ends in 0x80 or zeros, so the last 0x80 before
    // the zero tail is the one to remove.
    out.data()[plaintext.size()] = 0x80;
    return out;
}

Result<SecretBytes, CryptoError> unpad_bucket(SecretBytes padded) {
    std::size_t n = padded.size();
    std::size_t p = n;
    const std::uint8_t* b = padded.data();
    while (p > 0 && b[p - 1] == 0) --p;
    // Besides finding the marker, this requires the exact bucket pad_to_bucket would have picked,
    // so each plaintext has a single accepted padded form.
    if (p == 0 || b[p - 1] != 0x80 || padded_size(p - 1) != n) {
        padded.wipe();
        return std::unexpected(CryptoError::malformed("op padding"));
    }
    // The padded buffer is wiped when it goes out of scope here.
    return SecretBytes::copy_of(padded.span().first(p - 1));
}

}  // namespace orvane::vault
