// Indexes the reads keep beside the numbered migrations: they add no data
// and change no result, only how SQLite finds rows, so an older build opens
// a file that has them and a file without them gets them at the next open.
// Runs on the opening connection after the migrations.
#pragma once

#include "core/connection.hpp"

namespace orvane::db {

// The live tasks in the task list's display order (the change feed's list of
// live ids), newest first (the search's order), the open repeats the
// sweep looks at and the timed tasks the re-timing looks at. Each is made only when
// missing; the first time on a large file takes a moment.
DbResult<void> ensure_read_indexes(Connection& conn);

}  // namespace orvane::db
