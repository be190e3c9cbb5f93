// Character helpers of the capture parser: ASCII fast paths over the base
// UTF-8 decoder and Unicode classes, so byte offsets agree with the rest of
// the program (an ill-formed sequence is one U+FFFD per maximal subpart).
// Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/utf8.hpp"

namespace orvane::nlp::text {

struct Char {
    char32_t cp;
    std::size_t byte;  // offset of the first byte
    std::size_t len;   // bytes
};

std::vector<Char> decode(std::string_view s);

// Decodes the character at `i`, advancing `i`.
inline char32_t next(std::string_view s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
        ++i;
        return b;
    }
    base::Utf8Decoded d = base::decode_utf8_at(s, i);
    i += d.length;
    return d.scalar;
}

void append(std::string& out, char32_t cp);

bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);  // Nd, Nl, No
bool is_alphanumeric(char32_t c);
bool is_white_space_beyond_ascii(char32_t c);
// Called for every character the tokenizer reads: ASCII answers here.
inline bool is_white_space(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return is_white_space_beyond_ascii(c);
}
bool is_upper(char32_t c);
inline bool is_ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

std::string lower(std::string_view s);  // full lower-case mapping per character
std::string upper(std::string_view s);
std::string nfd(std::string_view s);
std::size_t count_chars(std::string_view s);

}  // namespace orvane::nlp::text
