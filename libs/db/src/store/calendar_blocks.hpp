// The stored busy blocks of the user's calendar: replacing the whole set and
// reading one day or all days. Local bookkeeping (no change capture, no
// sync). Each call takes its own pooled connection; any thread.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "store/store_entry_points.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::db {

// All or nothing: a failing insert (such as a repeated id) keeps the old set.
DbResult<void> replace_calendar_blocks(const DbHandle& db, std::span<const domain::CalendarBlock> blocks);
// One day's blocks by start, or every block by day then start.
DbResult<std::vector<domain::CalendarBlock>> list_calendar_blocks(const DbHandle& db,
                                                                  std::optional<domain::CivilDate> day);

}  // namespace orvane::db
