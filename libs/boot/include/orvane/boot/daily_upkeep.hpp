// The upkeep after each unlock: the live database's damage check, the
// retention purge and the daily backup with the vault's backup copy and
// backup-problem.json, each under the session's upkeep lock, with the
// notices the user must see. Blocking; the vault-backup thread.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <variant>

#include "orvane/boot/vault_session.hpp"
#include "orvane/db/database.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::boot {

struct BackupWritten {
    std::filesystem::path path;
};
struct BackupSkipped {};
struct BackupFailed {
    std::string text;
};
using DailyBackupResult = std::variant<BackupWritten, BackupSkipped, BackupFailed>;

// Writes today's backup into the backups folder and gives its path.
using BackupWriter = std::function<db::DbResult<std::filesystem::path>(
    const db::Database& database, const std::filesystem::path& backups, domain::CivilDate today)>;
// The verified copy under "<%Y-%m-%d>.db", thinned by retention afterwards;
// a retention failure is logged on its own and never fails the backup.
BackupWriter verified_backup_writer(base::Logger log = {});

// A vault-notice: kind then text.
using NoticeSink = std::function<void(std::string_view kind, std::string_view text)>;

inline constexpr std::string_view damage_notice_text =
    "Orvane found damage in your task database. Your tasks are still open, but some may be wrong or missing. You "
    "can restore a backup: Orvane restarts and puts the backup in place, after checking it first.";

DatabaseHealth check_live_database(VaultSession& session, const db::Database& database);
// The report's text, or the error text.
base::Result<db::RetentionReport, std::string> run_retention(VaultSession& session, const db::Database& database);
DailyBackupResult make_daily_backup(VaultSession& session, const db::Database& database, const BackupWriter& writer,
                                    domain::CivilDate today);
void run_vault_upkeep(VaultSession& session, const db::Database& database, const BackupWriter& writer,
                      domain::CivilDate today, const NoticeSink& notice);

}  // namespace orvane::boot
