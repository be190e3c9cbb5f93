// migration.json, the record of the plaintext migration's last finished
// step: written through migration.json.tmp (flushed, then renamed over), read
// strictly (an object, or its five values as an array), and deleted when the
// migration is over. The boot-attempt thread only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "open/plaintext_migration.hpp"
#include "orvane/base/files_retry.hpp"
#include "orvane/base/log.hpp"

namespace orvane::db {

struct MigrationFiles {
    std::filesystem::path data_folder;
    std::filesystem::path state;  // migration.json in the data folder
};

std::string migration_step_text(MigrationStep step);   // "exported", ...
std::string migration_step_label(MigrationStep step);  // Exported, ... (log fields)

// Two-space indented, keys in record order, no line break at the end.
std::string serialize_migration_state(const MigrationState& state);
// None when the bytes are not a well-formed state (repeated keys, wrong
// types, unknown step, trailing bytes).
std::optional<MigrationState> parse_migration_state(std::string_view text);

DbResult<MigrationState> write_migration_state(const MigrationFiles& files, const MigrationState& state,
                                               const base::RetryPolicy& policy, const base::Logger& log);
DbResult<void> delete_migration_state(const MigrationFiles& files, const base::RetryPolicy& policy);
// A valid state for these two file names; none when the file is missing. An
// unreadable state, or one naming other files, is moved to quarantine first.
DbResult<std::optional<MigrationState>> read_migration_state(const MigrationFiles& files, std::string_view source,
                                                             std::string_view dest, const base::RetryPolicy& policy,
                                                             const base::Logger& log);
// Moves the file to the data folder's quarantine as "<name>.<UTC stamp>".
DbResult<void> quarantine_file(const std::filesystem::path& data_folder, const std::filesystem::path& file,
                               const base::RetryPolicy& policy);

}  // namespace orvane::db
