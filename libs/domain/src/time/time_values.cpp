/*
 * Builds and checks timestamps, civil dates and civil times, converts between them and does
 * arithmetic on them. Values outside the supported range come back as nullopt from the
 * constructing functions, which lets later code rely on the range. Date arithmetic goes through a
 * day number counted from 1970-01-01, and timestamp arithmetic through a 128-bit count of
 * nanoseconds. A Timestamp keeps its seconds and nanoseconds with the same sign, so code that
 * needs the calendar first turns it into the floor form with floor_parts.
 */
#include "orvane/domain/time/time_values.hpp"

#include <algorithm>
#include <limits>

#include "time/civil_days.hpp"

namespace orvane::domain {

using detail::floor_div;
using detail::floor_mod;

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// The limits are -9999-01-02T01:59:59 and 9999-12-30T22:00:00 UTC. Shifted by 25:59:59 outwards
// they land exactly on the first and the last second of years -9999..9999, which civil_at_offset
// depends on.
static_assert(Timestamp::kMinSeconds == detail::days_from_civil(-9999, 1, 2) * kSecondsPerDay + 7199);
static_assert(Timestamp::kMaxSeconds == detail::days_from_civil(9999, 12, 30) * kSecondsPerDay + 79200);

// Seconds rounded down and nanoseconds 0..999,999,999 counted forward.
struct FloorParts {
    std::int64_t seconds;
    std::int64_t nanos;
};

// Undoes the sign rule of from_unix: half a second before 1970, kept as 0 and -500,000,000,
// becomes -1 and 500,000,000.
FloorParts floor_parts(Timestamp ts) {
    if (ts.subsec_nanos() < 0) return {ts.unix_seconds() - 1, ts.subsec_nanos() + kNanosPerSecond};
    return {ts.unix_seconds(), ts.subsec_nanos()};
}

// The supported range is about 3.8e20 nanoseconds deep on the negative side, far beyond 64 bits.
__int128 total_nanos(Timestamp ts) {
    return static_cast<__int128>(ts.unix_seconds()) * kNanosPerSecond + ts.subsec_nanos();
}

// The range test must come before the casts to 64 bits. The upper limit includes the whole of the
// last second.
std::optional<Timestamp> from_total_nanos(__int128 total) {
    const __int128 lo = static_cast<__int128>(Timestamp::kMinSeconds) * kNanosPerSecond;
    const __int128 hi = static_cast<__int128>(Timestamp::kMaxSeconds) * kNanosPerSecond + 999'999'999;
    if (total < lo || total > hi) return std::nullopt;
    __int128 s = total / kNanosPerSecond;
    __int128 ns = total % kNanosPerSecond;
    // Division truncates toward zero, so negative totals are moved to the floor form that
    // from_unix expects: -1,500,000,000 splits into -1 and -500,000,000, then becomes -2 and
    // 500,000,000.
    if (ns < 0) {
        s -= 1;
        ns += kNanosPerSecond;
    }
    return Timestamp::from_unix(static_cast<std::int64_t>(s), static_cast<std::uint32_t>(ns));
}

}  // namespace

Timestamp Timestamp::from_time_point(std::chrono::system_clock::time_point t) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    std::int64_t seconds = ns / 1'000'000'000;
    std::int64_t nanos = ns % 1'000'000'000;
    if (nanos < 0) {
        nanos += 1'000'000'000;
        --seconds;
    }
    // If from_unix refuses the value, the result is a default Timestamp, not an error.
    return from_unix(seconds, static_cast<std::uint32_t>(nanos)).value_or(Timestamp{});
}

// Takes the floor form: seconds rounded down and nanos counted forward, below one second. The
// range test uses those seconds, before the sign rule changes them.
std::optional<Timestamp> Timestamp::from_unix(std::int64_t seconds, std::uint32_t nanos) {
    if (nanos >= kNanosPerSecond) return std::nullopt;
    if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
    auto ns = static_cast<std::int32_t>(nanos);
    // Gives both parts the same sign: -2 and 500,000,000 becomes -1 and -500,000,000. floor_parts
    // relies on this form.
    if (seconds < 0 && ns > 0) {
        seconds += 1;
        ns -= static_cast<std::int32_t>(kNanosPerSecond);
    }
    return Timestamp(seconds, ns);
}

// Accepts real calendar dates in years -9999..9999: 2024-02-29 passes and 2023-02-29 gives
// nullopt. All tests come before the narrowing casts, which would otherwise wrap a bad value into
// a plausible one.
std::optional<CivilDate> new_civil_date(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (year < std::numeric_limits<std::int16_t>::min() || year > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    if (month > 127 || day > 127) return std::nullopt;
    if (year < -9999 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // The month is known to be 1..12 when month_length is called, and day < 1 is tested before the
    // unsigned cast.
    if (day < 1 || static_cast<std::uint32_t>(day) > detail::month_length(year, static_cast<std::uint32_t>(month)))
        return std::nullopt;
    return CivilDate(static_cast<std::int16_t>(year), static_cast<std::uint8_t>(month),
                     static_cast<std::uint8_t>(day));
}

std::optional<CivilTime> new_civil_time(std::uint32_t hour, std::uint32_t minute, std::uint32_t second) {
    return new_civil_time_nano(hour, minute, second, 0);
}

std::optional<CivilTime> new_civil_time_nano(std::uint32_t hour, std::uint32_t minute, std::uint32_t second,
                                             std::uint32_t nanosecond) {
    // Second 60 is refused, so a leap second has no CivilTime.
    if (hour > 23 || minute > 59 || second > 59 || nanosecond >= kNanosPerSecond) return std::nullopt;
    return CivilTime(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute),
                     static_cast<std::uint8_t>(second), nanosecond);
}

std::uint32_t days_in_month(std::int32_t year, std::uint32_t month) { return detail::month_length(year, month); }

std::int64_t day_number(CivilDate date) { return detail::days_from_civil(date.year(), date.month(), date.day()); }

std::optional<CivilDate> civil_date_from_day_number(std::int64_t days) {
    // Tested first, so the conversion and the casts to 32 bits work on days in range.
    if (days < detail::kMinDay || days > detail::kMaxDay) return std::nullopt;
    const auto ymd = detail::civil_from_days(days);
    return new_civil_date(static_cast<std::int32_t>(ymd.year), static_cast<std::int32_t>(ymd.month),
                          static_cast<std::int32_t>(ymd.day));
}

// Monday is 0 and Sunday 6. Day 0 was a Thursday, hence the 3.
std::uint32_t weekday_of(CivilDate date) { return static_cast<std::uint32_t>(floor_mod(day_number(date) + 3, 7)); }

std::optional<CivilDate> add_days(CivilDate date, std::int64_t days) {
    // A shift this large leaves the supported years from whatever date it starts, and refusing it
    // early also keeps the sum below from overflowing.
    if (days > 7'304'484 || days < -7'304'484) return std::nullopt;
    return civil_date_from_day_number(day_number(date) + days);
}

// Keeps the day of the month where it can and otherwise takes the month's last day: 2024-01-31
// plus 1 gives 2024-02-29. Going back one month then gives 2024-01-29, so the step cannot always
// be undone.
std::optional<CivilDate> add_months(CivilDate date, std::int64_t months) {
    if (months > 239'976 || months < -239'976) return std::nullopt;
    // Counts months from January of year 0, with the month made zero-based: 2024-01 plus 1 is
    // 24,289, which splits into year 2024 and remainder 1, February.
    const std::int64_t total = static_cast<std::int64_t>(date.year()) * 12 + (date.month() - 1) + months;
    // Floor division keeps negative years right: December of year -1 is total -1, which gives year
    // -1 and remainder 11.
    const std::int64_t year = floor_div(total, 12);
    const auto month = static_cast<std::uint32_t>(floor_mod(total, 12) + 1);
    if (year < -9999 || year > 9999) return std::nullopt;
    const std::uint32_t day = std::min(date.day(), detail::month_length(year, month));
    return new_civil_date(static_cast<std::int32_t>(year), static_cast<std::int32_t>(month),
                          static_cast<std::int32_t>(day));
}

std::int64_t days_between(CivilDate from, CivilDate to) { return day_number(to) - day_number(from); }

CivilDateTime civil_utc(Timestamp ts) { return civil_at_offset(ts, 0); }

// Local clock reading of an instant at the given offset, positive when local time is ahead of UTC.
// Offsets beyond the limit are clamped and not reported.
CivilDateTime civil_at_offset(Timestamp ts, std::int32_t offset_seconds) {
    // The range leaves room for 25:59:59 either way; wider offsets are held to it.
    constexpr std::int32_t kMaxOffset = 25 * 3600 + 59 * 60 + 59;
    if (offset_seconds > kMaxOffset) offset_seconds = kMaxOffset;
    if (offset_seconds < -kMaxOffset) offset_seconds = -kMaxOffset;
    const auto [secs, nanos] = floor_parts(ts);
    const std::int64_t local = secs + offset_seconds;
    // Floor division puts instants before 1970 on the right day: local second -1 gives day -1 and
    // second 86,399, so 1969-12-31T23:59:59.
    const std::int64_t days = floor_div(local, kSecondsPerDay);
    const std::int64_t sod = floor_mod(local, kSecondsPerDay);
    const auto ymd = detail::civil_from_days(days);
    CivilDateTime out;
    // Read without a check: the Timestamp limits together with the clamped offset keep the date
    // within years -9999..9999. Widening either one breaks this.
    out.date = *new_civil_date(static_cast<std::int32_t>(ymd.year), static_cast<std::int32_t>(ymd.month),
                               static_cast<std::int32_t>(ymd.day));
    out.time = *new_civil_time_nano(static_cast<std::uint32_t>(sod / 3600), static_cast<std::uint32_t>(sod / 60 % 60),
                                    static_cast<std::uint32_t>(sod % 60), static_cast<std::uint32_t>(nanos));
    return out;
}

// Subtracts the offset, as local time is UTC plus offset: 1970-01-01T05:30 at 19,800 gives second
// 0. The offset is not clamped as in civil_at_offset, and the outermost dates can give nullopt:
// 9999-12-31 at offset 0 lies past the last timestamp.
std::optional<Timestamp> timestamp_from_civil(CivilDateTime local, std::int32_t offset_seconds) {
    const std::int64_t secs = day_number(local.date) * kSecondsPerDay + local.time.hour() * 3600 +
                              local.time.minute() * 60 + local.time.second() - offset_seconds;
    return Timestamp::from_unix(secs, local.time.nanosecond());
}

DateTimeFields fields_of(CivilDateTime dt) {
    return DateTimeFields{dt.date.year(),
                          static_cast<std::int32_t>(dt.date.month()),
                          static_cast<std::int32_t>(dt.date.day()),
                          static_cast<std::int32_t>(dt.time.hour()),
                          static_cast<std::int32_t>(dt.time.minute()),
                          static_cast<std::int32_t>(dt.time.second()),
                          static_cast<std::int32_t>(dt.time.nanosecond())};
}

// Fills the clock fields from a default CivilTime.
DateTimeFields fields_of(CivilDate date) { return fields_of(CivilDateTime{date, CivilTime{}}); }

// The fields are those of the UTC clock.
DateTimeFields fields_of(Timestamp ts) { return fields_of(civil_utc(ts)); }

std::optional<Timestamp> add_seconds(Timestamp ts, std::int64_t seconds) {
    // Any 64-bit count of seconds fits the 128-bit product, so from_total_nanos is the one place
    // that decides on the range.
    return from_total_nanos(total_nanos(ts) + static_cast<__int128>(seconds) * kNanosPerSecond);
}

std::optional<Timestamp> add_nanos(Timestamp ts, std::int64_t nanos) { return from_total_nanos(total_nanos(ts) + nanos); }

// b minus a, so positive when b is later. A gap of more than about 292 years does not fit and is
// held at the 64-bit limit.
std::int64_t nanos_between(Timestamp a, Timestamp b) {
    const __int128 d = total_nanos(b) - total_nanos(a);
    if (d > std::numeric_limits<std::int64_t>::max()) return std::numeric_limits<std::int64_t>::max();
    if (d < std::numeric_limits<std::int64_t>::min()) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// Cuts toward zero, so -1,500,000 ns gives -1. The widest possible gap is below 1e15 milliseconds
// and fits without a clamp.
std::int64_t millis_between(Timestamp a, Timestamp b) {
    return static_cast<std::int64_t>((total_nanos(b) - total_nanos(a)) / 1'000'000);
}

// Exactly 86,400 seconds is not more than a day. If the limit falls past the last timestamp, no
// other value can exceed it and the answer is false.
bool is_more_than_a_day_after(Timestamp reference, Timestamp other) {
    const auto limit = add_seconds(reference, kSecondsPerDay);
    return limit && other > *limit;
}

}  // namespace orvane::domain
