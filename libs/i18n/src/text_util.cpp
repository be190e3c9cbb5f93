/*
 * Trims, checks, counts and encodes UTF-8 directly on bytes, with ICU's macros or with bit masks.
 * The trimmed result is a view into the caller's buffer, and the blank test is built on it.
 */
#include "text_util.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace orvane::i18n::detail {

std::string_view trim_white_space(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t len = static_cast<int32_t>(text.size());
    int32_t start = 0;
    while (start < len) {
        int32_t next = start;
        UChar32 c;
        U8_NEXT(s, next, len, c);
        // A malformed sequence makes c negative and ends the trim, so broken bytes stay in the
        // result.
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        start = next;
    }
    int32_t end = len;
    while (end > start) {
        int32_t prev = end;
        UChar32 c;
        // The scan backwards stops at start, so text that is all white space ends as an empty
        // view.
        U8_PREV(s, start, prev, c);
        if (c < 0 || !u_isUWhiteSpace(c)) break;
        end = prev;
    }
    return text.substr(start, end - start);
}

bool is_valid_utf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    int32_t len = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < len;) {
        UChar32 c;
        U8_NEXT(s, i, len, c);
        if (c < 0) return false;
    }
    return true;
}

size_t count_scalars(std::string_view text) {
    size_t n = 0;
    // Continuation bytes look like 10xxxxxx, so counting the others counts sequences: C3 A9 is one
    // scalar.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: 0xE9 >> 6 is 3, and 0xE9 & 0x3F is 0x29.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace orvane::i18n::detail
