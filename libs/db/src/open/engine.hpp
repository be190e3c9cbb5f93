// Opening the encrypted task database: open_encrypted keys and prepares a
// first connection, lets the pre-migration backup and the migrator run on
// it, then builds the pool every later caller takes connections from.
// open_encrypted blocks its caller; the handle is safe to share by threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/connection.hpp"
#include "core/db_handle.hpp"
#include "orvane/db/db_env.hpp"
#include "core/pool.hpp"
#include "orvane/db/open_options.hpp"

namespace orvane::db {

// "Updating your tasks", step i+1 of n+1.
void report_migration_progress(ProgressSink& sink, std::uint32_t done, std::uint32_t total);

// Whether opening must save a copy first: the file holds something and some
// migration is pending. Refuses a newer schema before anything else.
DbResult<bool> pre_migration_backup_needed(Connection& conn, const DbEnv& env = {});

// Writes an encrypted copy of the database into `folder` (temporary name,
// then renamed into place) and gives its path.
using BackupWriter = std::function<DbResult<std::filesystem::path>(
    Connection& conn, const DataKey& key, const std::filesystem::path& folder, std::int32_t version)>;
DbResult<std::filesystem::path> write_pre_migration_copy(Connection& conn, const DataKey& key,
                                                         const std::filesystem::path& folder, std::int32_t version);

// Refuses a newer schema; when a backup is needed, reports "Saving a backup"
// and writes one. Gives its path, or none when nothing was pending.
DbResult<std::optional<std::filesystem::path>> take_pre_migration_backup(Connection& conn, const DataKey& key,
                                                                         const std::filesystem::path& folder,
                                                                         ProgressSink& progress,
                                                                         const BackupWriter& writer,
                                                                         const DbEnv& env = {});

// The public options plus the backup writer, which tests replace.
struct EngineOptions : OpenOptions {
    BackupWriter backup_writer = write_pre_migration_copy;
};

// A handle over the new pool with the key, the options' log, clock and zone
// and an empty hook slot; no series refresh and no re-timing memo.
DbResult<DbHandle> open_encrypted(const std::filesystem::path& path, const DataKey& key, ProgressSink& progress,
                                  const EngineOptions& options = {});

}  // namespace orvane::db
