// One step of UTF-8 decoding, shared by the Unicode helpers.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::base::detail {

struct Decoded {
    char32_t scalar;    // U+FFFD for an ill-formed sequence
    std::size_t length; // bytes consumed (the maximal subpart when ill-formed)
    bool valid;
};

// Decodes the sequence starting at `pos` (< text.size()).
inline Decoded decode_utf8_at(std::string_view text, std::size_t pos) noexcept {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    if (b0 < 0x80) return {b0, 1, true};

    std::size_t need = 0;
    char32_t cp = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        return {U'\uFFFD', 1, false};
    }

    std::size_t i = 1;
    for (; i <= need; ++i) {
        if (pos + i >= text.size()) return {U'\uFFFD', i, false};
        const unsigned char b = byte(pos + i);
        const unsigned char min = i == 1 ? lo : 0x80;
        const unsigned char max = i == 1 ? hi : 0xBF;
        if (b < min || b > max) return {U'\uFFFD', i, false};
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, need + 1, true};
}

}  // namespace orvane::base::detail
