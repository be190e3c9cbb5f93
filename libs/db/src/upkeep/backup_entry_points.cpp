#include "database_access.hpp"
#include "orvane/db/database.hpp"
#include "orvane/db/database_files.hpp"
#include "upkeep/backup_check.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"
#include "upkeep/backup_writer.hpp"
#include "upkeep/encrypt_migrate.hpp"
#include "upkeep/restore.hpp"

namespace orvane::db {

DbResult<BackupWrite> Database::write_backup(const std::filesystem::path& folder, const BackupTarget& target,
                                             domain::CivilDate today) const {
    if (!handle_->key)
        return std::unexpected(DbError::invalid_state("backups need an engine opened with open_encrypted"));
    auto conn = TRY(handle_->connection());
    return write_database_backup(*conn, *handle_->key, folder, target, today, handle_->env());
}

DbResult<bool> Database::check_live_integrity() const {
    auto conn = TRY(handle_->connection());
    return check_database_integrity(*conn, handle_->env().log.with_target(std::string(kBackupTarget)));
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
