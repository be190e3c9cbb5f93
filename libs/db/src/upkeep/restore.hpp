// Putting a backup in place of the live database file: the newest backup
// that verifies (or exactly the named one) is copied beside the database,
// marked as put in place, its agent clients suspended, verified again and
// renamed over the database, with the damaged files set aside in
// "quarantine" and moved back if anything fails. Blocking; no connection may
// be open on the database while it runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "orvane/db/db_env.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

struct RestoreInputs {
    std::filesystem::path backups;
    std::filesystem::path database;
    std::optional<std::string> backup_name;  // none: the newest that verifies
    base::RetryPolicy retry = base::RetryPolicy::standard();
};

DbResult<RestoreOutcome> restore_database_from_backup(const RestoreInputs& in, const DataKey& key,
                                                      ProgressSink& progress, const DbEnv& env = {});

}  // namespace orvane::db
