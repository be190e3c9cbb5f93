// UTC instants as the vault stores them: seconds and nanoseconds since the
// Unix epoch, with the text forms of the vault file ("Z") and of stored
// instants ("+00:00"), and the reader of the timestamp grammar. Pure
// functions; any thread.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "orvane/base/result.hpp"

namespace orvane::vault {

struct Instant {
    std::int64_t seconds = 0;   // since 1970-01-01T00:00:00Z, floor
    std::uint32_t nanos = 0;    // 0 to 999,999,999

    static Instant from_time_point(std::chrono::system_clock::time_point t);
    friend auto operator<=>(const Instant&, const Instant&) = default;
};

// YYYY-MM-DDTHH:MM:SS, a fraction of 3, 6 or 9 digits only when not zero,
// then `suffix`.
std::string format_instant(const Instant& t, std::string_view suffix);
inline std::string format_instant_z(const Instant& t) { return format_instant(t, "Z"); }
inline std::string format_stored_instant(const Instant& t) { return format_instant(t, "+00:00"); }
// "%Y%m%dT%H%M%S%.3fZ": always three digits of milliseconds.
std::string format_compact_stamp(const Instant& t);

// Why a text is not a timestamp; text() is the grammar's own wording.
struct DateTimeError {
    enum class Kind { PrematureEnd, InvalidCharacters, OutOfRange, TrailingInput };
    Kind kind = Kind::InvalidCharacters;

    static DateTimeError premature_end() { return {Kind::PrematureEnd}; }
    static DateTimeError invalid_characters() { return {Kind::InvalidCharacters}; }
    static DateTimeError out_of_range() { return {Kind::OutOfRange}; }
    static DateTimeError trailing_input() { return {Kind::TrailingInput}; }

    std::string text() const;
    friend bool operator==(const DateTimeError&, const DateTimeError&) = default;
};

// Date, "T"/"t"/blank, time with an optional fraction, then "Z"/"z", "UTC" in
// any case, or a numeric offset ("+", "-" or U+2212); nothing after.
base::Result<Instant, DateTimeError> parse_datetime_text(std::string_view text);
// Strict RFC 3339: the same, but the zone must be "Z"/"z" or "+HH:MM"/"-HH:MM".
base::Result<Instant, DateTimeError> parse_rfc3339(std::string_view text);

}  // namespace orvane::vault
