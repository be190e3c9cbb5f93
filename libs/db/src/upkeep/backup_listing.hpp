// The backups folder: its place beside the database, the names of its
// copies, and the listing (newest first) that restore, retention and the
// page's backup list read. Blocking file reads; any thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "orvane/db/database_files.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

// "2025-03-07.db", "pre-migration-026.db".
std::string backup_file_name(const BackupTarget& target, domain::CivilDate today);

}  // namespace orvane::db
