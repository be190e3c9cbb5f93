/*
 * Decodes base64 text, possibly broken up by white space, into a SecretBuffer. The public function
 * checks the size limits and works out the exact decoded length from the character and padding
 * counts; decode_into then does the strict decoding and must arrive at that same length.
 */
#include "ops/import_base64.hpp"

#include <array>
#include <cstdint>

namespace orvane::bridge::ops {

namespace {

// All three lie above the 0 to 63 of real digits, so one comparison with 64 separates digits from
// everything else.
constexpr std::uint8_t kPad = 64, kSpace = 65, kOther = 66;

constexpr std::array<std::uint8_t, 256> kValues = [] {
    std::array<std::uint8_t, 256> v{};
    v.fill(kOther);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i) v[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    v['='] = kPad;
    for (const char c : {'\t', '\n', '\f', '\r', ' '}) v[static_cast<unsigned char>(c)] = kSpace;
    return v;
}();

// The cast matters where char is signed: a byte above 127 would otherwise become a negative index.
std::uint8_t value_of(char c) { return kValues[static_cast<unsigned char>(c)]; }

// Decodes into `out` (or only checks, when it is null), which holds exactly
// `length` bytes: the length the padding announces.
bool decode_into(std::string_view text, std::uint8_t* out, std::size_t length) {
    const char* p = text.data();
    const std::size_t size = text.size();
    std::uint32_t acc = 0;
    unsigned bits = 0;
    std::size_t i = 0, written = 0;
    while (i < size) {
        // Whole groups between line breaks go four characters at a time.
        if (bits == 0 && i + 4 <= size && written + 3 <= length) {
            const std::uint32_t a = value_of(p[i]), b = value_of(p[i + 1]), c = value_of(p[i + 2]),
                                d = value_of(p[i + 3]);
            // Each non-digit class has the bit worth 64 set, so one test covers all four. "TWFu"
            // gives 19, 22, 5 and 46, which pack into the bytes 77, 97 and 110.
            if ((a | b | c | d) < 64) {
                const std::uint32_t group = a << 18 | b << 12 | c << 6 | d;
                if (out) {
                    out[written] = static_cast<std::uint8_t>(group >> 16);
                    out[written + 1] = static_cast<std::uint8_t>(group >> 8);
                    out[written + 2] = static_cast<std::uint8_t>(group);
                }
                written += 3;
                i += 4;
                continue;
            }
        }
        const std::uint8_t v = value_of(p[i]);
        if (v == kSpace) {
            ++i;
            continue;
        }
        // Stops at the first '=' or foreign character; the loop over the tail decides which of the
        // two it was.
        if (v >= 64) break;
        acc = acc << 6 | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (written >= length) return false;
            if (out) out[written] = static_cast<std::uint8_t>(acc >> bits);
            ++written;
            acc &= (1u << bits) - 1;
        }
        ++i;
    }
    // Two leftover bits ask for one '=', four for two; six, or a set bit
    // among them, is no base64.
    if (bits > 4 || acc != 0) return false;
    // "TQ==" leaves four zero bits after the byte 77, so two '=' must follow. "TR==" leaves a set
    // bit and was refused above.
    std::size_t pads = bits / 2;
    for (; i < size; ++i) {
        const std::uint8_t v = value_of(p[i]);
        if (v == kSpace) continue;
        if (v != kPad || pads == 0) return false;
        --pads;
    }
    return pads == 0 && written == length;
}

}  // namespace

bool is_base64_space(char c) { return value_of(c) == kSpace; }

std::expected<base::SecretBuffer, Base64Problem> decode_base64_file(std::string_view text, const Base64Bounds& bounds) {
    // Tested before the scan, so text over this limit isn't walked at all.
    if (text.size() > bounds.spaced) return std::unexpected(Base64Problem::too_big);
    std::size_t kept = 0;
    for (const char c : text) kept += is_base64_space(c) ? 0 : 1;
    if (kept > bounds.stripped) return std::unexpected(Base64Problem::too_big);
    if (kept == 0) return std::unexpected(Base64Problem::empty);
    if (kept % 4 != 0) return std::unexpected(Base64Problem::not_base64);
    std::size_t pads = 0;
    for (auto c = text.rbegin(); c != text.rend() && pads < 3; ++c)
        if (*c == '=') ++pads;
        else if (!is_base64_space(*c)) break;
    if (pads > 2) return std::unexpected(Base64Problem::not_base64);
    // Eight kept characters with one '=' give 8 / 4 * 3 - 1 = 5 bytes. With at least four kept and
    // at most two pads, this can't drop below 1.
    const std::size_t length = kept / 4 * 3 - pads;
    // Text that is no base64 says so, however long it would decode.
    if (length > bounds.bytes)
        return std::unexpected(decode_into(text, nullptr, length) ? Base64Problem::too_big : Base64Problem::not_base64);
    base::SecretBuffer bytes(length);
    if (!decode_into(text, bytes.data(), length)) return std::unexpected(Base64Problem::not_base64);
    return bytes;
}

}  // namespace orvane::bridge::ops
