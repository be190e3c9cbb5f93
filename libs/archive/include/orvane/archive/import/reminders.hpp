// Time zones as calendar files name them (IANA, behind vendor prefixes, or
// Windows names) and a task's alarms turned into its one reminder, with a
// lead before its do-date time where that fits; alarms the task cannot
// hold are kept as note lines. Pure; any thread.
#pragma once

#include <span>
#include <string_view>
#include <variant>

#include "orvane/archive/import/alarms.hpp"
#include "orvane/archive/import/notes.hpp"
#include "orvane/domain/task.hpp"

namespace date {
class time_zone;
}

namespace orvane::archive {

// Nothing for a text that names no zone; the reader picks its own then.
const date::time_zone* resolve_time_zone(std::string_view text);

// A floating value as it is, an instant seen in `zone` (null: UTC).
domain::CivilDateTime to_local_datetime(const std::variant<domain::CivilDateTime, domain::Timestamp>& value,
                                        const date::time_zone* zone);

// The first placeable alarm becomes the reminder; later distinct ones, and
// relative ones with nothing to count from, become lines under `label`.
// Alarms before 1980 and repeats of an earlier time are dropped.
void apply_alarm_reminders(domain::Task& task, std::span<const AlarmTrigger> alarms, std::string_view label,
                           const date::time_zone* zone, NoteLines& lines);

}  // namespace orvane::archive
