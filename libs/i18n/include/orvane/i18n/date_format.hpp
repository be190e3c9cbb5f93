// Calendar days written in a locale's own style (CLDR patterns through ICU,
// proleptic Gregorian calendar, era shown before year 1). Safe from any thread;
// each thread keeps the formatters it has built.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::i18n {

enum class DateLength : uint8_t { long_ = 0, medium = 1, short_ = 2 };

// True for a valid Gregorian date of the years -9999 to 9999.
bool is_valid_civil_date(int year, int month, int day);

// None for an invalid date or when no formatter can be built; callers then
// write the date as YYYY-MM-DD.
std::optional<std::string> format_date_in_locale(std::string_view tag, int16_t year, uint8_t month, uint8_t day,
                                                 DateLength length);

}  // namespace orvane::i18n
