// English month and weekday names and am/pm texts, fixed whatever the
// locale. Internal to the domain library.
#pragma once

#include <string_view>

namespace orvane::domain::detail {

inline constexpr std::string_view kMonthNames[12] = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
inline constexpr std::string_view kWeekdayNames[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                      "Friday", "Saturday", "Sunday"};

}  // namespace orvane::domain::detail
