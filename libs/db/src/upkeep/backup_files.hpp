// The file steps that backups, restores and the plaintext migration share:
// retried removal and rename, flushing to disk, the database error a failed
// step becomes, and moving a database with its companions aside under
// time-stamped names (with everything moved back when one move fails).
// Blocking; the caller's thread. Retries sleep that thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/files_retry.hpp"
#include "orvane/base/log.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

namespace fs = std::filesystem;

inline constexpr std::string_view kBackupTarget = "orvane_db::backup";

// "permission denied", "no space left on device", ... (lower case).
std::string io_kind_description(int os_code);
// PermissionDenied, NotFound, AlreadyExists, StorageFull, Other, ...
std::string io_kind_name(int os_code);

// Disk full for a full device, else internal "<label>: <description>".
DbError io_error_with_context(std::string_view label, int os_code);
// Internal "<phrase>: <KindName>" (the migration's wording).
DbError io_error_named(std::string_view phrase, int os_code);

// 0 or the errno of the last attempt.
int remove_retrying(const fs::path& path, const base::RetryPolicy& policy);
int rename_retrying(const fs::path& from, const fs::path& to, const base::RetryPolicy& policy);
// The same, retrying every kind of failure, not only busy files.
int remove_retrying_any(const fs::path& path, const base::RetryPolicy& policy);
int rename_retrying_any(const fs::path& from, const fs::path& to, const base::RetryPolicy& policy);
// fsync of the file (its opening retried), then of its folder.
int sync_file_to_disk(const fs::path& path, const base::RetryPolicy& policy);

// UTC "%Y%m%dT%H%M%S.mmmZ", the stamp of files moved aside.
std::string utc_file_stamp(std::chrono::system_clock::time_point now);

// The file itself, then "-wal", "-shm", "-journal".
std::vector<fs::path> database_companions(const fs::path& database);
bool path_present(const fs::path& path);  // links not followed
// The first 16 bytes are "SQLite format 3\0"; false when unreadable.
bool has_plaintext_header(const fs::path& path);
std::string file_name_text(const fs::path& path);

// Moves whichever companions of `database` exist into `folder` as
// "<stamp>-<name>" (stamp = UTC "%Y%m%dT%H%M%S.mmmZ", then "-2", "-3", ...
// until every name is free). Empty when none exists.
DbResult<std::vector<FileMove>> quarantine_files(const fs::path& database, const fs::path& folder,
                                                 std::chrono::system_clock::time_point now,
                                                 const base::Logger& log,
                                                 const base::RetryPolicy& policy = base::RetryPolicy::standard());
// Last moved first; goes on past a failure and gives the first errno (0).
int move_back_from_quarantine(const std::vector<FileMove>& moves, const base::Logger& log,
                              const base::RetryPolicy& policy = base::RetryPolicy::standard());

}  // namespace orvane::db
