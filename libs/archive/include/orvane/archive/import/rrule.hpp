// An RRULE text read into the program's repeat model: the subset a fixed
// schedule can express (DAILY, WEEKLY, MONTHLY in its shapes, YEARLY, with
// INTERVAL, BYDAY, BYMONTHDAY, BYMONTH, BYSETPOS, UNTIL and COUNT). Anything
// it cannot express gives no rule. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/domain/recurrence.hpp"

namespace orvane::archive {

// The anchor is the repeated item's own date: it fills the weekday, day and
// month the rule leaves open and is the first occurrence a COUNT counts.
std::optional<domain::RecurrenceRule> parse_rrule(std::string_view text, std::optional<domain::CivilDate> anchor,
                                                  const ImportLocaleHints& hints);

}  // namespace orvane::archive
