// The reader of iCalendar to-dos (Apple Reminders and others): each VTODO
// with a title becomes a task, one that names a parent through RELATED-TO a
// step of its top-most ancestor, and what a task cannot hold (unreadable
// dates and repeats, location alarms) lines in its notes.
// Pure but for new ids; any thread.
#pragma once

#include <string_view>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/archive/import/imported_task.hpp"
#include "orvane/archive/import_error.hpp"
#include "orvane/base/result.hpp"

namespace orvane::archive {

inline constexpr std::string_view kAppleRemindersImporter = "importer-apple-reminders";
inline constexpr std::string_view kRemindersFormatName = "Apple Reminders (.ics VTODO)";
inline constexpr std::string_view kRemindersFormatDetail = "Expected BEGIN:VCALENDAR or BEGIN:VTODO block";

base::Result<ReaderOutput, ImportError> read_apple_reminders(std::string_view content, const ImportOptions& options,
                                                             const ImportLocaleHints& hints);

}  // namespace orvane::archive
