#include "text.hpp"

#include "orvane/base/unicode.hpp"

namespace orvane::nlp::text {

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
    if (is_ascii(s)) return s.size();
    return base::count_scalars(s);
}

}  // namespace orvane::nlp::text
