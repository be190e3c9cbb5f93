// What the upkeep passes report: the rows and files the retention purge
// removed, whether re-timing ran, and the records of backups, restores and
// the plaintext migration. Plain values.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "orvane/base/files_retry.hpp"
#include "orvane/db/db_error.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::db {

struct PurgeCounts {
    std::int64_t tasks = 0;
    std::int64_t lists = 0;
    std::int64_t list_groups = 0;
    std::int64_t steps = 0;
    std::int64_t tags = 0;
    std::int64_t task_tags = 0;
    std::int64_t completion_log = 0;
    std::int64_t field_clocks = 0;
    std::int64_t sweeps = 0;
    std::int64_t outbox = 0;
    std::int64_t import_batches = 0;
    std::int64_t import_batch_rows = 0;
    std::int64_t api_activity = 0;
    std::int64_t api_confirmations = 0;
    bool any() const;
    friend bool operator==(const PurgeCounts&, const PurgeCounts&) = default;
};

struct RetentionReport {
    PurgeCounts counts;
    std::int64_t quarantine_files = 0;
    bool vacuumed = false;
};

struct RetimeSkipped {};

struct RetimeRan {
    std::int64_t written = 0;
};

using RetimeOutcome = std::variant<RetimeSkipped, RetimeRan>;

// Which copy one backup write makes: the day's ("2025-03-07.db") or the one
// taken before schema migrations run ("pre-migration-026.db").
struct DailyBackup {};
struct PreMigrationBackup {
    std::uint32_t version = 0;
};
using BackupTarget = std::variant<DailyBackup, PreMigrationBackup>;

// One listed file of the backups folder.
struct BackupEntry {
    std::filesystem::path path;
    std::string name;
    // Last write, seconds and nanoseconds since 1970.
    std::optional<std::pair<std::int64_t, std::uint32_t>> modified;
    std::uint64_t size = 0;
    domain::CivilDate day;  // the name's date; pre-migration copies: local date of `modified`
    bool pre_migration = false;
    std::int32_t version = 0;
    std::optional<std::uint32_t> earlier_index;
};

// A backup that was written and verified. Retention runs after it; its
// failure does not undo the copy and is reported here on its own.
struct BackupWrite {
    std::filesystem::path path;
    std::vector<std::filesystem::path> deleted;
    std::optional<DbError> retention_failure;
};

// A file moved aside: where it was, where it went.
using FileMove = std::pair<std::filesystem::path, std::filesystem::path>;

struct BackupRestored {
    BackupEntry backup;
    std::vector<FileMove> quarantined;
};
struct NothingRestored {};
using RestoreOutcome = std::variant<BackupRestored, NothingRestored>;

enum class MigrationStatus : std::uint8_t { Migrated, AlreadyEncrypted, NothingToMigrate };

struct PlaintextMigration {
    MigrationStatus status = MigrationStatus::NothingToMigrate;
    bool pending_delete = false;  // some plaintext file could not be deleted yet
};

// The points of a migration run where a test may stop it, as a kill would.
enum class MigrationPoint : std::uint8_t {
    ExportedUnrecorded,
    Exported,
    Verified,
    SwappedUnrecorded,
    Swapped,
    CleanedUnrecorded,
    Cleaned,
};

struct MigrationOptions {
    base::RetryPolicy retry = base::RetryPolicy::standard();
    // Test seam: true stops the run at that point with an invalid-state error.
    std::function<bool(MigrationPoint)> stop_at;
};

}  // namespace orvane::db
