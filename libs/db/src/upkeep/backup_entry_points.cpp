/*
 * Connects the public backup, integrity, restore and migration calls to the functions that do the
 * work. The two Database methods take a connection from the handle, narrow its page cache for a
 * whole-file read, run the work and then restore the cache whatever the outcome. Restore and
 * plaintext migration are free functions that need no open Database, so the caller supplies the
 * key and the environment.
 */
#include "database_access.hpp"
#include "orvane/db/database.hpp"
#include "orvane/db/database_files.hpp"
#include "upkeep/backup_check.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"
#include "upkeep/backup_writer.hpp"
#include "upkeep/encrypt_migrate.hpp"
#include "upkeep/restore.hpp"
#include "upkeep/scan_cache.hpp"

namespace orvane::db {

namespace {

// The copy or the check stands either way: a connection left with the
// narrow cache only reads more slowly.
void put_back_cache(ScanCache& scan, const DbEnv& env) {
    // Only the kind of error is logged, and the caller's result is left alone.
    if (auto restored = scan.restore(); !restored)
        env.log.with_target(std::string(kBackupTarget))
            .warn("the connection's page cache could not be widened again after a whole-file read",
                  {{"error", std::string(db_error_kind(restored.error()))}});
}

}  // namespace

DbResult<BackupWrite> Database::write_backup(const std::filesystem::path& folder, const BackupTarget& target,
                                             domain::CivilDate today) const {
    // Tested before a connection is taken, so an engine without a key fails at once.
    if (!handle_->key)
        return std::unexpected(DbError::invalid_state("backups need an engine opened with open_encrypted"));
    auto conn = TRY(handle_->connection());
    // Declared after conn and therefore destroyed before it, while the connection still exists.
    auto scan = TRY(ScanCache::narrow(*conn));
    // Kept without TRY: an early return here would skip put_back_cache and leave the connection
    // with the narrow cache.
    auto written = write_database_backup(*conn, *handle_->key, folder, target, today, handle_->env());
    put_back_cache(scan, handle_->env());
    return written;
}

DbResult<bool> Database::check_live_integrity() const {
    auto conn = TRY(handle_->connection());
    auto scan = TRY(ScanCache::narrow(*conn));
    // False means damage was found, while an error means the check could not finish. Both pass
    // through put_back_cache first.
    auto healthy = check_database_integrity(*conn, handle_->env().log.with_target(std::string(kBackupTarget)));
    put_back_cache(scan, handle_->env());
    return healthy;
}

DbResult<RestoreOutcome> restore_from_backup(const std::filesystem::path& backups, const std::filesystem::path& database,
                                             const std::optional<std::string>& backup_name, const DataKey& key,
                                             ProgressSink& progress, const DbEnv& env) {
    return restore_database_from_backup(RestoreInputs{backups, database, backup_name}, key, progress, env);
}

DbResult<PlaintextMigration> migrate_plaintext(const std::filesystem::path& source, const std::filesystem::path& dest,
                                               const DataKey& key, const std::filesystem::path& data_folder,
                                               const MigrationOptions& options, ProgressSink& progress,
                                               const DbEnv& env) {
    return migrate_plaintext_database(source, dest, key, data_folder, options, progress, env);
}

}  // namespace orvane::db
