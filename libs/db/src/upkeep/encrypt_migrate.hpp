// Moving a legacy plaintext database into the encrypted one: export under
// the data key into "<dest>.tmp", prove the copy equal value for value,
// swap it into place and only then delete the plaintext files, recording
// each step in migration.json first so that a stop anywhere resumes (or
// starts over) at the next run. Blocking; the boot-attempt thread, one run
// at a time, before the encrypted database is opened.
#pragma once

#include <filesystem>

#include "orvane/db/db_env.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/db/upkeep/upkeep_records.hpp"

namespace orvane::db {

DbResult<PlaintextMigration> migrate_plaintext_database(const std::filesystem::path& source,
                                                        const std::filesystem::path& dest, const DataKey& key,
                                                        const std::filesystem::path& data_folder,
                                                        const MigrationOptions& options, ProgressSink& progress,
                                                        const DbEnv& env = {});

// Removes "<copy>-wal", "-shm", "-journal", then the copy.
DbResult<void> remove_unfinished_copy(const std::filesystem::path& copy, const base::RetryPolicy& policy);

}  // namespace orvane::db
