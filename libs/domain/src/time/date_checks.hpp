// Checks of a filled ParsedFields record shared by the grammar readers and
// the pattern readers. Internal to the domain library.
#pragma once

#include <cstdint>

#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain::detail {

struct DateParts {
    std::int32_t year;
    std::uint32_t month;
    std::uint32_t day;
};

struct TimeParts {
    std::uint32_t hour;
    std::uint32_t minute;
    std::uint32_t second;  // 60 already read as 59
    std::uint32_t nanosecond;
    bool leap;
};

// Year, month and day set (NotEnough), year within +-262,143 and the day
// within the month (OutOfRange), a set weekday agreeing (Impossible).
TimeResult<DateParts> checked_date_fields(const ParsedFields& f);
// Half of day, hour and minute set (NotEnough), minute at most 59, second
// at most 60 (OutOfRange), a fraction only with a second (NotEnough).
TimeResult<TimeParts> checked_time_fields(const ParsedFields& f);

// OutOfRange for a year outside 0..9999.
TimeResult<CivilDate> civil_date_of(const DateParts& d);
CivilTime civil_time_of(const TimeParts& t);

}  // namespace orvane::domain::detail
