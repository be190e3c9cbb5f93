/*
 * Checks, repairs and converts UTF-8, and builds normalisation, case mapping, trimming and
 * splitting on top of that. The functions that walk UTF-8 text step through it with
 * decode_utf8_at, which yields one scalar and the bytes it took, with U+FFFD standing for an
 * ill-formed sequence. Normalisation and case mapping go through UTF-16 into an ICU string and
 * back, so ill-formed input comes out repaired instead of failing. Functions returning a
 * string_view hand back a part of the caller's text, which must outlive the result.
 */
#include "orvane/base/unicode.hpp"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/locid.h>

#include <cstdint>
#include <cstring>

#include "orvane/base/utf8.hpp"

namespace orvane::base {

namespace {

// Length of the leading run of ASCII bytes, eight at a time: most stored
// texts are ASCII, and every text bound to SQLite is checked.
std::size_t ascii_run(std::string_view bytes, std::size_t pos) noexcept {
    const std::size_t start = pos;
    // pos never passes the end, so the subtraction can't wrap. The memcpy lets the eight bytes
    // start at an unaligned address.
    while (bytes.size() - pos >= 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + pos, 8);
        // The mask has the top bit of each of the eight bytes, which is set in any byte outside
        // ASCII. It tells that there is one but not where, so the byte loop below finds the exact
        // place; that also keeps the result independent of byte order.
        if (word & 0x8080808080808080ULL) break;
        pos += 8;
    }
    while (pos < bytes.size() && static_cast<unsigned char>(bytes[pos]) < 0x80) ++pos;
    return pos - start;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) noexcept {
    for (std::size_t pos = 0; pos < bytes.size();) {
        pos += ascii_run(bytes, pos);
        // A text that ends in ASCII stops here, because decode_utf8_at must not be called at the
        // end of the text. Otherwise the byte at pos is 0x80 or above and needs a full decode.
        if (pos == bytes.size()) break;
        const auto d = decode_utf8_at(bytes, pos);
        if (!d.valid) return false;
        pos += d.length;
    }
    return true;
}

// Copies well-formed sequences unchanged and puts one U+FFFD for each ill-formed one. The result
// can be longer than the input, as a single bad byte turns into three: "a\xFFb" is 3 bytes and
// gives 5.
std::string to_valid_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const auto d = decode_utf8_at(bytes, pos);
        if (d.valid)
            out.append(bytes.substr(pos, d.length));
        else
            append_utf8(out, replacement_character);
        pos += d.length;
    }
    return out;
}

// Each ill-formed sequence counts as one scalar, so the count equals the length of what
// decode_utf8() returns for the same text.
std::size_t count_scalars(std::string_view text) noexcept {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) pos += decode_utf8_at(text, pos).length;
    return n;
}

std::u32string decode_utf8(std::string_view text) {
    std::u32string out;
    // An upper bound, as a scalar takes at least one byte; the string doesn't grow in the loop.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = decode_utf8_at(text, pos);
        out.push_back(d.scalar);
        pos += d.length;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    // Surrogates and values past U+10FFFF have no UTF-8 form. Replacing them first means that
    // whatever is appended here is well-formed.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement_character;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // Three bytes carry 4 + 6 + 6 bits. For U+20AC the lead is 0xE0 | 2 = 0xE2, then 0x80 |
        // 0x02 = 0x82 and 0x80 | 0x2C = 0xAC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encode_utf8(std::u32string_view scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t c : scalars) append_utf8(out, c);
    return out;
}

std::u16string utf8_to_utf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = decode_utf8_at(text, pos);
        if (d.scalar >= 0x10000) {
            // Scalars past U+FFFF need a surrogate pair holding 20 bits, ten in each half. For
            // U+1F600, v is 0xF600: v >> 10 is 0x3D, giving 0xD83D, and v & 0x3FF is 0x200, giving
            // 0xDE00.
            const char32_t v = d.scalar - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(d.scalar));
        }
        pos += d.length;
    }
    return out;
}

std::string utf16_to_utf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // A high surrogate joins with the next unit just when that is a low one. The bound is
        // tested before text[i + 1] is read, so a high surrogate at the very end counts as lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            // The low half was used up with the high one; without this step it would be read again
            // as a lone surrogate and add a U+FFFD.
            ++i;
        } else {
            append_utf8(out, u);  // a lone surrogate becomes U+FFFD
        }
    }
    return out;
}

// Cuts between scalars, never inside one: "añb" with max 2 keeps 3 bytes, one for "a" and two for
// "ñ". It doesn't look at what a reader sees as one character, so a base letter can lose the
// combining mark that follows it. A max of 0 gives an empty view.
std::string_view truncate_scalars(std::string_view text, std::size_t max) noexcept {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < max && pos < text.size(); ++n) pos += decode_utf8_at(text, pos).length;
    return text.substr(0, pos);
}

// --- Normalisation and case ------------------------------------------------

namespace {

// Ill-formed bytes have become U+FFFD by the time ICU sees the text, since utf8_to_utf16() writes
// the decoded scalar whether it was valid or not.
icu::UnicodeString to_icu(std::string_view text) {
    const std::u16string u16 = utf8_to_utf16(text);
    return icu::UnicodeString(u16.data(), static_cast<int32_t>(u16.size()));
}

std::string from_icu(const icu::UnicodeString& s) {
    return utf16_to_utf8(std::u16string_view(s.getBuffer(), static_cast<std::size_t>(s.length())));
}

// Normalisers are process-wide ICU singletons; should ICU fail to load its
// data the text stays as it is (repaired), which is the least surprising
// outcome for a comparison key.
std::string normalize(std::string_view text, const icu::Normalizer2* (*instance)(UErrorCode&)) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* norm = instance(status);
    // Both fallbacks return repaired text, as the normal path does, so callers get valid UTF-8
    // either way. The status must be checked again after normalize(), which can fail on its own.
    if (U_FAILURE(status) || norm == nullptr) return to_valid_utf8(text);
    icu::UnicodeString out = norm->normalize(to_icu(text), status);
    if (U_FAILURE(status)) return to_valid_utf8(text);
    return from_icu(out);
}

const icu::Normalizer2* nfc_instance(UErrorCode& s) { return icu::Normalizer2::getNFCInstance(s); }
const icu::Normalizer2* nfd_instance(UErrorCode& s) { return icu::Normalizer2::getNFDInstance(s); }

}  // namespace

std::string to_nfc(std::string_view text) { return normalize(text, nfc_instance); }
std::string to_nfd(std::string_view text) { return normalize(text, nfd_instance); }

// Folds for comparing without regard to case, not for display. This is full folding, so the length
// can change: "ß" becomes "ss". It doesn't normalise, so a composed and a decomposed accent stay
// different unless the caller also uses to_nfc() or to_nfd().
std::string fold_case(std::string_view text) {
    icu::UnicodeString s = to_icu(text);
    s.foldCase(U_FOLD_CASE_DEFAULT);
    return from_icu(s);
}

std::string to_lower(std::string_view text) {
    icu::UnicodeString s = to_icu(text);
    // The root locale keeps the result independent of the machine's language: under Turkish rules
    // "I" would become a dotless "ı".
    s.toLower(icu::Locale::getRoot());
    return from_icu(s);
}

std::string to_upper(std::string_view text) {
    icu::UnicodeString s = to_icu(text);
    // Upper-casing can lengthen the text, as "ß" becomes "SS".
    s.toUpper(icu::Locale::getRoot());
    return from_icu(s);
}

// --- White space and character classes --------------------------------------

bool is_white_space(char32_t c) noexcept { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

std::string_view trim_white_space_start(std::string_view text) noexcept {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto d = decode_utf8_at(text, pos);
        // An ill-formed sequence isn't white space: it stops the trimming and stays in the view
        // unrepaired.
        if (!d.valid || !is_white_space(d.scalar)) break;
        pos += d.length;
    }
    return text.substr(pos);
}

// Reads forwards, because decoding works from the first byte of a sequence. `end` is moved past
// each scalar that is not white space and so finally marks the last one: for "a b  " it goes to 1,
// then 3, and the two trailing blanks leave it there. Text of nothing but white space gives an
// empty view.
std::string_view trim_white_space_end(std::string_view text) noexcept {
    std::size_t end = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = decode_utf8_at(text, pos);
        pos += d.length;
        if (!d.valid || !is_white_space(d.scalar)) end = pos;
    }
    return text.substr(0, end);
}

std::string_view trim_white_space(std::string_view text) noexcept {
    return trim_white_space_end(trim_white_space_start(text));
}

std::string_view trim_ascii_space(std::string_view text) noexcept {
    while (!text.empty() && is_ascii_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_ascii_space(text.back())) text.remove_suffix(1);
    return text;
}

// Only the letters A to Z are folded. Other bytes must match exactly, so "É" and "é" differ here;
// fold_case() is for those.
bool ascii_iequals(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> out;
    // `start` is npos between words and the byte offset of the first scalar inside one. Runs of
    // white space thus give no empty pieces, and empty or blank text gives an empty list.
    std::size_t i = 0, start = std::string_view::npos;
    while (i < text.size()) {
        const auto d = decode_utf8_at(text, i);
        if (is_white_space(d.scalar)) {
            if (start != std::string_view::npos) out.push_back(text.substr(start, i - start));
            start = std::string_view::npos;
        } else if (start == std::string_view::npos) {
            start = i;
        }
        i += d.length;
    }
    // A word that reaches the end of the text has no white space after it to close it in the loop.
    if (start != std::string_view::npos) out.push_back(text.substr(start));
    return out;
}

std::string collapse_white_space(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool pending_blank = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto d = decode_utf8_at(text, pos);
        if (d.valid && is_white_space(d.scalar)) {
            // A blank is only noted here and written before the next visible scalar. Leading white
            // space is dropped because `out` is still empty, and trailing white space because
            // nothing follows to write it: "  a \t b " becomes "a b".
            pending_blank = !out.empty();
        } else {
            if (pending_blank) out.push_back(' ');
            pending_blank = false;
            if (d.valid)
                out.append(text.substr(pos, d.length));
            else
                append_utf8(out, replacement_character);
        }
        pos += d.length;
    }
    return out;
}

namespace {
// Turns the general category into a single bit, so that one AND tests for a whole group of
// categories.
uint32_t category_mask(char32_t c) { return U_GET_GC_MASK(static_cast<UChar32>(c)); }
}  // namespace

bool is_alphabetic(char32_t c) noexcept { return u_isUAlphabetic(static_cast<UChar32>(c)); }
// Covers decimal digits, letter-like numbers and other numbers, so "Ⅷ" and "½" count as well as
// "7". Don't take it to mean that a character can be parsed as a digit.
bool is_numeric(char32_t c) noexcept { return (category_mask(c) & U_GC_N_MASK) != 0; }
bool is_alphanumeric(char32_t c) noexcept { return is_alphabetic(c) || is_numeric(c); }
bool is_uppercase(char32_t c) noexcept { return u_isUUppercase(static_cast<UChar32>(c)); }
bool is_lowercase(char32_t c) noexcept { return u_isULowercase(static_cast<UChar32>(c)); }
// Category Cc alone. Invisible format characters such as U+200D are in another category and give
// false.
bool is_control(char32_t c) noexcept { return (category_mask(c) & U_GC_CC_MASK) != 0; }
bool is_mark(char32_t c) noexcept { return (category_mask(c) & U_GC_M_MASK) != 0; }

}  // namespace orvane::base
