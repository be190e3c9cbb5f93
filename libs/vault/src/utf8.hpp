// UTF-8 walking and the Unicode White_Space set, for the readers of typed
// codes and secrets.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::vault::detail {

inline bool is_white_space(char32_t c) {
    switch (c) {
        case 0x09: case 0x0a: case 0x0b: case 0x0c: case 0x0d: case 0x20: case 0x85: case 0xa0:
        case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
            return true;
        default: return c >= 0x2000 && c <= 0x200a;
    }
}

// One character of `s` at `i` (advanced past it); an invalid byte reads as
// U+FFFD. `raw` receives the character's bytes.
inline char32_t next_char(std::string_view s, std::size_t& i, std::string* raw = nullptr) {
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    auto bad = [&] {
        if (raw) *raw = s.substr(i, 1);
        ++i;
        return char32_t{0xfffd};
    };
    if (len == 0 || i + len > s.size()) return bad();
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1f) : len == 3 ? (b & 0x0f) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xc0) != 0x80) return bad();
        c = (c << 6) | (cb & 0x3f);
    }
    if (raw) *raw = s.substr(i, len);
    i += len;
    return c;
}

// `s` without leading and trailing white space.
inline std::string_view trim_white_space(std::string_view s) {
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t j = start;
        if (!is_white_space(next_char(s, j))) break;
        start = j;
    }
    std::size_t end = start;
    for (std::size_t i = start; i < s.size();) {
        char32_t c = next_char(s, i);
        if (!is_white_space(c)) end = i;
    }
    return s.substr(start, end - start);
}

// Strict: no overlong forms, surrogates or values past U+10FFFF.
inline bool is_valid_utf8(std::span<const std::uint8_t> b) {
    std::size_t i = 0;
    while (i < b.size()) {
        unsigned char c = b[i];
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > b.size()) return false;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            if ((b[i + k] & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b[i + k] & 0x3f);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10ffff)) ||
            (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += len;
    }
    return true;
}


}  // namespace orvane::vault::detail
