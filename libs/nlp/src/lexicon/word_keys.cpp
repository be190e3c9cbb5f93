/*
 * Turns words into the strings that lexicons are searched by, and answers small questions about
 * text. Trimming and folding each try a cheap path over bytes or a prepared table first, and hand
 * over to a full Unicode path when they meet a character the cheap one cannot settle, so both
 * paths must agree on the result. Nothing is kept between calls but the table of folded
 * characters, which is built on first use.
 */
#include "lexicon/word_keys.hpp"

#include <array>

#include "text.hpp"

namespace orvane::nlp {

namespace {

bool is_dropped_mark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

template <class Keep>
std::string trim_lower_slowly(std::string_view s, Keep keep) {
    // `from` is the start of the first kept character and `to` the end of the latest one, so
    // unwanted characters between them survive. Trimming "«é-t»" to letters gives from 2 and to 6,
    // which is "é-t" with its hyphen.
    std::size_t from = std::string_view::npos, to = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t at = i;
        if (keep(text::next(s, i))) {
            if (from == std::string_view::npos) from = at;
            to = i;
        }
    }
    if (from == std::string_view::npos) return {};
    return text::lower(s.substr(from, to - from));
}

// ASCII edges are trimmed a byte at a time; the decoder is needed only when
// a non-ASCII character reaches an edge, and the full case map only when one
// is left inside.
template <class Keep, class KeepAscii>
std::string trim_lower(std::string_view s, Keep keep, KeepAscii keep_ascii) {
    auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    std::size_t a = 0, b = s.size();
    while (a < b && ascii(s[a]) && !keep_ascii(s[a])) ++a;
    while (b > a && ascii(s[b - 1]) && !keep_ascii(s[b - 1])) --b;
    // A text with no kept ASCII edge and no other character ends with a == b; the empty check
    // below keeps front() and back() from being called on it.
    std::string_view mid = s.substr(a, b - a);
    if (!mid.empty() && (!ascii(mid.front()) || !ascii(mid.back())))
        return trim_lower_slowly(mid, keep);
    std::string out(mid);
    bool plain = true;
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        plain = plain && ascii(c);
    }
    // Lower-cases `mid` again from its original bytes, as the loop above changed only A to Z in
    // `out`.
    if (!plain) return text::lower(mid);
    return out;
}

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_alphanumeric(char c) { return ascii_letter(c) || (c >= '0' && c <= '9'); }

}  // namespace

namespace {

std::string fold_slowly(std::string_view s) {
    // Decomposing first splits an accented letter into its base and its marks, so that dropping
    // the marks leaves the base: "é" becomes "e".
    std::string d = text::nfd(s);
    std::string out;
    out.reserve(d.size());
    std::size_t i = 0;
    while (i < d.size()) {
        char32_t c = text::next(d, i);
        if (is_dropped_mark(c)) continue;
        switch (c) {
            case U'\u00DF': out += "ss"; break;
            case U'\u1E9E': out += "SS"; break;
            case U'\u02BC':
            case U'\u2019': out += '\''; break;
            default: text::append(out, c);
        }
    }
    return out;
}

// Below U+0300 every character is a starter whose decomposition begins with
// a starter, so the fold of a text of such characters is the folds of its
// characters one after another; those are made once.
constexpr char32_t kFoldTableEnd = 0x300;

const std::string& folded_char(char32_t c) {
    // Entries below 0x80 stay empty: the caller copies ASCII bytes itself and must not ask for
    // them here.
    static const std::array<std::string, kFoldTableEnd> table = [] {
        std::array<std::string, kFoldTableEnd> t;
        for (char32_t c = 0x80; c < kFoldTableEnd; ++c) {
            std::string one;
            text::append(one, c);
            t[c] = fold_slowly(one);
        }
        return t;
    }();
    return table[c];
}

}  // namespace

std::string fold_for_lexicon(std::string_view s) {
    if (text::is_ascii(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        base::Utf8Decoded d = base::decode_utf8_at(s, i);
        if (d.valid && d.scalar < kFoldTableEnd) out += folded_char(d.scalar);
        else if (d.valid && d.scalar == U'\u2019') out += '\'';
        else return fold_slowly(s);
        i += d.length;
    }
    return out;
}

std::string token_letters(std::string_view s) {
    return trim_lower(s, [](char32_t c) { return text::is_alphabetic(c); }, [](char c) { return ascii_letter(c); });
}

// Digits count as edges worth keeping here: "(12th)" gives "12th", where token_letters gives "th".
std::string trim_to_alphanumeric(std::string_view s) {
    return trim_lower(s, [](char32_t c) { return text::is_alphanumeric(c); }, [](char c) { return ascii_alphanumeric(c); });
}

bool is_punctuation_only(std::string_view s) {
    // Without this an empty text would pass the loop and count as punctuation.
    if (s.empty()) return false;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t c = text::next(s, i);
        switch (c) {
            case '!': case '(': case ')': case ',': case '-': case '.': case ':': case ';': case '?':
            case U'\u2013': case U'\u2014': case U'\u2026': break;
            default: return false;
        }
    }
    return true;
}

std::size_t count_text_chars(std::string_view s) { return text::count_chars(s); }

std::size_t uppercase_count(std::string_view s) {
    std::size_t n = 0, i = 0;
    while (i < s.size()) {
        char32_t c = text::next(s, i);
        // No character from U+0080 to U+00BF is upper case, so the table look-up is skipped below
        // U+00C0.
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && text::is_upper(c))) ++n;
    }
    return n;
}

bool is_currency_sign(char32_t c) {
    switch (c) {
        case '$': case U'\u00A3': case U'\u00A5': case U'\u20A9': case U'\u20AC':
        case U'\u20B8': case U'\u20B9': case U'\u20BA': case U'\u20BD': return true;
        default: return false;
    }
}

bool ends_with_currency_symbol(std::string_view s) {
    char32_t last = 0;
    for (const auto& c : text::chars(s)) last = c.cp;
    return !s.empty() && is_currency_sign(last);
}

std::string ordinal_text(std::int8_t n) {
    if (n <= 0) return "last";
    int v = n;
    const char* suffix = "th";
    // 11 to 13 keep "th" in every hundred: 111 % 100 is 11, so "111th", while 121 % 100 is 21 and
    // goes on to "121st".
    if (v % 100 < 11 || v % 100 > 13) {
        if (v % 10 == 1) suffix = "st";
        else if (v % 10 == 2) suffix = "nd";
        else if (v % 10 == 3) suffix = "rd";
    }
    return std::to_string(v) + suffix;
}

std::string join_with_and(std::span<const std::string> items) {
    if (items.empty()) return {};
    if (items.size() == 1) return items[0];
    std::string head;
    // Stops before the last item, which "and" joins without a comma: a, b, c gives "a, b and c".
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (i) head += ", ";
        head += items[i];
    }
    return head + " and " + items.back();
}

std::string to_lower(std::string_view s) { return text::lower(s); }
std::string to_upper(std::string_view s) { return text::upper(s); }

}  // namespace orvane::nlp
