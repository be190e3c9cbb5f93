#include "age/age_text.hpp"

#include <sodium.h>

#include <array>

namespace orvane::archive::age::detail {

std::string base64_raw(std::span<const std::uint8_t> bytes) {
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL_NO_PADDING);
    out.resize(out.size() - 1);  // the terminator
    return out;
}

std::optional<std::vector<std::uint8_t>> unbase64_raw(std::string_view text) {
    std::vector<std::uint8_t> out(text.size() * 3 / 4 + 1);
    std::size_t length = 0;
    const char* end = nullptr;
    // libsodium refuses non-zero trailing bits and, without `end`'s slack,
    // anything it did not consume.
    if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

namespace {

constexpr std::string_view kCharset = "qpzry9x8gf2tvdw0s3jn54khce6mua7l";

std::uint32_t polymod(const std::vector<std::uint8_t>& values) {
    constexpr std::array<std::uint32_t, 5> gen{0x3b6a57b2, 0x26508e6d, 0x1ea119fa, 0x3d4233dd, 0x2a1462b3};
    std::uint32_t chk = 1;
    for (std::uint8_t v : values) {
        std::uint32_t top = chk >> 25;
        chk = ((chk & 0x1ffffff) << 5) ^ v;
        for (int i = 0; i < 5; ++i)
            if ((top >> i) & 1) chk ^= gen[i];
    }
    return chk;
}

std::vector<std::uint8_t> expand_hrp(std::string_view hrp) {
    std::vector<std::uint8_t> out;
    for (char c : hrp) out.push_back(static_cast<std::uint8_t>(c) >> 5);
    out.push_back(0);
    for (char c : hrp) out.push_back(static_cast<std::uint8_t>(c) & 31);
    return out;
}

// Regroups bits; `pad` adds the last partial group, otherwise it must be
// short and zero.
std::optional<std::vector<std::uint8_t>> regroup(std::span<const std::uint8_t> in, int from, int to, bool pad) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    const std::uint32_t max = (1u << to) - 1;
    for (std::uint8_t v : in) {
        if (v >> from) return std::nullopt;
        acc = (acc << from) | v;
        bits += from;
        while (bits >= to) {
            bits -= to;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & max));
        }
    }
    if (pad) {
        if (bits > 0) out.push_back(static_cast<std::uint8_t>((acc << (to - bits)) & max));
    } else if (bits >= from || ((acc << (to - bits)) & max) != 0) {
        return std::nullopt;
    }
    return out;
}

}  // namespace

std::string bech32_encode(std::string_view hrp, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> values = *regroup(data, 8, 5, true);
    std::vector<std::uint8_t> check = expand_hrp(hrp);
    check.insert(check.end(), values.begin(), values.end());
    check.insert(check.end(), 6, 0);
    std::uint32_t mod = polymod(check) ^ 1;
    std::string out(hrp);
    out += '1';
    for (std::uint8_t v : values) out += kCharset[v];
    for (int i = 0; i < 6; ++i) out += kCharset[(mod >> (5 * (5 - i))) & 31];
    return out;
}

std::optional<Bech32> bech32_decode(std::string_view text) {
    bool lower = false, upper = false;
    for (char c : text) {
        if (c < 33 || c > 126) return std::nullopt;
        lower |= c >= 'a' && c <= 'z';
        upper |= c >= 'A' && c <= 'Z';
    }
    if (lower && upper) return std::nullopt;
    std::size_t sep = text.rfind('1');
    if (sep == std::string_view::npos || sep == 0 || sep + 7 > text.size()) return std::nullopt;
    std::string folded(text);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    Bech32 out{folded.substr(0, sep), {}};
    std::vector<std::uint8_t> values;
    for (std::size_t i = sep + 1; i < folded.size(); ++i) {
        std::size_t at = kCharset.find(folded[i]);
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

}  // namespace orvane::archive::age::detail
