// Word-normalising helpers that make the lexicon's lookup keys, and small
// text tests shared by the capture passes. Pure functions; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvane::nlp {

// NFD with the combining-mark blocks dropped, "ß" as "ss", U+1E9E as "SS",
// U+02BC and U+2019 as "'". Case is kept.
std::string fold_for_lexicon(std::string_view s);

// The text without leading and trailing non-letters, lower-cased.
std::string token_letters(std::string_view s);
// The text without leading and trailing characters that are neither letters
// nor numeric, lower-cased.
std::string trim_to_alphanumeric(std::string_view s);

bool is_punctuation_only(std::string_view s);
std::size_t count_text_chars(std::string_view s);
std::size_t uppercase_count(std::string_view s);
// One currency set for every predicate: $ £ ¥ ₩ € ₸ ₹ ₺ ₽.
bool is_currency_sign(char32_t c);
bool ends_with_currency_symbol(std::string_view s);
// "last" for n <= 0, else 1st, 2nd, 3rd, 4th ... (11th, 12th, 13th).
std::string ordinal_text(std::int8_t n);
std::string join_with_and(std::span<const std::string> items);

// Unicode-aware lower and upper case (full mappings).
std::string to_lower(std::string_view s);
std::string to_upper(std::string_view s);

}  // namespace orvane::nlp
