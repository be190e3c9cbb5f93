// The time value kinds (instants, civil dates, times and date-times), their
// ranges, conversions and the small calendar arithmetic on them.
// Pure functions of their arguments: any thread may call them.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace orvane::domain {

// An instant on the UTC time line: whole seconds since 1970-01-01T00:00:00Z
// and a nanosecond part of the same sign (-1 ms is 0 s and -1,000,000 ns).
// Supported range: -9999-01-02T01:59:59Z through
// 9999-12-30T22:00:00.999999999Z, so that any offset up to 25:59:59 either
// way still gives a valid civil date-time. The default is the Unix epoch.
class Timestamp {
public:
    static constexpr std::int64_t kMinSeconds = -377'705'023'201;  // -9999-01-02T01:59:59Z
    static constexpr std::int64_t kMaxSeconds = 253'402'207'200;   // 9999-12-30T22:00:00Z

    constexpr Timestamp() = default;

    // seconds + nanos / 1e9 (nanos below 1,000,000,000, counted forward from
    // `seconds` even when `seconds` is negative); none outside the range.
    static std::optional<Timestamp> from_unix(std::int64_t seconds, std::uint32_t nanos = 0);
    // A clock reading; the epoch when it lies outside the range.
    static Timestamp from_time_point(std::chrono::system_clock::time_point t);

    static Timestamp min() { return Timestamp(kMinSeconds, 0); }
    static Timestamp max() { return Timestamp(kMaxSeconds, 999'999'999); }

    // Whole seconds truncated toward zero, and the remaining nanoseconds with
    // the same sign.
    constexpr std::int64_t unix_seconds() const { return seconds_; }
    constexpr std::int32_t subsec_nanos() const { return nanos_; }
    // Milliseconds truncated toward zero.
    constexpr std::int64_t unix_millis() const { return seconds_ * 1000 + nanos_ / 1'000'000; }

    friend constexpr auto operator<=>(const Timestamp&, const Timestamp&) = default;
    friend constexpr bool operator==(const Timestamp&, const Timestamp&) = default;

private:
    constexpr Timestamp(std::int64_t s, std::int32_t ns) : seconds_(s), nanos_(ns) {}
    std::int64_t seconds_ = 0;
    std::int32_t nanos_ = 0;
};

// A proleptic Gregorian date, year -9999 to 9999. The default is 1970-01-01.
class CivilDate {
public:
    constexpr CivilDate() = default;

    constexpr std::int32_t year() const { return year_; }
    constexpr std::uint32_t month() const { return month_; }
    constexpr std::uint32_t day() const { return day_; }

    friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;

private:
    friend std::optional<CivilDate> new_civil_date(std::int32_t, std::int32_t, std::int32_t);
    constexpr CivilDate(std::int16_t y, std::uint8_t m, std::uint8_t d) : year_(y), month_(m), day_(d) {}
    std::int16_t year_ = 1970;
    std::uint8_t month_ = 1;
    std::uint8_t day_ = 1;
};

// A time of day: hour 0-23, minute 0-59, second 0-59 (no leap second),
// nanosecond 0-999,999,999. The default is midnight.
class CivilTime {
public:
    constexpr CivilTime() = default;

    constexpr std::uint32_t hour() const { return hour_; }
    constexpr std::uint32_t minute() const { return minute_; }
    constexpr std::uint32_t second() const { return second_; }
    constexpr std::uint32_t nanosecond() const { return nanosecond_; }

    friend constexpr auto operator<=>(const CivilTime&, const CivilTime&) = default;
    friend constexpr bool operator==(const CivilTime&, const CivilTime&) = default;

private:
    friend std::optional<CivilTime> new_civil_time_nano(std::uint32_t, std::uint32_t, std::uint32_t,
                                                        std::uint32_t);
    constexpr CivilTime(std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint32_t ns)
        : hour_(h), minute_(m), second_(s), nanosecond_(ns) {}
    // The defaulted ordering compares the members in this order.
    std::uint8_t hour_ = 0;
    std::uint8_t minute_ = 0;
    std::uint8_t second_ = 0;
    std::uint32_t nanosecond_ = 0;
};

// A floating local date-time: no zone or offset (the zone, where one
// belongs, is kept beside it).
struct CivilDateTime {
    CivilDate date;
    CivilTime time;

    friend constexpr auto operator<=>(const CivilDateTime&, const CivilDateTime&) = default;
    friend constexpr bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

// A broken-down date-time, the input of format_civil_datetime and of the
// pattern writer.
struct DateTimeFields {
    std::int32_t year = 1970;
    std::int32_t month = 1;
    std::int32_t day = 1;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    std::int32_t second = 0;
    std::int32_t nanosecond = 0;

    friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};

// --- constructors (none outside the range; never an error text) ---

// None when the year does not fit 16 bits, month or day exceed 127, the year
// is outside -9999..9999, the month outside 1..12 or the day outside the month.
std::optional<CivilDate> new_civil_date(std::int32_t year, std::int32_t month, std::int32_t day);

// Nanosecond 0. None when a value is 128 or more, the hour exceeds 23, the
// minute or the second exceeds 59.
std::optional<CivilTime> new_civil_time(std::uint32_t hour, std::uint32_t minute, std::uint32_t second);
// As new_civil_time, with a nanosecond part (none from 1,000,000,000 up).
std::optional<CivilTime> new_civil_time_nano(std::uint32_t hour, std::uint32_t minute,
                                             std::uint32_t second, std::uint32_t nanosecond);

// --- calendar ---

// 0 for a month outside 1..12.
std::uint32_t days_in_month(std::int32_t year, std::uint32_t month);
// Days since 1970-01-01 (earlier days negative).
std::int64_t day_number(CivilDate date);
// None outside -9999-01-01 .. 9999-12-31.
std::optional<CivilDate> civil_date_from_day_number(std::int64_t days);
// 0 = Monday .. 6 = Sunday.
std::uint32_t weekday_of(CivilDate date);

// None when |days| exceeds 7,304,484 or the result leaves -9999-01-01..9999-12-31.
std::optional<CivilDate> add_days(CivilDate date, std::int64_t days);
// Day clamped to the end of the resulting month; none when |months| exceeds
// 239,976 or the resulting year leaves -9999..9999.
std::optional<CivilDate> add_months(CivilDate date, std::int64_t months);
// to minus from, in days.
std::int64_t days_between(CivilDate from, CivilDate to);

// --- instants and civil date-times ---

// The civil date-time of an instant at UTC, or at an offset (seconds east
// of UTC, at most 25:59:59 either way).
CivilDateTime civil_utc(Timestamp ts);
CivilDateTime civil_at_offset(Timestamp ts, std::int32_t offset_seconds);
// The instant of a civil date-time read at an offset (local minus offset);
// none outside the supported range.
std::optional<Timestamp> timestamp_from_civil(CivilDateTime local, std::int32_t offset_seconds = 0);

DateTimeFields fields_of(CivilDateTime dt);
DateTimeFields fields_of(CivilDate date);  // time 00:00:00
DateTimeFields fields_of(Timestamp ts);    // its civil date-time at UTC

// Instant arithmetic; none when the result leaves the supported range.
std::optional<Timestamp> add_seconds(Timestamp ts, std::int64_t seconds);
std::optional<Timestamp> add_nanos(Timestamp ts, std::int64_t nanos);
// b minus a, in nanoseconds, saturated at the int64 limits (the whole range
// spans more than 2^63 ns).
std::int64_t nanos_between(Timestamp a, Timestamp b);
// b minus a in milliseconds, truncated toward zero.
std::int64_t millis_between(Timestamp a, Timestamp b);

// True when `other` lies strictly later than `reference` plus exactly
// 86,400 seconds. A reference within a day of the latest instant gives false.
bool is_more_than_a_day_after(Timestamp reference, Timestamp other);

}  // namespace orvane::domain
