// The text forms of the time values: the stored instant ("+00:00"), the page
// instant ("Z"), the millisecond and second instants, floating local
// date-times with and without fraction, civil dates and times.
// None of the writers fails; pure functions, any thread may call them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// YYYY-MM-DDTHH:MM:SS, the shortest exact fraction (none, 3, 6 or 9 digits),
// then `suffix` unchanged ("Z", "+00:00" or empty). Years 0..9999 take four
// digits; other years their sign and at least four digits (-0001).
std::string format_civil_datetime(const DateTimeFields& fields, std::string_view suffix);

// Stored form: 2024-03-01T08:00:00.5+00:00 style, shortest exact fraction.
std::string format_timestamp_rfc3339(Timestamp ts);
// Page (JSON) form: as the stored form with "Z".
std::string format_timestamp_z(Timestamp ts);
// Always three fraction digits (truncated), then "Z".
std::string format_timestamp_millis_z(Timestamp ts);
// No fraction (dropped), then "Z".
std::string format_timestamp_seconds_z(Timestamp ts);

// Column form of a floating local date-time: no fraction, no suffix.
std::string format_local_datetime(CivilDateTime dt);
// JSON form of a floating local date-time: shortest exact fraction, no suffix.
std::string format_local_datetime_json(CivilDateTime dt);

// YYYY-MM-DD.
std::string format_civil_date(CivilDate date);
// HH:MM:SS and the shortest exact fraction.
std::string format_civil_time(CivilTime time);

// Appends the page form between double quotes, or null when absent.
void write_optional_timestamp_json(const std::optional<Timestamp>& ts, std::string& out);

// The shortest exact fraction of a nanosecond count (0..999,999,999), with
// its point, or nothing for 0. Appended to `out`.
void append_shortest_fraction(std::uint32_t nanos, std::string& out);

}  // namespace orvane::domain
