/*
 * Looks after an open database: checks its integrity, purges by retention, and writes a backup
 * together with a copy of the vault file. Each of these steps takes the session's upkeep lock for
 * itself, so two of them don't overlap, though other work may come in between. Findings are kept
 * in the session as health and backup problem, and run_vault_upkeep compares them before and after
 * to decide on notices. The check goes first because damage ends the round before the purge or the
 * backup.
 */
#include "orvane/boot/daily_upkeep.hpp"

#include "orvane/base/files.hpp"
#include "orvane/base/io_kind.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/ipc/error_codes.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {

namespace {

// The caller must already hold the upkeep lock; make_daily_backup calls this in the middle of its
// own locked work. A check that couldn't run is noted as Unchecked, not as Damaged. Callers get
// what note_health returns.
DatabaseHealth check_unlocked(VaultSession& session, const db::Database& database) {
    auto found = database.check_live_integrity();
    DatabaseHealth checked = DatabaseHealth::Unchecked;
    if (!found) {
        session.log().warn("the integrity check couldn't run", {{"kind", std::string(db::db_error_kind(found.error()))}});
    } else if (*found) {
        checked = DatabaseHealth::Healthy;
    } else {
        session.log().error("database_damaged_detected: the live database failed its integrity check");
        checked = DatabaseHealth::Damaged;
    }
    return session.note_health(checked);
}

bool disk_full(const db::DbError& e) { return e.is_out_of_space(); }

}  // namespace

BackupWriter verified_backup_writer(base::Logger log) {
    return [log = std::move(log)](const db::Database& database, const std::filesystem::path& backups,
                                  domain::CivilDate today) -> db::DbResult<std::filesystem::path> {
        auto written = TRY(database.write_backup(backups, db::DailyBackup{}, today));
        // The new backup stays, but a folder that is not thinned fills the
        // disk unseen: the failure is the write's, told like any other.
        if (written.retention_failure) {
            log.warn("the backup was written, but older backups could not be thinned",
                     {{"kind", std::string(db::db_error_kind(*written.retention_failure))}});
            return std::unexpected(std::move(*written.retention_failure));
        }
        return std::move(written.path);
    };
}

DatabaseHealth check_live_database(VaultSession& session, const db::Database& database) {
    std::lock_guard lock(session.upkeep_lock());
    return check_unlocked(session, database);
}

base::Result<db::RetentionReport, std::string> run_retention(VaultSession& session, const db::Database& database) {
    std::lock_guard lock(session.upkeep_lock());
    // Asked under the lock, since erasing may have begun while this call waited.
    if (session.erasing()) return std::unexpected(std::string(ipc::bare::orvane_locked));
    std::optional<std::filesystem::path> quarantine;
    if (session.data_folder()) quarantine = session.data_folder()->path / names::quarantine;
    auto report = database.run_retention_purge(domain::Timestamp::from_time_point(session.clock().now()), quarantine);
    if (!report) return std::unexpected(std::string(db::db_error_kind(report.error())));
    return std::move(*report);
}

// Reports BackupWritten only when both the database backup and the vault copy were saved. The
// database goes first, so a failed or skipped vault copy leaves a new database backup behind.
DailyBackupResult make_daily_backup(VaultSession& session, const db::Database& database, const BackupWriter& writer,
                                    domain::CivilDate today) {
    std::lock_guard lock(session.upkeep_lock());
    if (session.erasing() || !session.data_folder()) return BackupSkipped{};
    const auto folder = session.data_folder()->path;
    const auto backups = folder / names::backups;
    auto written = writer(database, backups, today);
    if (!written) {
        const std::string kind = disk_full(written.error()) ? "disk_full" : "other";
        session.record_backup_problem(kind);
        // A full disk explains itself, but another failure may come from the database, so its
        // integrity is checked again.
        if (kind == "other") check_unlocked(session, database);
        return BackupFailed{std::string(db::db_error_kind(written.error()))};
    }
    // Has three answers: nullopt when no vault is open, false when saving failed, true when saved.
    // Nullopt becomes a skip, which leaves an earlier backup problem standing.
    auto copied = session.with_open_vault([&](std::optional<OpenedVault>& vault) -> std::optional<bool> {
        if (!vault) return std::nullopt;
        return vault::save_vault_backup_copy(vault->file, backups, false).has_value();
    });
    if (!copied) return BackupSkipped{};
    if (!*copied) {
        session.record_backup_problem("other");
        return BackupFailed{"the vault backup copy couldn't be saved"};
    }
    session.set_backup_problem(std::nullopt);
    std::error_code ec;
    // Failing to remove the file is only logged, since the backup itself is complete.
    fs::remove(folder / "backup-problem.json", ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        session.log().warn("the old backup problem could not be cleared", {{"kind", std::string(base::io_kind_name(ec))}});
    return BackupWritten{*written};
}

void run_vault_upkeep(VaultSession& session, const db::Database& database, const BackupWriter& writer,
                      domain::CivilDate today, const NoticeSink& notice) {
    if (session.erasing()) return;
    // Read before the check, which may change it. Going from Healthy to Damaged gives a notice;
    // staying Damaged on the next round gives none.
    const bool damaged_before = session.health() == DatabaseHealth::Damaged;
    if (check_live_database(session, database) == DatabaseHealth::Damaged) {
        if (!damaged_before && notice) notice("database_damaged_detected", damage_notice_text);
        return;
    }
    // A failed purge doesn't hold back the backup.
    if (auto retained = run_retention(session, database); !retained)
        session.log().warn("retention purge failed", {{"error", retained.error()}});
    const bool problem_before = session.current_backup_problem().has_value();
    auto result = make_daily_backup(session, database, writer, today);
    if (const auto* failed = std::get_if<BackupFailed>(&result)) {
        session.log().warn("daily backup failed", {{"error", failed->text}});
        // The check above didn't end in Damaged, so this damage was noted later, for instance by
        // the second check in make_daily_backup, and is told here. Other problems are told once: a
        // full disk gives a notice on the first day and stays quiet on the next, until a good
        // backup clears it.
        if (session.health() == DatabaseHealth::Damaged) {
            if (notice) notice("database_damaged_detected", damage_notice_text);
        } else if (auto problem = session.current_backup_problem(); problem && !problem_before && notice) {
            notice("backup_failed", backup_problem_text(*problem));
        }
    } else if (std::holds_alternative<BackupWritten>(result)) {
        session.log().info("daily backup written, with the vault backup copy");
    }
}

}  // namespace orvane::boot
