// Character helpers of the capture parser: UTF-8 decoding with byte offsets
// and ASCII fast paths over the base Unicode helpers. Thread-safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::nlp::text {

struct Char {
    char32_t cp;
    std::size_t byte;  // offset of the first byte
    std::size_t len;   // bytes
};

// Decodes UTF-8; an invalid byte reads as U+FFFD of one byte.
std::vector<Char> decode(std::string_view s);
// Decodes the character at `i`, advancing `i`.
char32_t next(std::string_view s, std::size_t& i);
void append(std::string& out, char32_t cp);

bool is_alphabetic(char32_t c);
bool is_numeric(char32_t c);  // Nd, Nl, No
bool is_alphanumeric(char32_t c);
bool is_white_space(char32_t c);
bool is_upper(char32_t c);
bool is_ascii(std::string_view s);

std::string lower(std::string_view s);  // full lower-case mapping per character
std::string upper(std::string_view s);
std::string nfd(std::string_view s);
std::size_t count_chars(std::string_view s);

}  // namespace orvane::nlp::text
