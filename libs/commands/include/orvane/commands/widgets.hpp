// The widgets summary refresh the reminder worker runs after changes. This
// desktop build has no widget host: the refresh reads what a summary needs
// and keeps nothing, so a failed read shows as a warning only. Blocking;
// call from the reminder worker's thread.
#pragma once

#include "orvane/base/log.hpp"
#include "orvane/commands/process_values.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::commands {

// Nothing under a non-empty ORVANE_DATA_DIR (a sandboxed data folder).
void refresh_widgets_snapshot(const db::Database& database, domain::CivilDate today, const EnvironmentLookup& env,
                              const base::Logger& log);

}  // namespace orvane::commands
