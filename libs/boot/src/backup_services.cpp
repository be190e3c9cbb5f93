/*
 * Connects the boot to the database layer's two long jobs, encrypting a plaintext database and
 * restoring a backup. Each job function checks the job's pointers, builds a progress sink and a
 * data key from it, and leaves the work to db. with_backup_services wraps both in callbacks that
 * carry the log and clock, so a caller supplies only the job.
 */
#include "orvane/boot/backup_services.hpp"

#include "database_gate.hpp"
#include "orvane/db/database_files.hpp"

namespace orvane::boot {

namespace {

std::string_view migration_status_name(db::MigrationStatus status) {
    switch (status) {
        case db::MigrationStatus::Migrated: return "migrated";
        case db::MigrationStatus::AlreadyEncrypted: return "already_encrypted";
        // NothingToMigrate leaves the switch and shares the final return with any value outside
        // the enum.
        case db::MigrationStatus::NothingToMigrate: break;
    }
    return "nothing_to_migrate";
}

}  // namespace

db::DbResult<MigrationOutcome> migrate_legacy_database(const MigrationJob& job, const db::MigrationOptions& options,
                                                       const db::DbEnv& env) {
    if (!job.dek || !job.folder) return std::unexpected(db::DbError::internal("the migration has no key or folder"));
    detail::CallbackSink sink(job.progress);
    const db::DataKey key(job.dek->span());
    auto migrated = TRY(db::migrate_plaintext(job.plaintext, job.target, key, job.folder->path, options,
                                                        sink, env));
    env.log.with_target("orvane_app_lib::vault_session")
        .info("encryption migration finished",
              {{"status", std::string(migration_status_name(migrated.status))}, {"pending_delete", migrated.pending_delete}});
    return MigrationOutcome{migrated.pending_delete};
}

// An error means the restore itself failed. An empty optional means it ran without putting a
// backup in place, and a name tells which backup was used.
db::DbResult<std::optional<std::string>> restore_newest_good_backup(const RestoreJob& job, const db::DbEnv& env) {
    if (!job.dek) return std::unexpected(db::DbError::internal("the restore has no key"));
    detail::CallbackSink sink(job.progress);
    const db::DataKey key(job.dek->span());
    auto outcome = TRY(db::restore_from_backup(job.backups, job.target, job.backup, key, sink, env));
    if (const auto* restored = std::get_if<db::BackupRestored>(&outcome)) return restored->backup.name;
    return std::optional<std::string>{};
}

BootServices with_backup_services(BootServices services) {
    db::DbEnv env{services.log, services.clock};
    // The callbacks copy env because they run after this function has returned.
    services.migrate = [env](const MigrationJob& job) { return migrate_legacy_database(job, {}, env); };
    services.restore = [env](const RestoreJob& job) { return restore_newest_good_backup(job, env); };
    return services;
}

}  // namespace orvane::boot
