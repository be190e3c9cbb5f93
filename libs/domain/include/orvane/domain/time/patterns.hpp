// Strftime-style patterns ("%Y-%m-%d", "%-I:%M %p", "%Y%m%dT%H%M%S%.3fZ"):
// cutting a pattern into items, writing with it and reading with it.
// Patterns are fixed texts of the program. Pure; any thread may call them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// The items of a pattern; they view `pattern`, which must outlive them.
std::vector<PatternItem> cut_pattern(std::string_view pattern);

// None for an unsupported item, %#z, or an offset directive without an offset.
std::optional<std::string> format_with_pattern(const DateTimeFields& fields, std::optional<std::int32_t> offset,
                                               std::string_view pattern);

// These stop the program with "unsupported date format <pattern>" when the
// pattern cannot be written: they are only ever given the program's own
// fixed patterns.
std::string format_timestamp_utc(Timestamp ts, std::string_view pattern);  // offset 0 known
std::string format_time_of_day(CivilTime time, std::string_view pattern);  // date 1970-01-01, no offset
std::string format_date(CivilDate date, std::string_view pattern);         // time 00:00:00, no offset

// Reads `text` with `pattern`; text left over gives TooLong.
TimeResult<ParsedFields> parse_with_pattern(std::string_view text, std::string_view pattern);
TimeResult<CivilDate> parse_date_with_pattern(std::string_view text, std::string_view pattern);
// Any offset in the text is read but not applied.
TimeResult<CivilDateTime> parse_datetime_with_pattern(std::string_view text, std::string_view pattern);
TimeResult<CivilTime> parse_time_with_pattern(std::string_view text, std::string_view pattern);

}  // namespace orvane::domain
