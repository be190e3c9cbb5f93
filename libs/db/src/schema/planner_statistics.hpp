// The planner's statistics (sqlite_stat1), kept as SQLite advises for a
// connection that stays open: looked at when the database opens and after
// a change that adds or removes many rows. Without them SQLite guesses,
// and on a file built a task at a time its guesses walk whole tables.
// Caller's connection, outside a transaction.
#pragma once

#include "core/connection.hpp"

namespace orvane::db {

// At open. SQLite's own check at open (optimize with the mask 0x10002)
// looks only at tables this connection has used on the SQLite this build
// carries, so the task tables are looked at here: analysed when they have
// no statistics yet, or ten times the rows their statistics counted.
DbResult<void> optimize_at_open(Connection& conn);

// After a large change on this connection (a purge, the outbox's seeding):
// SQLite's optimize over the tables the connection used.
DbResult<void> optimize_after_bulk_change(Connection& conn);

}  // namespace orvane::db
