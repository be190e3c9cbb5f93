// Date pieces the import readers share: a time of day written after a date,
// dates with month names in five languages, the day-first or month-first
// reading of numeric dates, and today or now in the import's zone.
// Pure functions of their arguments (the clock is passed in); any thread.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

// One time-of-day token: "9am", "9 PM", "21:30", "21.30", "9h30", "14 Uhr",
// "(9:00"; not "9", "930", "13am" or "9 o'clock".
std::optional<domain::CivilTime> parse_time_of_day(std::string_view token);

// The first time of day in a phrase as "HH:MM" ("call at 9 am" gives
// "09:00"; two words are tried together before one alone).
std::optional<std::string> find_time_of_day(std::string_view phrase);

// The civil date of the task's due instant in the zone its `time_zone`
// names, else in `zone` (null: UTC); none without a due instant.
std::optional<domain::CivilDate> local_due_date(const domain::Task& task, const date::time_zone* zone);

struct TrailingTime {
    std::optional<domain::CivilTime> time;
    domain::CivilDate date;
    bool nothing_after = false;  // no text left after the date, or after its time
    friend bool operator==(const TrailingTime&, const TrailingTime&) = default;
};

// Reads a time of day from `rest`, the text after `date` in `whole`,
// skipping filler words, weekday names and words in parentheses before it;
// a range keeps its start.
TrailingTime with_trailing_time(std::string_view whole, domain::CivilDate date, std::string_view rest);

// Reads text[0, position) as a date with a month name ("March 5, 2024",
// "5 März 24", "2024 March 5th"), then the time after it.
std::optional<TrailingTime> parse_date_with_month_name(std::string_view text, std::size_t position);

// The three digit groups of a numeric date as written (each possibly with a
// leading "+"), and the separator found between them.
struct NumericDateGroups {
    std::array<std::string, 3> groups;
    char32_t separator = U'/';
};

// "24-03-05": a two-digit year first, then month, then a two-digit day.
std::optional<domain::CivilDate> date_from_year_first(const NumericDateGroups& groups);
// The first two groups as day and month or month and day, in the wished
// order first (day first also for a "." separator), the other as fallback.
std::optional<domain::CivilDate> date_from_day_month(const NumericDateGroups& groups, std::int32_t year,
                                                     bool day_first);

// The zone (null for UTC) with today's civil date in it.
struct ZoneDay {
    const date::time_zone* zone = nullptr;
    domain::CivilDate today;
};

}  // namespace orvane::archive
