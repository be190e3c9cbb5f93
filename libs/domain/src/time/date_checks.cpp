#include "time/date_checks.hpp"

#include "time/civil_days.hpp"

namespace orvane::domain::detail {

TimeResult<DateParts> checked_date_fields(const ParsedFields& f) {
    if (!f.year || !f.month || !f.day) return std::unexpected(TimeParseError::not_enough());
    const std::int32_t y = *f.year;
    if (y < -262'143 || y > 262'142 || *f.month < 1 || *f.month > 12 || *f.day < 1 ||
        static_cast<std::uint32_t>(*f.day) > month_length(y, static_cast<std::uint32_t>(*f.month)))
        return std::unexpected(TimeParseError::out_of_range());
    DateParts d{y, static_cast<std::uint32_t>(*f.month), static_cast<std::uint32_t>(*f.day)};
    if (f.weekday) {
        const std::int64_t wd = floor_mod(days_from_civil(d.year, d.month, d.day) + 3, 7);
        if (wd != *f.weekday) return std::unexpected(TimeParseError::impossible());
    }
    return d;
}

TimeResult<TimeParts> checked_time_fields(const ParsedFields& f) {
    if (!f.half_of_day || !f.hour_in_half) return std::unexpected(TimeParseError::not_enough());
    if (!f.minute) return std::unexpected(TimeParseError::not_enough());
    if (*f.minute < 0 || *f.minute > 59) return std::unexpected(TimeParseError::out_of_range());
    TimeParts t{};
    t.hour = static_cast<std::uint32_t>(*f.half_of_day * 12 + *f.hour_in_half);
    t.minute = static_cast<std::uint32_t>(*f.minute);
    const std::int32_t second = f.second.value_or(0);
    if (second < 0 || second > 60) return std::unexpected(TimeParseError::out_of_range());
    t.leap = second == 60;
    t.second = t.leap ? 59 : static_cast<std::uint32_t>(second);
    if (f.nanosecond) {
        if (!f.second) return std::unexpected(TimeParseError::not_enough());
        if (*f.nanosecond < 0 || *f.nanosecond > 999'999'999) return std::unexpected(TimeParseError::out_of_range());
        t.nanosecond = static_cast<std::uint32_t>(*f.nanosecond);
    }
    if (t.hour > 23) return std::unexpected(TimeParseError::out_of_range());
    return t;
}

TimeResult<CivilDate> civil_date_of(const DateParts& d) {
    const auto date = new_civil_date(d.year, static_cast<std::int32_t>(d.month), static_cast<std::int32_t>(d.day));
    if (!date || d.year < 0) return std::unexpected(TimeParseError::out_of_range());
    return *date;
}

CivilTime civil_time_of(const TimeParts& t) { return *new_civil_time_nano(t.hour, t.minute, t.second, t.nanosecond); }

}  // namespace orvane::domain::detail
