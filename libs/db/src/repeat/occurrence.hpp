// The occurrence a repeating task is on now: the task's values once its
// missed day moves on (day, deadline, reminder, marks, missed occurrence,
// roll-forward count, reopened steps), and the share owner's put-off mark.
// Pure over the task and its series position; any thread.
#pragma once

#include <optional>

#include "repeat/series.hpp"

namespace orvane::db::repeat_engine {

// The task (as its clocks stand) on the occurrence that is on now, given its
// position for its own role; none when nothing changes. A time of day its
// reminder cannot count from is logged to `log`.
std::optional<domain::Task> task_on_occurrence_now(const domain::Task& task, const SeriesPosition& position,
                                                   const RepeatClock& clock, const base::Logger& log);

// The owner's mark for `today` (in the task's zone); `force` answers a fresh
// mark even while the series is held.
std::optional<domain::SeriesMark> owner_put_off_mark(const domain::Task& task, std::optional<CivilDate> today,
                                                     bool force);

}  // namespace orvane::db::repeat_engine
