// Unicode text helpers on UTF-8 strings: validity, lossy repair, scalar
// counts, UTF-16 conversion, normalisation (NFC/NFD), full case folding,
// lower/upper-casing, White_Space trimming and character classes. Pure
// functions; any thread may call them.
//
// Invalid input never fails these helpers: unless a function says otherwise,
// every ill-formed UTF-8 sequence is read as one U+FFFD (the "maximal
// subpart" practice of the Unicode standard).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::base {

inline constexpr char32_t replacement_character = U'\uFFFD';

// --- UTF-8 encoding ---------------------------------------------------------

bool is_valid_utf8(std::string_view bytes) noexcept;
// The text with every ill-formed sequence replaced by U+FFFD.
std::string to_valid_utf8(std::string_view bytes);
// Number of Unicode scalars.
std::size_t count_scalars(std::string_view text) noexcept;
// The longest prefix of at most `max` scalars.
std::string_view truncate_scalars(std::string_view text, std::size_t max) noexcept;
std::u32string decode_utf8(std::string_view text);
// Appends the UTF-8 form of `c`; surrogates and values past U+10FFFF append U+FFFD.
void append_utf8(std::string& out, char32_t c);
std::string encode_utf8(std::u32string_view scalars);
std::u16string utf8_to_utf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string utf16_to_utf8(std::u16string_view text);

// --- Normalisation and case ------------------------------------------------

std::string to_nfc(std::string_view text);
std::string to_nfd(std::string_view text);
// Full case folding (ß -> ss), no locale.
std::string fold_case(std::string_view text);
// Full lower/upper-casing in the root locale (final sigma is handled).
std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

// --- White space and character classes --------------------------------------

// The Unicode White_Space property (blank, tab, line breaks, no-break space,
// the em/en spaces, ideographic space, ...).
bool is_white_space(char32_t c) noexcept;
std::string_view trim_white_space(std::string_view text) noexcept;
std::string_view trim_white_space_start(std::string_view text) noexcept;
std::string_view trim_white_space_end(std::string_view text) noexcept;
// Splits at runs of White_Space, drops the ends, joins with one U+0020.
std::string collapse_white_space(std::string_view text);
// The ASCII white space: space, tab, line feed, vertical tab, form feed,
// carriage return.
constexpr bool is_ascii_space(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
// Without ASCII white space at either end; other bytes are never touched.
std::string_view trim_ascii_space(std::string_view text) noexcept;
// Equal once ASCII letters are folded to lower case; other bytes as they are.
bool ascii_iequals(std::string_view a, std::string_view b) noexcept;
// The runs between White_Space, in order; views into `text`.
std::vector<std::string_view> split_white_space(std::string_view text);

bool is_alphabetic(char32_t c) noexcept;    // Alphabetic property
bool is_numeric(char32_t c) noexcept;       // general categories Nd, Nl, No
bool is_alphanumeric(char32_t c) noexcept;  // either of the two above
bool is_uppercase(char32_t c) noexcept;     // Uppercase property
bool is_lowercase(char32_t c) noexcept;     // Lowercase property
bool is_control(char32_t c) noexcept;       // general category Cc
bool is_mark(char32_t c) noexcept;          // general categories M* (combining marks)

}  // namespace orvane::base
