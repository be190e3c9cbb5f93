// Noting that the user is using the app: the last-seen time of reminders
// and the last activity both become now. Blocking (one settings write);
// any thread.
#pragma once

#include "orvane/commands/tasks/task_context.hpp"

namespace orvane::commands::tasks {

// Nothing before a database is open; a failed write is only logged.
void record_app_in_use(TaskContext& ctx);

}  // namespace orvane::commands::tasks
