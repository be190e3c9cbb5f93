// Pieces the iCalendar-based import readers share: the content lines of a
// VALARM block and its TRIGGER as a reminder, iCalendar text escapes, and
// the value lists and week positions of an RRULE as repeat-pattern values.
// Pure functions; any thread may call them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/domain/time/time_values.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

struct AlarmBeingRead {
    std::optional<std::pair<std::string, std::string>> trigger;  // name with parameters, value
    std::optional<std::string> proximity;
    std::optional<std::string> location_title;
};

// TRIGGER, X-APPLE-PROXIMITY and X-APPLE-STRUCTURED-LOCATION update the
// alarm (a later line replaces an earlier one); other lines are ignored.
void read_alarm_line(AlarmBeingRead& alarm, std::string_view line);

struct AlarmTrigger {
    struct Absolute {
        domain::Timestamp at;
        friend bool operator==(const Absolute&, const Absolute&) = default;
    };
    struct Relative {
        std::int64_t minutes = 0;  // negative: before
        bool from_end = false;     // relative to the end or due time
        friend bool operator==(const Relative&, const Relative&) = default;
    };
    struct None {
        friend bool operator==(const None&, const None&) = default;
    };
    std::variant<None, Absolute, Relative> value;
    friend bool operator==(const AlarmTrigger&, const AlarmTrigger&) = default;
};

// A signed duration ("-PT15M") is relative; a compact date-time
// ("20240305T090000Z", or under TZID=..., else in `zone`) is absolute;
// anything else, a bare date included, is None. A null zone means UTC.
AlarmTrigger parse_alarm_trigger(std::string_view name_and_parameters, std::string_view value,
                                 const date::time_zone* zone);

// "\," "\;" "\n" "\N" "\\" undone; any other backslash stays as written.
std::string unescape_ical_text(std::string_view value);

// Weekday 1 (Monday) to 7 (Sunday).
std::vector<std::uint8_t> single_weekday_list(std::uint8_t weekday);

// Negative positions mean the last (-1), 0 the first, above 5 the fifth.
std::vector<std::int8_t> clamp_week_position(std::optional<std::int8_t> position);
std::vector<std::int8_t> clamp_week_positions(const std::vector<std::int8_t>& positions);

}  // namespace orvane::archive
