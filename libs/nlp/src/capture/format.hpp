// The few fixed English date and time forms the capture texts show
// ("%-I:%M %p", "%-I %p", "%a, %b %-d", "%b %-d") and the data forms
// ("%H:%M", "%Y-%m-%d") read back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::nlp::fmt {

std::string time_12h(domain::CivilTime t, bool with_minutes);
std::string date_short(domain::CivilDate d, bool with_weekday);
std::optional<domain::CivilTime> read_hhmm(std::string_view s);
std::optional<domain::CivilDate> read_ymd(std::string_view s);
std::string two(unsigned v);

}  // namespace orvane::nlp::fmt
