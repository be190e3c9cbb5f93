// The busy times of a calendar file: every timed VEVENT that is neither
// cancelled nor transparent becomes blocks, a repeating one for each of its
// occurrences within the window (exceptions and overridden occurrences
// left out). Events never become tasks. Pure but for fresh ids; any thread.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "orvane/archive/import/ical_content.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"
#include "orvane/domain/task_records.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

using CalendarBusyBlock = domain::CalendarBlock;

inline constexpr std::string_view kCalendarFormatName = "iCalendar (.ics)";
inline constexpr std::string_view kCalendarFormatDetail = "Expected BEGIN:VCALENDAR or BEGIN:VEVENT block";

// The id is left empty for the caller. Durations over 12 hours count 120
// minutes; the end still lies the whole duration after the start.
std::optional<CalendarBusyBlock> make_busy_block(std::string_view title, const CompactDateTime& start,
                                                 std::int64_t duration_seconds, const date::time_zone* user_zone);

// Sorted by start; `first` and `last` bound the occurrences of repeating
// events (both days included), single events are kept whatever their date.
base::Result<std::vector<CalendarBusyBlock>, ImportError> read_calendar_events(
    std::string_view text, const date::time_zone* user_zone, domain::CivilDate first, domain::CivilDate last,
    const ImportLocaleHints& hints);

// The window runs from a week before today to 90 days after, in `user_zone`.
base::Result<std::vector<CalendarBusyBlock>, ImportError> read_calendar_busy_times(
    std::string_view text, const date::time_zone* user_zone, domain::Timestamp now, const ImportLocaleHints& hints);

}  // namespace orvane::archive
