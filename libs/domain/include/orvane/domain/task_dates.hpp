// The day a task counts as being on, the horizon's date test and nearness.
// Pure; any thread.
#pragma once

#include <optional>

#include "orvane/domain/task.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace date { class time_zone; }

namespace orvane::domain {

// `default_zone` null means UTC; a task's own zone wins when it is known.
std::optional<CivilDate> task_effective_date(const Task& task, const date::time_zone* default_zone);
bool task_horizon_date_test(const Task& task, CivilDate date, const date::time_zone* default_zone);

// Urgent, or due within 48 hours of `instant` (a past deadline is near).
bool task_is_near(const Task& task, Timestamp instant);

}  // namespace orvane::domain
