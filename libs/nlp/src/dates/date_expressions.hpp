// The date scan: does a date expression begin at this token, which civil
// date does it name and how many tokens does it cover. Relative words,
// this/next phrases, in-N-units, N days before X, end-of and mid phrases,
// weekdays, month names, ISO and numeric dates. Pure; any thread.
#pragma once

#include <span>

#include "dates/numeric_dates.hpp"
#include "word_readers.hpp"

namespace orvane::nlp {

std::optional<DateMatch> scan_date_at(TokenView tokens, std::span<const CaptureToken> prefix, CivilDate today,
                                      bool deadline, const DateOrderContext& order, Lexicons lexicons);

// The date meant by "next" with this (letters) word, or none.
std::optional<CivilDate> resolve_next_phrase(Lexicons lexicons, std::string_view word, CivilDate today);

// A weekday named alone: the next such day, or today / a week ahead with a
// question when it is today.
DateMatch resolve_bare_weekday(std::uint8_t weekday, CivilDate today, bool deadline, std::string clause);

}  // namespace orvane::nlp
