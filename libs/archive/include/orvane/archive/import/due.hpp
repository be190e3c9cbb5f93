// Reading other apps' due and repeat texts into an imported task, keeping
// in its note lines whatever cannot be read. The date, RRULE and phrase
// readers themselves belong to the import readers, which pass them in
// already bound to the import's zone, date hints and options.
// Pure functions of their arguments; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "orvane/archive/import/dates.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::archive {

struct LocalDateAndTime {
    domain::CivilDate date;
    std::optional<std::string> time_of_day;  // "HH:MM"
};

struct RepeatReading {
    domain::RecurrenceRule rule;
    std::optional<std::string> time_of_day;  // "HH:MM"
};

struct DueReaders {
    // A date-time text as an instant in the import's zone.
    std::function<std::optional<domain::Timestamp>(std::string_view)> datetime;
    // A date text with the reader's date options.
    std::function<std::optional<domain::CivilDate>(std::string_view)> date;
    // The local date and time of day a text names.
    std::function<std::optional<LocalDateAndTime>(std::string_view)> local_date_time;
    // An RRULE or short English repeat text, at an anchor day.
    std::function<std::optional<domain::RecurrenceRule>(std::string_view, std::optional<domain::CivilDate>)> rrule;
    // A repeat phrase in the source's language, at a reference day.
    std::function<std::optional<RepeatReading>(std::string_view, std::string_view, domain::CivilDate)> repeat_phrase;
};

// The date and the time text joined by one blank, read as a date-time.
std::optional<domain::Timestamp> parse_date_and_time(domain::CivilDate date, std::string_view time_text,
                                                     const DueReaders& readers);

// A text with "T" or ":" is a due instant (and a local date and time),
// anything else a do date; an unreadable text becomes the note "due: ...".
void read_todoist_due(const DueReaders& readers, domain::Task& task, NoteLines& lines, std::string_view text);

// The due instant, and the local date and time when the text has both.
void read_csv_due(domain::Task& task, std::string_view text, const DueReaders& readers);

// An RRULE first, then a phrase in the source's language; an unreadable
// text, or an RRULE with words of a range or an exception ("until",
// "except", ...), is also kept as a note line under `label`.
void read_due_string(const ZoneDay& zone_day, domain::Task& task, std::string_view label, std::string_view text,
                     std::string_view language, NoteLines& lines, const DueReaders& readers);

}  // namespace orvane::archive
