// The file moves the boot makes in the data folder without ever losing a
// user's file: quarantine, putting a restored database in place, setting old
// backups aside, bringing a legacy plaintext database in; and the small
// questions the boot decision asks of the folder. Blocking file work on the
// caller's thread (the boot-attempt thread or a command's blocking body).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/boot/boot_records.hpp"
#include "orvane/boot/data_folder.hpp"

namespace orvane::boot {

namespace names {
inline constexpr std::string_view database = "orvane.db";
inline constexpr std::string_view restoring = "orvane.db.restoring";
inline constexpr std::string_view legacy = "orvane_todo.db";
inline constexpr std::string_view quarantine = "quarantine";
inline constexpr std::string_view backups = "backups";
inline constexpr std::string_view vault = "vault.json";
inline constexpr std::string_view vault_bak = "vault.json.bak";
inline constexpr std::string_view vault_backup_copy = "vault.backup.json";
inline constexpr std::string_view migration = "migration.json";
inline constexpr std::string_view pending_delete = "pending-delete.json";
inline constexpr std::string_view pending_delete_tmp = "pending-delete.tmp";
inline constexpr std::string_view restore_request = "restore-requested.json";
inline constexpr std::string_view erase_marker = "erase-pending.json";
inline constexpr std::string_view lock_policy = "lock-policy.json";
inline constexpr std::string_view backups_old_prefix = "backups-old-";
// The SQLite companions of a database file, in the order they are moved.
inline constexpr std::string_view companions[] = {"-wal", "-shm", "-journal"};
}  // namespace names

const base::Clock& system_clock_source();

// A filesystem error as a base error that keeps its errno.
base::Error file_error(const std::error_code& ec, std::string_view what, const fs::path& path);
// The path's metadata can be read (links not followed).
bool path_exists(const fs::path& path);

// How a file is recognised later: size and last-write time in nanoseconds
// since 1970 (decimal text).
struct FileStamp {
    std::uint64_t size = 0;
    std::string modified;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
Result<FileStamp, base::Error> file_stamp(const fs::path& path);

// Moves the file into `quarantine` as "<name>.<%Y%m%dT%H%M%S%.3fZ>", then
// "-2", "-3", ... while that name is taken; never replaces a file there.
Result<fs::path, base::Error> quarantine_data_file(const DataFolder& folder, const fs::path& file,
                                                   const base::Clock& clock = system_clock_source());
// The companions of orvane.db, then (unless only those) orvane.db itself.
Result<void, BootFailure> quarantine_database_files(const DataFolder& folder, bool companions_only,
                                                    const base::Clock& clock = system_clock_source());
// orvane.db.restoring takes orvane.db's place; the old files go to quarantine.
Result<void, BootFailure> put_restored_database_in_place(const DataFolder& folder,
                                                         const base::Clock& clock = system_clock_source());
// "backups-old-<%Y%m%dT%H%M%SZ>", then "-2", "-3", ... while taken.
fs::path aside_folder_path(const fs::path& data_folder, const base::Clock& clock = system_clock_source());
Result<fs::path, BootFailure> set_backups_aside(const DataFolder& folder,
                                                const base::Clock& clock = system_clock_source());
// Brings the legacy plaintext database to orvane_todo.db in the data folder
// (copying it when the rename crosses file systems) and gives that path;
// says on `log` what it moved and what it left for the next start.
Result<fs::path, BootFailure> move_plaintext_to_data_folder(const DataFolder& folder, PlaintextSource source,
                                                            const base::Logger& log = base::Logger::null());

// Reads at most 16 bytes: true for "SQLite format 3\0". Missing: false.
Result<bool, base::Error> is_plaintext_sqlite(const fs::path& path);
std::optional<fs::path> find_plaintext_database(const DataFolder& folder);
bool plaintext_database_exists(const DataFolder& folder);
// The leftover's last write as a local "%Y-%m-%d".
std::optional<std::string> plaintext_leftover_date(const DataFolder& folder);
bool backups_hold_earlier_vault(const DataFolder& folder, std::uint64_t backups);
bool migration_reached_swap(const DataFolder& folder);
bool has_backups_aside(const fs::path& data_folder);

}  // namespace orvane::boot
