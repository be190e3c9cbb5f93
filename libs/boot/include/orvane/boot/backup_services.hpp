// The boot's migration and restore hooks carried out by the database
// library: the resumable plaintext migration into orvane.db, and the restore
// of the newest (or the named) backup that verifies. Blocking; the
// boot-attempt thread, with no connection open on the database.
#pragma once

#include <optional>
#include <string>

#include "orvane/base/log.hpp"
#include "orvane/boot/vault_boot.hpp"

namespace orvane::boot {

db::DbResult<MigrationOutcome> migrate_legacy_database(const MigrationJob& job, const db::MigrationOptions& options,
                                                       const db::DbEnv& env);
// The restored backup's file name, or none when no backup verified.
db::DbResult<std::optional<std::string>> restore_newest_good_backup(const RestoreJob& job, const db::DbEnv& env);

// `services` with migrate and restore filled in (logging to its logger).
BootServices with_backup_services(BootServices services);

}  // namespace orvane::boot
