// The timestamp grammar: the strict reader of stored and page instants, the
// relaxed reader of JSON and imported texts, the readers of civil dates and
// floating local date-times, and the item-driven core the patterns share.
// Pure functions; any thread may call them. No input text stops the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "orvane/base/result.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

// One kind, no other data; message() is the text callers pass on.
struct TimeParseError {
    enum class Kind : std::uint8_t { OutOfRange, Impossible, NotEnough, Invalid, TooShort, TooLong, BadFormat };

    Kind kind = Kind::Invalid;

    // "input is out of range", "no possible date and time matching input",
    // "input is not enough for unique date and time", "input contains invalid
    // characters", "premature end of input", "trailing input", "bad or
    // unsupported format string".
    std::string_view message() const;

    static constexpr TimeParseError out_of_range() { return {Kind::OutOfRange}; }
    static constexpr TimeParseError impossible() { return {Kind::Impossible}; }
    static constexpr TimeParseError not_enough() { return {Kind::NotEnough}; }
    static constexpr TimeParseError invalid() { return {Kind::Invalid}; }
    static constexpr TimeParseError too_short() { return {Kind::TooShort}; }
    static constexpr TimeParseError too_long() { return {Kind::TooLong}; }
    static constexpr TimeParseError bad_format() { return {Kind::BadFormat}; }

    friend constexpr bool operator==(const TimeParseError&, const TimeParseError&) = default;
};

template <class T>
using TimeResult = base::Result<T, TimeParseError>;

// --- pattern items ---

enum class NumberField : std::uint8_t { year, month, day, hour, hour12, minute, second };
enum class Pad : std::uint8_t { none, zero, blank };

enum class FieldKind : std::uint8_t {
    short_month_name,
    long_month_name,
    short_weekday_name,
    long_weekday_name,
    ampm_lower,
    ampm_upper,
    fraction,    // shortest exact fraction / a point and any digits
    fraction3,
    fraction6,
    fraction9,
    offset,        // +0530
    offset_colon,  // +05:30
    offset_permissive,  // also "Z", and no minutes at the end; cannot be written
};

// Texts are views: items cut from a pattern view that pattern's text.
struct LiteralItem {
    std::string_view text;
};
struct SpaceItem {
    std::string_view text;
};
struct NumberItem {
    NumberField field;
    Pad pad;
};
struct FieldItem {
    FieldKind kind;
};
struct UnsupportedItem {};

using PatternItem = std::variant<LiteralItem, SpaceItem, NumberItem, FieldItem, UnsupportedItem>;

// What the items fill; every member is absent until an item sets it, and
// setting it again to a different value fails with Impossible.
struct ParsedFields {
    std::optional<std::int32_t> year;
    std::optional<std::int32_t> month;         // 1-12
    std::optional<std::int32_t> day;           // 1-31
    std::optional<std::int32_t> half_of_day;   // 0 before noon, 1 after
    std::optional<std::int32_t> hour_in_half;  // 0-11
    std::optional<std::int32_t> minute;        // 0-59
    std::optional<std::int32_t> second;        // 0-60
    std::optional<std::int32_t> nanosecond;    // 0-999,999,999
    std::optional<std::int32_t> offset;        // seconds east of UTC
    std::optional<std::int32_t> weekday;       // 0 Monday .. 6 Sunday

    // Sets `slot` to `value` unless it already holds a different value.
    static TimeResult<void> set(std::optional<std::int32_t>& slot, std::int32_t value);
};

// An instant as read, before conversion; second 60 marks a leap second.
struct ParsedDateTime {
    std::int32_t year = 0;
    std::uint32_t month = 1;
    std::uint32_t day = 1;
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    std::uint32_t second = 0;  // 0-60
    std::uint32_t nanosecond = 0;
    std::int32_t offset = 0;  // -86,399 .. 86,399

    friend bool operator==(const ParsedDateTime&, const ParsedDateTime&) = default;
};

// --- readers ---

// Strict RFC 3339: stored and page instants.
TimeResult<ParsedDateTime> parse_rfc3339(std::string_view text);
TimeResult<Timestamp> parse_rfc3339_timestamp(std::string_view text);

// Relaxed: white space around separators, one- and two-digit fields, signed
// years, "UTC", offsets with or without a colon.
TimeResult<ParsedDateTime> parse_datetime_text(std::string_view text);
TimeResult<Timestamp> parse_timestamp_text(std::string_view text);

// OutOfRange for a year outside 0..9999, an invalid field or an instant
// outside the supported range; second 60 is read as 59.
TimeResult<Timestamp> parsed_to_timestamp(const ParsedDateTime& parsed);

// YYYY-MM-DDTHH:MM:SS[.fraction], no offset ("T" exact).
TimeResult<CivilDateTime> parse_local_datetime(std::string_view text);
// YYYY-MM-DD, white space allowed around.
TimeResult<CivilDate> parse_civil_date(std::string_view text);

// The grammar core: applies `items` in order to `text`, filling `fields`;
// gives the rest of the text.
TimeResult<std::string_view> parse_items(std::string_view text, std::span<const PatternItem> items,
                                         ParsedFields& fields);

// Checks a filled record and builds the instant as read (offset required).
TimeResult<ParsedDateTime> datetime_from_parsed_fields(const ParsedFields& fields);

}  // namespace orvane::domain
