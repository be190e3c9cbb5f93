// Writing one verified backup from a live connection: exported under the
// data key to "<name>.tmp", flushed, verified, an existing file of the same
// name settled (kept as an earlier copy, set aside, or replaced), renamed
// into place, then thinned by retention. Blocking; holds the connection for
// the whole write. The folder is not guarded against two writers at once.
#pragma once

#include <filesystem>

#include "core/connection.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/db/db_env.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {

struct MetaIdentity {
    std::optional<std::string> device_id;
    std::optional<std::string> put_in_place;
    std::optional<domain::Hlc> hlc_last;
};
struct NoMetaTable {};
// Whether a backup belongs to the live database's history.
using DatabaseIdentity = std::variant<NoMetaTable, MetaIdentity>;

DbResult<DatabaseIdentity> read_database_identity(Connection& conn);
// Unreadable on either side (an error) is never the same database.
bool same_database(const DbResult<DatabaseIdentity>& backup, const DbResult<DatabaseIdentity>& live);

// The pass that thins the folder after a write (apply_backup_retention
// unless a test gives another).
using RetentionPass = std::function<DbResult<std::vector<std::filesystem::path>>(
    const std::filesystem::path& folder, const DataKey& key, domain::CivilDate today,
    const std::filesystem::path& new_backup, const DbEnv& env)>;

// The copy is written and verified before it takes its name; a retention
// failure after that is in the result, never an error of the write.
DbResult<BackupWrite> write_database_backup(Connection& conn, const DataKey& key, const std::filesystem::path& folder,
                                            const BackupTarget& target, domain::CivilDate today,
                                            const DbEnv& env = {},
                                            const base::RetryPolicy& policy = base::RetryPolicy::standard(),
                                            const RetentionPass& retention = {});

// "pre-migration-<version>.db" through write_database_backup, dated today in
// the system time zone: the copy taken before a schema upgrade. A thinning
// that fails is this call's error, although the new copy stays in place.
DbResult<std::filesystem::path> write_pre_migration_backup(Connection& conn, const DataKey& key,
                                                          const std::filesystem::path& folder, std::int32_t version,
                                                          const DbEnv& env = {},
                                                          const base::RetryPolicy& policy = base::RetryPolicy::standard(),
                                                          const RetentionPass& retention = {});

DbResult<void> settle_existing_backup(Connection& live, const DataKey& key, const std::filesystem::path& folder,
                                      const std::filesystem::path& final_path, const DbEnv& env,
                                      const base::RetryPolicy& policy);


}  // namespace orvane::db
