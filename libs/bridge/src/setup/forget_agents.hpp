// A revoked agent's entry leaves the desktop apps' settings at once; while
// Claude Desktop runs (it may write its old settings back) the id is also
// remembered in the database, and taken out again at the bridge's next
// start, or by the "forget-agents" thread, once no desktop app runs.
#pragma once

#include <filesystem>
#include <string_view>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "setup/desktop_apps.hpp"

namespace orvane::bridge::setup {

// True when the id was remembered for a later pass (a desktop app runs).
bool forget_revoked_agent(const db::Database& database, const UserFolders& folders,
                          const std::filesystem::path& backups, std::string_view client_id, bool desktop_running,
                          const base::Logger& log);

enum class ForgetOutcome { done, deferred, failed };

// The remembered ids whose clients are gone, taken out when no desktop app
// runs ("done"); the ids stay remembered otherwise. A failure is logged.
ForgetOutcome forget_pending_agents(const db::Database& database, const UserFolders& folders,
                                    const std::filesystem::path& backups, bool desktop_running,
                                    const base::Logger& log);

bool agents_left_to_forget(const db::Database& database);

}  // namespace orvane::bridge::setup
