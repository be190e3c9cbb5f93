// The backups folder: its place beside the database, the names of its
// copies, and the listing (newest first) that restore, retention and the
// page's backup list read. Blocking file reads; any thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "orvane/db/db_error.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

// "backups" beside the database file ("backups" when it has no folder).
std::filesystem::path backups_folder_for(const std::filesystem::path& database);
// "2025-03-07.db", "pre-migration-026.db".
std::string backup_file_name(const BackupTarget& target, domain::CivilDate today);
// A missing folder lists as empty. Future-dated files (over a day ahead of
// `now`) come last; then newest first, files without a time after those
// with one, ties by name descending.
DbResult<std::vector<BackupEntry>> list_backups(const std::filesystem::path& folder,
                                                std::chrono::system_clock::time_point now);

}  // namespace orvane::db
