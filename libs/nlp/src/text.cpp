#include "text.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::nlp::text {

char32_t next(std::string_view s, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto c = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F); };
    char32_t cp;
    std::size_t len;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if (b0 >= 0xC2 && b0 < 0xE0 && cont(1)) {
        cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | c(1);
        len = 2;
    } else if (b0 >= 0xE0 && b0 < 0xF0 && cont(1) && cont(2)) {
        cp = (static_cast<char32_t>(b0 & 0x0F) << 12) | (c(1) << 6) | c(2);
        len = 3;
        if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if (b0 >= 0xF0 && b0 < 0xF5 && cont(1) && cont(2) && cont(3)) {
        cp = (static_cast<char32_t>(b0 & 0x07) << 18) | (c(1) << 12) | (c(2) << 6) | c(3);
        len = 4;
        if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    } else {
        cp = 0xFFFD;  // an invalid byte reads as one replacement character
        len = 1;
    }
    i += len;
    return cp;
}

std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t at = i;
        char32_t c = next(s, i);
        out.push_back({c, at, i - at});
    }
    return out;
}

void append(std::string& out, char32_t cp) { base::append_utf8(out, cp); }

bool is_alphabetic(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return base::is_alphabetic(c);
}

bool is_numeric(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return base::is_numeric(c);
}

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

bool is_white_space(char32_t c) {
    if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
    return base::is_white_space(c);
}

bool is_upper(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return base::is_uppercase(c);
}

bool is_ascii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

namespace {

template <bool Lower>
std::string map_case(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            char c = static_cast<char>(b);
            if (Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (!Lower && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            out.push_back(c);
            ++i;
            continue;
        }
        // Each character on its own: the full mapping of that character.
        std::size_t at = i;
        next(s, i);
        std::string_view one = s.substr(at, i - at);
        out += Lower ? base::to_lower(one) : base::to_upper(one);
    }
    return out;
}

}  // namespace

std::string lower(std::string_view s) { return map_case<true>(s); }
std::string upper(std::string_view s) { return map_case<false>(s); }
std::string nfd(std::string_view s) { return base::to_nfd(s); }

std::size_t count_chars(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace orvane::nlp::text
