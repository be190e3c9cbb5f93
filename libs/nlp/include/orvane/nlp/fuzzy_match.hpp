// Near-miss matching for capture words: the edit distance and close-match
// tests shared with the AI features and importers, the day-of-month test,
// and the typo pass that repairs misspelt date words before extraction.
// Pure apart from the speller the typo pass may ask; any thread.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "orvane/nlp/capture/records.hpp"

namespace orvane::nlp {

// Optimal-string-alignment distance over Unicode scalars; case-sensitive.
std::size_t edit_distance(std::string_view a, std::string_view b);
// Same first letter once folded and lower-cased; false for an empty `a`.
bool is_close_match(std::string_view a, std::string_view b);
// Same length as `other` (folded here) and exactly one position differs.
bool differs_by_one_substitution(std::string_view folded, std::string_view other);
// 1 to 31 with an optional ordinal suffix, or an ordinal / first-of-month word.
bool is_day_of_month_word(std::string_view word, Lexicons lexicons);

// Repairs near-misses of date words in place; the repairs come in token order.
std::vector<TypoRepair> fix_known_typos(CaptureTokens& tokens, Lexicons lexicons,
                                        const std::vector<CaptureLanguage>& languages,
                                        const std::optional<CaptureSpeller>& speller);

}  // namespace orvane::nlp
