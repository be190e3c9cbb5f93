// The load of every live task with its tags and steps, in the task list's
// display order. Caller's connection; nothing here writes.
#pragma once

#include <vector>

#include "core/connection.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

// Unreadable rows are skipped as every task read skips them. Runs under one
// snapshot: its own read transaction, or the caller's when one is open.
DbResult<std::vector<domain::Task>> load_live_tasks(Connection& conn, const DbEnv& env = {});

}  // namespace orvane::db
