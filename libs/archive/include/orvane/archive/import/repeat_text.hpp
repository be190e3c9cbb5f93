// Reading a repeat cell as other apps write it: an iCalendar RRULE goes to
// the RRULE reader the caller hands in; anything else is read as a short
// English phrase ("every monday", "every! 3 days", "weekdays"). Pure; any
// thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "orvane/domain/recurrence.hpp"

namespace orvane::archive {

// An RRULE text at an anchor day; none when it reads nothing.
using RruleReader =
    std::function<std::optional<domain::RecurrenceRule>(std::string_view, std::optional<domain::CivilDate>)>;

// "mon", "Tuesdays", "thurs," ... as 1 (Monday) to 7; the word lower-cased.
std::optional<std::uint8_t> english_weekday_number(std::string_view word);

// The anchor gives the weekday, day and month a phrase leaves open. A text
// that names an RRULE ("RRULE:" first or "FREQ=" anywhere) is only ever
// read by `rrule` (an empty reader reads nothing).
std::optional<domain::RecurrenceRule> read_rrule(std::string_view text, std::optional<domain::CivilDate> anchor,
                                                 const RruleReader& rrule);

}  // namespace orvane::archive
