// What needs no open database: opening one, the backups folder, its
// listing, checks and retention, restore from a backup and the plaintext
// migration. Each blocks its caller on files of its own and may run on any
// thread; restore and migration need the database closed.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "orvane/db/database.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

// Creates the file (and its folder) when missing. A wrong key or a file
// that is no database gives WrongKeyOrCorrupt; a newer schema gives
// SchemaFromNewerVersion before anything is written.
DbResult<Database> open_database(const std::filesystem::path& path, const DataKey& key, ProgressSink& progress,
                                 const OpenOptions& options = {});

// "backups" beside the database file ("backups" when it has no folder).
std::filesystem::path backups_folder_for(const std::filesystem::path& database);
// A missing folder lists as empty. Future-dated files (over a day ahead of
// `now`) come last; then newest first, files without a time after those
// with one, ties by name descending.
DbResult<std::vector<BackupEntry>> list_backups(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point now);
// Validation: the file opens with the key but is short, plaintext, empty or
// damaged; WrongKeyOrCorrupt: it does not open with the key; else file or
// SQLite errors.
DbResult<void> verify_backup_file(const std::filesystem::path& file, const DataKey& key);
// Keeps seven days, three pre-migration versions and, of each group of
// earlier copies, the lowest and the four highest; never deletes before a
// kept copy verifies, and moves files under another key (or plaintext) to
// "other-key" instead of deleting them. Gives the deleted paths.
DbResult<std::vector<std::filesystem::path>> apply_backup_retention(const std::filesystem::path& folder,
                                                                    const DataKey& key, domain::CivilDate today,
                                                                    const std::filesystem::path& new_backup,
                                                                    const DbEnv& env = {});
// `backup_name` none: the newest backup that verifies.
DbResult<RestoreOutcome> restore_from_backup(const std::filesystem::path& backups,
                                             const std::filesystem::path& database,
                                             const std::optional<std::string>& backup_name, const DataKey& key,
                                             ProgressSink& progress, const DbEnv& env = {});
DbResult<PlaintextMigration> migrate_plaintext(const std::filesystem::path& source, const std::filesystem::path& dest,
                                               const DataKey& key, const std::filesystem::path& data_folder,
                                               const MigrationOptions& options, ProgressSink& progress,
                                               const DbEnv& env = {});

}  // namespace orvane::db
