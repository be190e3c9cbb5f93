// The retention purge: tombstones, logs and queues older than 30 days go in
// one transaction, then VACUUM, then old files of the quarantine folder.
// Blocks the caller; takes its own pooled connection.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

#include "orvane/base/result.hpp"
#include "orvane/db/db_env.hpp"
#include "core/db_handle.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

inline constexpr std::int64_t kRetentionSeconds = 2'592'000;

DbResult<RetentionReport> run_retention_purge(const DbHandle& db, domain::Timestamp now,
                                              const std::optional<std::filesystem::path>& quarantine);
// Keeps the deleted tombstone clocks while sync is on or this install has
// ever been linked to an account.
DbResult<PurgeCounts> purge_old_rows(Connection& conn, domain::Timestamp cutoff);
DbResult<void> vacuum_database(Connection& conn);
base::Result<std::int64_t, std::error_code> sweep_quarantine(const std::filesystem::path& folder,
                                                             domain::Timestamp cutoff, const DbEnv& env = {});
// Pending confirmations whose time is up become "expired".
DbResult<std::int64_t> expire_old_confirmations(Connection& conn, domain::Timestamp now);

}  // namespace orvane::db
