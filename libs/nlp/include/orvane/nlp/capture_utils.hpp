// Small capture utilities: time-zone words, match keys for fuzzy matching,
// the trailer test, elided prefixes, capture languages of tags and zoned
// date-times. Pure apart from now_text, which reads the given clock and zone.
// Any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/nlp/word_readers.hpp"

namespace orvane::nlp {

// "Z", "PT", "MT", "CT" or "ET" once trimmed and upper-cased.
bool is_short_zone_code(std::string_view word);
// The IANA zone a zone word stands for (EST, CEST, Europe/Berlin); a short
// code counts only when typed in capitals.
std::optional<std::string> zone_of_word(std::string_view word);

std::string first_letter_key(std::string_view text);
std::string alphanumeric_key(std::string_view text);

// Whether only the capture's trailer follows position a (bounded by u).
bool trailer_follows(const CaptureTokens& tokens, std::size_t a, std::size_t u, Lexicons lexicons);
// The first word of a `kind` entry ending with "'" that begins `text`.
std::optional<std::string_view> find_elided_prefix(Lexicons lexicons, const LexKind& kind, std::string_view text);
// A language tag as a capture language (en 0 .. pt 4), or none.
std::optional<CaptureLanguage> normalize_for_match(std::string_view tag);

// Spans the page sends in UTF-16 units, as character positions; a position
// at or past the end maps to the character count.
struct TextSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};
std::vector<TextSpan> char_offset_table(std::string_view text, const std::vector<TextSpan>& utf16_spans);

struct ZonedDateTime {
    domain::Timestamp instant;
    std::string zone;  // IANA name
    CivilDateTime local;
};
// The same instant in the named zone; unchanged without a name or for a
// name the tz database does not know.
ZonedDateTime zoned_in(const ZonedDateTime& at, std::optional<std::string_view> zone);
// Now in the system zone (UTC when the zone cannot be read).
ZonedDateTime now_text(const base::Clock& clock, const base::TimeZoneProvider& zones);

}  // namespace orvane::nlp
