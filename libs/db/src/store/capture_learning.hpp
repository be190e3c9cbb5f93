// Writing the quick-capture parser's learned signals (counting a choice or a
// dismissal, forgetting one pairing or all) and loading the signals of some
// words. Local rows, never synced. Each call takes its own pooled
// connection; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/capture_signals.hpp"
#include "store/store_entry_points.hpp"

namespace orvane::db {

// A count stored `age_seconds` ago, worth half as much every `half_life_days`.
double decayed_count(double count, std::int64_t age_seconds, double half_life_days);

DbResult<std::vector<CaptureSignal>> load_capture_learning(const DbHandle& db,
                                                           std::span<const std::string> features);
// Every row, by feature, then field, then accepted count from high to low.
DbResult<std::vector<CaptureSignal>> load_all_capture_signals(const DbHandle& db);
// One transaction: every feature's pairing is counted, or none is.
DbResult<void> store_record_capture_signal(const DbHandle& db, std::span<const std::string> features,
                                           std::string_view field, std::string_view value, std::uint32_t accepted,
                                           std::uint32_t rejected);
DbResult<void> store_forget_capture_signal(const DbHandle& db, std::string_view feature, std::string_view field,
                                           std::string_view value);
DbResult<void> delete_capture_signals(const DbHandle& db);

}  // namespace orvane::db
