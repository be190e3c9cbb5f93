// The texts Debian's age and age-keygen use for X25519 keys: the identity
// "AGE-SECRET-KEY-1..." and the recipient "age1..." (bech32), for tests that
// hand our keys to those tools or read theirs. The program itself keeps its
// keys as bytes only.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/archive/age.hpp"
#include "orvane/base/secret.hpp"

namespace orvane::archive::age {

namespace key_text_detail {

// A symbol's position is its 5-bit value: 'q' is 0 and 'l' is 31. The digit '1' is absent, which
// lets it serve as the separator.
inline constexpr std::string_view kCharset = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";
inline constexpr std::string_view kIdentityHrp = "age-secret-key-";
inline constexpr std::string_view kRecipientHrp = "age";

// Runs the values through the bech32 checksum, a remainder kept in 30 bits. Starting from 1 makes
// leading zeros count. For the single value 3, `top` is 0 and the result is (1 << 5) ^ 3 = 35.
inline std::uint32_t polymod(const std::vector<std::uint8_t>& values) {
    constexpr std::array<std::uint32_t, 5> gen{0x3b6a57b2, 0x26508e6d, 0x1ea119fa, 0x3d4233dd, 0x2a1462b3};
    std::uint32_t chk = 1;
    for (std::uint8_t v : values) {
        const std::uint32_t top = chk >> 25;
        // The mask keeps 25 bits, so the shift by five stays within 30. The five bits pushed out
        // are in `top` and choose which constants to fold back in.
        chk = ((chk & 0x1ffffff) << 5) ^ v;
        for (int i = 0; i < 5; ++i)
            if ((top >> i) & 1) chk ^= gen[i];
    }
    return chk;
}

// Turns the prefix into 5-bit values, high bits first, then a zero, then the low bits. "age"
// becomes 3 3 3 0 1 7 5.
inline std::vector<std::uint8_t> expand_hrp(std::string_view hrp) {
    std::vector<std::uint8_t> out;
    for (char c : hrp) out.push_back(static_cast<std::uint8_t>(c) >> 5);
    out.push_back(0);
    for (char c : hrp) out.push_back(static_cast<std::uint8_t>(c) & 31);
    return out;
}

// `pad` adds the last partial group, otherwise it must be short and zero.
inline std::optional<std::vector<std::uint8_t>> regroup(std::span<const std::uint8_t> in, int from, int to,
                                                        bool pad) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    const std::uint32_t max = (1u << to) - 1;
    for (std::uint8_t v : in) {
        // Refuses a value wider than `from` bits, which would spill into its neighbours in `acc`.
        if (v >> from) return std::nullopt;
        // Old bits may fall off the top of `acc` without harm, since fewer than `to` bits are
        // still pending when a new value comes in.
        acc = (acc << from) | v;
        bits += from;
        while (bits >= to) {
            bits -= to;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & max));
        }
    }
    // The byte 0xff regrouped from 8 to 5 bits gives 31, then the three bits left over padded to
    // 28. On the way back, 31 and 28 give 0xff with two zero bits over, which is accepted. A whole
    // spare group or a nonzero rest is refused, so that one key has a single spelling.
    if (pad) {
        if (bits > 0) out.push_back(static_cast<std::uint8_t>((acc << (to - bits)) & max));
    } else if (bits >= from || ((acc << (to - bits)) & max) != 0) {
        return std::nullopt;
    }
    return out;
}

inline std::string encode(std::string_view hrp, std::span<const std::uint8_t> data) {
    // The dereference can't fail: bytes always fit in 8 bits, and padding takes up any rest. For
    // 32 bytes this gives 52 values, the last with four padding bits.
    const std::vector<std::uint8_t> values = *regroup(data, 8, 5, true);
    std::vector<std::uint8_t> check = expand_hrp(hrp);
    check.insert(check.end(), values.begin(), values.end());
    // Six zeros hold the place of the checksum. The xor with 1 then makes the finished text come
    // out at 1, which is what decode tests for.
    check.insert(check.end(), 6, 0);
    const std::uint32_t mod = polymod(check) ^ 1;
    std::string out(hrp);
    out += '1';
    for (std::uint8_t v : values) out += kCharset[v];
    for (int i = 0; i < 6; ++i) out += kCharset[(mod >> (5 * (5 - i))) & 31];
    return out;
}

struct Decoded {
    std::string hrp;  // lower case
    std::vector<std::uint8_t> data;
};

// All upper or all lower case, checksum checked.
inline std::optional<Decoded> decode(std::string_view text) {
    bool lower = false, upper = false;
    for (char c : text) {
        if (c < 33 || c > 126) return std::nullopt;
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
    }
    if (lower && upper) return std::nullopt;
    // The last '1' is the separator, as the data can't contain one while a prefix might. At least
    // six symbols must follow it; the resize further down relies on that.
    const std::size_t sep = text.rfind('1');
    if (sep == std::string_view::npos || sep == 0 || sep + 7 > text.size()) return std::nullopt;
    // Folding comes before the checksum because encode computes it over the lower-case prefix.
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    Decoded out{folded.substr(0, sep), {}};
    std::vector<std::uint8_t> values;
    for (std::size_t i = sep + 1; i < folded.size(); ++i) {
        const std::size_t at = kCharset.find(folded[i]);
        if (at == std::string_view::npos) return std::nullopt;
        values.push_back(static_cast<std::uint8_t>(at));
    }
    std::vector<std::uint8_t> check = expand_hrp(out.hrp);
    check.insert(check.end(), values.begin(), values.end());
    if (polymod(check) != 1) return std::nullopt;
    values.resize(values.size() - 6);
    auto data = regroup(values, 5, 8, false);
    if (!data) return std::nullopt;
    out.data = std::move(*data);
    return out;
}

}  // namespace key_text_detail

// Upper-casing after encoding leaves the text valid, since decode folds the case before it checks.
// A 32-byte secret gives 15 + 1 + 52 + 6 = 74 characters.
inline base::SecretString identity_text(const base::SecretBuffer& secret) {
    std::string text = key_text_detail::encode(key_text_detail::kIdentityHrp, secret.span());
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return base::SecretString::take(std::move(text));
}

inline base::Result<base::SecretBuffer, Error> parse_identity_text(std::string_view text) {
    auto decoded = key_text_detail::decode(text);
    // The prefix test keeps a well-formed recipient from being read as a secret key, although both
    // carry 32 bytes.
    if (!decoded || decoded->hrp != key_text_detail::kIdentityHrp || decoded->data.size() != 32) {
        if (decoded) base::secure_wipe(decoded->data.data(), decoded->data.size());
        return std::unexpected(Error{Failure::Other, "malformed secret key"});
    }
    return base::SecretBuffer::take(decoded->data);
}

inline std::string recipient_text(const PublicKey& key) {
    return key_text_detail::encode(key_text_detail::kRecipientHrp, key);
}

inline base::Result<PublicKey, Error> parse_recipient_text(std::string_view text) {
    auto decoded = key_text_detail::decode(text);
    if (!decoded || decoded->hrp != key_text_detail::kRecipientHrp || decoded->data.size() != 32)
        return std::unexpected(Error{Failure::Other, "malformed recipient"});
    PublicKey key{};
    // The length test above must come first, as this copy has no bound of its own.
    std::copy(decoded->data.begin(), decoded->data.end(), key.begin());
    return key;
}

}  // namespace orvane::archive::age
