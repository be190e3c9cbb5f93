/*
 * Supplies the out-of-line half of the character helpers: ASCII is answered by plain comparisons
 * and the rest goes to the base Unicode functions. Changing case has three routes in map_case: a
 * pure ASCII string is edited in a copy, low non-ASCII characters come from a table, and others
 * are mapped by the base one at a time.
 */
#include "text.hpp"

#include <array>

#include "orvane/base/unicode.hpp"

namespace orvane::nlp::text {

std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    // A character takes at least one byte, so this reservation always suffices.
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

bool is_white_space_beyond_ascii(char32_t c) { return base::is_white_space(c); }

bool is_upper(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return base::is_uppercase(c);
}

namespace {

// Characters below U+0300 are starters without context-dependent mappings
// in the root locale, so each maps on its own; their mappings are made once.
constexpr char32_t kTableEnd = 0x300;

// The tables are built on the first call, and the language makes that initialization safe across
// threads. `c` must lie in 0x80 to 0x2FF: entries below stay empty because map_case handles ASCII
// before calling, and larger values would index past the array.
const std::string& mapped(char32_t c, bool lower) {
    struct Tables {
        std::array<std::string, kTableEnd> lower, upper;
    };
    static const Tables tables = [] {
        Tables t;
        for (char32_t c = 0x80; c < kTableEnd; ++c) {
            std::string one;
            base::append_utf8(one, c);
            t.lower[c] = base::to_lower(one);
            t.upper[c] = base::to_upper(one);
        }
        return t;
    }();
    return lower ? tables.lower[c] : tables.upper[c];
}

// The offset 32 is the distance between ASCII cases: 'A' is 65, 'a' is 97.
template <bool Lower>
std::string map_case(std::string_view s) {
    if (is_ascii(s)) {
        std::string out(s);
        for (char& c : out) {
            if (Lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
            if (!Lower && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        return out;
    }
    std::string out;
    // Only an estimate, since a full mapping may change the byte length.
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
        base::Utf8Decoded d = base::decode_utf8_at(s, i);
        i += d.length;
        // Ill-formed bytes bypass the table and reach the base in their original form.
        if (d.valid && d.scalar < kTableEnd) {
            out += mapped(d.scalar, Lower);
            continue;
        }
        // The base sees no neighbours here, so a capital sigma ending a word does not get its
        // final form.
        std::string_view one = s.substr(at, i - at);
        out += Lower ? base::to_lower(one) : base::to_upper(one);
    }
    return out;
}

}  // namespace

std::string lower(std::string_view s) { return map_case<true>(s); }
std::string upper(std::string_view s) { return map_case<false>(s); }
std::string nfd(std::string_view s) { return base::to_nfd(s); }

// In ASCII, bytes and characters are equal in number, which saves decoding.
std::size_t count_chars(std::string_view s) {
    if (is_ascii(s)) return s.size();
    return base::count_scalars(s);
}

}  // namespace orvane::nlp::text
