/*
 * Reads, makes, prints and hashes UUIDs held as 16 bytes. Parsing has two stages: the text's
 * length picks one fixed layout for a quick read, and only a text that fails goes through
 * diagnose(), which walks it again to find the error to report. Both generators overwrite the
 * version and variant bits, the one with random bytes and the other with a SHA-1 digest, before
 * wrapping them in a Uuid. Parsing does not check those bits, so any 128-bit value can be read.
 */
#include "orvane/base/uuid.hpp"

#include <openssl/evp.h>

#include <array>
#include <cstring>
#include <string>

#include "orvane/base/hex.hpp"
#include "orvane/base/random.hpp"
#include "orvane/base/unicode.hpp"
#include "orvane/base/utf8.hpp"

namespace orvane::base {

namespace {

constexpr std::size_t group_lengths[5] = {8, 4, 4, 4, 12};
constexpr char hex_digits[] = "0123456789abcdef";

// constexpr because kHexTable is filled from it at compile time; both therefore agree on what a
// digit is.
constexpr int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_hex(char c) { return hex_value(c) >= 0; }

// Matches without regard to ASCII case, so "URN:UUID:" is accepted too. The prefix is 9 bytes, the
// offset that parse() and diagnose() skip.
bool starts_with_urn_prefix(std::string_view text) {
    constexpr std::string_view prefix = "urn:uuid:";
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Digit values by byte, 0xff for no digit: stored ids are read by the thousand.
constexpr std::array<std::uint8_t, 256> kHexTable = [] {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = 0xff;
    for (int c = 0; c < 256; ++c) {
        const int v = hex_value(static_cast<char>(c));
        if (v >= 0) t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(v);
    }
    return t;
}();

// 32 hex digits, no separators.
bool read_simple(std::string_view s, Uuid::Bytes& out) {
    if (s.size() != 32) return false;
    unsigned bad = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const unsigned hi = kHexTable[static_cast<unsigned char>(s[2 * i])];
        const unsigned lo = kHexTable[static_cast<unsigned char>(s[2 * i + 1])];
        // The loop has no early exit: the values are gathered in `bad` and judged once at the end.
        // A digit is at most 0x0f and leaves the high four bits clear, while the 0xff of a
        // non-digit sets them. "3f" gives 3 << 4 | 15 = 0x3f. On failure `out` holds meaningless
        // bytes and must not be used.
        bad |= hi | lo;
        out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
    }
    return (bad & 0xf0) == 0;
}

// 8-4-4-4-12.
bool read_hyphenated(std::string_view s, Uuid::Bytes& out) {
    // The size is tested first, which makes the fixed indexes valid. Leaving out the four hyphens
    // gives exactly 32 characters, as many as `digits` holds. A hyphen in any other place is
    // copied as a digit and then refused by read_simple().
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') return false;
    // On the stack: stored rows are read by the thousand.
    char digits[32];
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (i != 8 && i != 13 && i != 18 && i != 23) digits[n++] = s[i];
    return read_simple(std::string_view(digits, n), out);
}

UuidParseError fault(UuidParseError::Kind kind, std::string description) {
    return UuidParseError{kind, std::move(description)};
}

// Says why `text` (which did not read) is no UUID.
UuidParseError diagnose(std::string_view text) {
    using Kind = UuidParseError::Kind;
    // Comes first because the messages below quote a part of the text and count characters, which
    // needs valid UTF-8.
    if (!is_valid_utf8(text)) return fault(Kind::invalid_utf8, "non-UTF8 input");

    std::string_view body = text;
    std::size_t offset = 0;  // characters before the body
    // True while the text has neither braces nor the prefix. Such a text without hyphens is
    // reported by its total length, whereas "{}" is reported as one group found where five were
    // expected.
    bool simple = true;
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
        body = text.substr(1, text.size() - 2);
        offset = 1;
        simple = false;
    } else if (starts_with_urn_prefix(text)) {
        body = text.substr(9);
        offset = 9;
        simple = false;
    }

    std::size_t hyphens[4] = {};
    std::size_t hyphen_count = 0;
    std::size_t position = 0;  // characters into the body
    for (std::size_t pos = 0; pos < body.size(); ++position) {
        const auto d = decode_utf8_at(body, pos);
        if (d.scalar == U'-') {
            // Only the first four offsets are stored, but all hyphens are counted, so a text with
            // too many of them still gets a correct group count.
            if (hyphen_count < 4) hyphens[hyphen_count] = pos;
            ++hyphen_count;
        } else if (d.scalar >= 0x80 || !is_hex(static_cast<char>(d.scalar))) {
            // The range test before the cast matters: U+0141 cut down to a char would be 0x41,
            // "A", and pass for a hex digit. The reported place counts characters from 1 over the
            // whole text, so a "g" right after an opening brace is at 1 + 0 + 1 = 2.
            return fault(Kind::invalid_character,
                         "invalid character: found `" + std::string(body.substr(pos, d.length)) +
                             "` at " + std::to_string(offset + position + 1));
        }
        pos += d.length;
    }
    // Only ASCII from here on: bytes and characters agree.
    if (hyphen_count == 0 && simple)
        return fault(Kind::simple_length, "invalid length: found " + std::to_string(text.size()));
    if (hyphen_count != 4)
        return fault(Kind::group_count,
                     "invalid group count: expected 5, found " + std::to_string(hyphen_count + 1));

    std::size_t start = 0;
    for (std::size_t g = 0; g < 5; ++g) {
        // A group runs up to its hyphen and the last one up to the end of the body. With hyphens
        // at 7, 12, 17 and 22, group 0 has length 7 and is reported as expected 8, found 7; groups
        // are numbered from 0.
        const std::size_t end = g < 4 ? hyphens[g] : body.size();
        const std::size_t length = end - start;
        if (length != group_lengths[g])
            return fault(Kind::group_length, "invalid group length in group " + std::to_string(g) +
                                                 ": expected " + std::to_string(group_lengths[g]) +
                                                 ", found " + std::to_string(length));
        start = end + 1;
    }
    // Every group fits yet the text did not read: the wrapping is off.
    return fault(Kind::simple_length, "invalid length: found " + std::to_string(text.size()));
}

}  // namespace


Result<Uuid, UuidParseError> Uuid::parse(std::string_view text) {
    Bytes b{};
    bool ok = false;
    // The lengths are 32 bare digits, 36 with hyphens, 36 + 2 in braces and 9 + 36 after the
    // prefix. Braces or the prefix around digits without hyphens match no case and are refused.
    switch (text.size()) {
        case 32: ok = read_simple(text, b); break;
        case 36: ok = read_hyphenated(text, b); break;
        case 38: ok = text.front() == '{' && text.back() == '}' && read_hyphenated(text.substr(1, 36), b); break;
        case 45: ok = starts_with_urn_prefix(text) && read_hyphenated(text.substr(9), b); break;
        default: break;
    }
    if (ok) return Uuid(b);
    return std::unexpected(diagnose(text));
}

Result<Uuid, Error> Uuid::new_v4() {
    Bytes b{};
    TRY(random_bytes(b));
    return v4_from_random(b);
}

Uuid Uuid::v4_from_random(Bytes random) {
    // The high half of byte 6 becomes the version, 4, and the top two bits of byte 8 become the
    // variant, 10: 0xAB turns into 0x4B, and 0xFF into 0xBF. The other 122 bits stay as given, so
    // the ids are as unpredictable as the bytes passed in.
    random[6] = static_cast<std::uint8_t>((random[6] & 0x0F) | 0x40);
    random[8] = static_cast<std::uint8_t>((random[8] & 0x3F) | 0x80);
    return Uuid(random);
}

// The same namespace and name give the same id each time. The name is hashed byte for byte, so a
// caller that wants equal-looking names to match must normalise them first.
Result<Uuid, Error> Uuid::new_v5(const Uuid& name_space, std::string_view name) {
    std::string input(reinterpret_cast<const char*>(name_space.bytes().data()), name_space.bytes().size());
    input.append(name);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_sha1(), nullptr) != 1 || length < 16)
        return std::unexpected(Error::internal("SHA-1 digest failed"));
    Bytes b{};
    // SHA-1 yields 20 bytes and a UUID keeps the first 16; the length check above guarantees that
    // so many were written. The version and variant bits must be set after this copy, which would
    // overwrite them.
    std::memcpy(b.data(), digest, 16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x50);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return Uuid(b);
}

std::string Uuid::to_simple_string() const { return lower_hex(bytes_); }

std::string Uuid::to_string() const {
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // Two digits are written per byte, so hyphens before bytes 4, 6, 8 and 10 give groups of
        // 8, 4, 4, 4 and 12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex_digits[bytes_[i] >> 4]);
        out.push_back(hex_digits[bytes_[i] & 0x0F]);
    }
    return out;
}

}  // namespace orvane::base

std::size_t std::hash<orvane::base::Uuid>::operator()(const orvane::base::Uuid& id) const noexcept {
    std::uint64_t hi = 0, lo = 0;
    // Copied in the machine's byte order, so a hash may differ between platforms and shouldn't be
    // stored or sent.
    std::memcpy(&hi, id.bytes().data(), 8);
    std::memcpy(&lo, id.bytes().data() + 8, 8);
    // Random UUIDs are already uniform; the mix keeps v5 and hand-made ids spread.
    std::uint64_t h = hi ^ (lo + 0x9E3779B97F4A7C15ull + (hi << 6) + (hi >> 2));
    return static_cast<std::size_t>(h);
}
