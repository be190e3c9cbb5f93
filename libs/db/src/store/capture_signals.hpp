// Reading the quick-capture parser's learned signals with their counts
// weakened by age (accepted halves every 45 days, rejected every 90). Any
// thread; each call takes its own pooled connection.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection.hpp"
#include "store/store_entry_points.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/db/store/store_records.hpp"

namespace orvane::db {

// Columns feature, field, value, accepted, rejected, updated_at.
DbResult<CaptureSignal> read_capture_signal_row(const Statement& st, domain::Timestamp read_time);
// The query must select the six columns above; parameters bind as texts.
DbResult<std::vector<CaptureSignal>> store_read_capture_signals(const DbHandle& db, std::string_view sql,
                                                                std::span<const std::string> params);

}  // namespace orvane::db
