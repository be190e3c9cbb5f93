// Reading iCalendar text as the import readers need it: folded lines joined,
// a line cut into name, head and value, and DATE / DATE-TIME values with
// their TZID turned into dates, instants and local times. Only this subset
// of the calendar format is read; quoted and multi-valued parameters and
// VTIMEZONE blocks are not. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

// CRLF and LF both end a line; a line starting with one blank or tab
// continues the one before, less that one character.
std::vector<std::string> unfold_ical_lines(std::string_view text);

struct ContentLine {
    std::string_view head;  // name and parameters as written
    std::string name;       // upper-cased
    std::string_view value; // trimmed
};
// Nothing for a line without a colon.
std::optional<ContentLine> split_content_line(std::string_view line);

enum class IcalZoneKind : std::uint8_t { utc, zoned, floating };

struct CompactDateTime {
    domain::CivilDateTime civil;
    IcalZoneKind kind = IcalZoneKind::floating;
    const date::time_zone* zone = nullptr;  // zoned only
};

// "20250301T090000", "...T0900", a trailing Z for UTC; the first TZID of the
// head names the zone.
std::optional<CompactDateTime> read_ical_compact_datetime(std::string_view head, std::string_view value);

// UTC as UTC, zoned in its zone, floating in `floating_zone` (null: UTC);
// none outside the supported years.
std::optional<domain::Timestamp> compact_instant(const CompactDateTime& value, const date::time_zone* floating_zone);

struct IcalDateTime {
    domain::Timestamp instant;
    domain::CivilDate local_date;
    std::string local_time;  // "HH:MM"
    friend bool operator==(const IcalDateTime&, const IcalDateTime&) = default;
};
// Empty: unreadable.
using IcalDateValue = std::variant<std::monostate, domain::CivilDate, IcalDateTime>;

// A DATE or DATE-TIME value; local fields are those of `zone` (null: UTC),
// a floating value's as written.
IcalDateValue read_ical_date(std::string_view head, std::string_view value, const date::time_zone* zone,
                             const ImportLocaleHints& hints);

// An event's start or end: a date-time only, never an all-day date.
std::optional<CompactDateTime> read_event_time(std::string_view head, std::string_view value,
                                               const ImportLocaleHints& hints);

// Compares ASCII letters without case; other bytes exactly.
bool equals_ascii_nocase(std::string_view a, std::string_view b);

}  // namespace orvane::archive
