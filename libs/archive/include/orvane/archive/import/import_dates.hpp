// Reading the dates and times other apps write: numeric dates in any of the
// usual orders, compact dates, month names, ISO texts with or without an
// offset, and a time of day written after a date. A date without a time
// means the end of that day; a text without UTC or an offset is local in the
// import's zone. Everything gives a value or nothing. Pure; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/due.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/i18n/localisation.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

// How one file writes its numeric dates.
struct ImportLocaleHints {
    domain::CivilDate reference_date;  // only its year is used
    bool year_first_slash = false;     // "24/03/12" may be YY/MM/DD
    bool year_first_dash = false;      // also for dates split by blanks
    bool year_first_dot = false;
    bool day_first = false;
    bool decimal_comma = false;
    friend bool operator==(const ImportLocaleHints&, const ImportLocaleHints&) = default;
};

// The user's quick-capture date order, with `today` as the reference.
ImportLocaleHints default_locale_hints(i18n::Localisation& texts, domain::CivilDate today);

// The date, the time of day written after it, and whether nothing was left.
using DateReading = TrailingTime;

// Three groups of 1 to 4 digits with one kind of separator ("-", ".", "/"
// or ' ' for white space), and what follows the third group.
struct NumericDateSplit {
    NumericDateGroups groups;
    std::string_view rest;
};
std::optional<NumericDateSplit> split_numeric_date(std::string_view text);

std::optional<DateReading> parse_import_date(std::string_view text, const ImportLocaleHints& hints);

// Only a text that carries UTC or an offset ("2024-03-05 10:00-11:00" is a
// range, not an offset).
std::optional<domain::Timestamp> parse_zoned_datetime(std::string_view text);

// A zoned text as it says, else local in `zone` (null: UTC); a date
// alone is 23:59:59 that day.
std::optional<domain::Timestamp> parse_import_datetime(std::string_view text, const ImportLocaleHints& hints,
                                                       const date::time_zone* zone);

// A civil date and its "HH:MM" (zoned texts seen in `zone`).
std::optional<LocalDateAndTime> split_local_date_time(std::string_view text, const ImportLocaleHints& hints,
                                                      const date::time_zone* zone);

// The "HH:MM" written in a date text; the callers pass the default hints.
std::optional<std::string> time_of_day_text(std::string_view text, const ImportLocaleHints& hints);
// The same, seen in `zone` when the text is zoned.
std::optional<std::string> local_time_of_day_text(std::string_view text, const ImportLocaleHints& hints,
                                                  const date::time_zone* zone);

// Blank, zoned, or a date read to its end: nothing of it needs keeping in notes.
bool is_plain_date_text(std::string_view text, const ImportLocaleHints& hints);

// A local date-time in `zone`: the earlier instant in a fold, and in a gap
// the wall time read with the offset from before the change.
std::optional<domain::Timestamp> instant_from_local(domain::CivilDateTime local, const date::time_zone* zone);

}  // namespace orvane::archive
