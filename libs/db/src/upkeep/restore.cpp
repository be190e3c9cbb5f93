/*
 * Replaces the database with a backup in an order that leaves the live files alone until some
 * backup has passed verification. Candidates are tried in turn, then the current files go to
 * quarantine, and put_copy_in_place edits and rechecks a copy beside the database before renaming
 * it in. The list of quarantined moves links the two halves: it is returned on success and used to
 * undo the move on failure.
 */
#include "upkeep/restore.hpp"

#include <sqlite3.h>

#include "clock/clock_service.hpp"
#include "clock/now_text.hpp"
#include "upkeep/backup_check.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"

namespace orvane::db {

namespace {

OpenProgress restoring(std::uint32_t step, std::uint8_t percent, std::string label) {
    OpenProgress p;
    p.phase = ProgressPhase::restoring;
    p.step = step;
    p.steps = 3;
    p.percent = percent;
    p.label = std::move(label);
    return p;
}

std::string kind_of(const DbError& e) { return std::string(db_error_kind(e)); }

// Steps 9 to 17: the copy is built, prepared, verified and renamed.
DbResult<void> put_copy_in_place(const BackupEntry& chosen, const RestoreInputs& in, const DataKey& key,
                                 const fs::path& temp, const fs::path& journal, const DbEnv& env,
                                 const base::Logger& log) {
    // Both go before the copy is made, since SQLite could replay a leftover journal into the new
    // file when it is opened.
    for (const auto& p : {temp, journal})
        if (const int code = remove_retrying(p, in.retry); code != 0)
            return std::unexpected(io_error_with_context("removing a stale backup file", code));
    std::error_code ec;
    std::filesystem::copy_file(chosen.path, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) return std::unexpected(io_error_with_context("copying the backup", ec.value()));
    std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
    {
        // The block ends the connection before the file is synced, verified and renamed.
        auto conn = TRY(Connection::open(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX));
        // The key has to be set before the first read, and table_exists is already such a read.
        TRY(key_main_database(conn, key));
        // The copy must not write under the identity of the install it came
        // from, which may be another computer or this one before a relink.
        if (TRY(table_exists(conn, "meta"))) {
            TRY(reset_device_identity(conn, env));
            TRY(mark_put_in_place(conn));
        }
        if (TRY(table_exists(conn, "api_clients"))) {
            // Only clients not yet suspended are touched, so an earlier suspension keeps its own
            // reason and time.
            const auto suspended = TRY(conn.execute(
                "UPDATE api_clients SET suspended_reason = 'restored', suspended_at = ?1 WHERE suspended_reason IS NULL",
                detail::stored_now_text(env.clock)));
            if (suspended > 0)
                log.warn("The restored backup's agent clients are suspended until reviewed", {{"clients", suspended}});
        }
        conn.close();
    }
    if (const int code = sync_file_to_disk(temp, in.retry); code != 0)
        return std::unexpected(io_error_with_context("syncing the restored file", code));
    // The copy has been edited since the chosen backup was verified, so that earlier result
    // doesn't cover it. The check precedes the rename, so a bad copy never takes the database's
    // name.
    TRY(verify_backup_file(temp, key));
    if (const int code = rename_retrying(temp, in.database, in.retry); code != 0)
        return std::unexpected(io_error_with_context("renaming the restored database into place", code));
    return {};
}

}  // namespace

// Finding no usable backup is a successful result, NothingRestored, and not an error. The same
// holds when backup_name matches nothing, because the candidate list is then empty.
DbResult<RestoreOutcome> restore_database_from_backup(const RestoreInputs& in, const DataKey& key,
                                                      ProgressSink& progress, const DbEnv& env) {
    const auto log = env.log.with_target(std::string(kBackupTarget));
    progress.report(restoring(1, 0, "Opening the backup"));
    auto listed = TRY(list_backups(in.backups, detail::now_of(env.clock)));
    std::vector<BackupEntry> candidates;
    for (auto& b : listed)
        if (!in.backup_name || b.name == *in.backup_name) candidates.push_back(std::move(b));

    // Points into candidates, which must not be changed from here on.
    const BackupEntry* chosen = nullptr;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Spreads the checks over 5 to just under 60 percent, below the 70 reported next. Three
        // candidates give 5, 23 and 41. The division is safe because the loop doesn't run on an
        // empty list.
        progress.report(restoring(2, static_cast<std::uint8_t>(5 + (i * 55) / candidates.size()),
                                  "Making sure it's complete"));
        auto verified = verify_backup_file(candidates[i].path, key);
        if (verified) {
            chosen = &candidates[i];
            break;
        }
        log.warn("Backup fails verification; trying an older one",
                 {{"file", candidates[i].name}, {"error", kind_of(verified.error())}});
    }
    if (!chosen) {
        log.warn("No backup passes verification; nothing restored");
        return RestoreOutcome{NothingRestored{}};
    }

    progress.report(restoring(3, 70, "Putting it in place"));
    const auto parent = in.database.parent_path();
    const auto quarantine = parent.empty() ? fs::path("quarantine") : parent / "quarantine";
    // Reached only with a verified backup in hand. An error here returns before any copy is made.
    auto moves = TRY(quarantine_files(in.database, quarantine, detail::now_of(env.clock), log, in.retry));
    fs::path temp = in.database;
    // += extends the file name and adds no path component: data.db gives data.db.restore.tmp, in
    // the same folder, so the final rename needs no copying. The "-journal" suffix below is
    // SQLite's own naming for a rollback journal.
    temp += ".restore.tmp";
    fs::path journal = temp;
    journal += "-journal";

    auto placed = put_copy_in_place(*chosen, in, key, temp, journal, env, log);
    if (placed) {
        log.info("Database restored from backup", {{"file", chosen->name}});
        return RestoreOutcome{BackupRestored{*chosen, std::move(moves)}};
    }
    const DbError error = std::move(placed).error();
    // Trouble while clearing up is only logged, so it doesn't hide the error that made the restore
    // fail.
    if (const int code = remove_retrying(temp, in.retry); code != 0) {
        log.warn("Could not remove the failed restore's .tmp file", {{"error", io_kind_name(code)}});
    } else if (const int jcode = remove_retrying(journal, in.retry); jcode != 0) {
        log.warn("Could not remove the failed restore's .tmp file", {{"error", io_kind_name(jcode)}});
    }
    // An empty list means that nothing was set aside, so there is nothing to put back.
    if (moves.empty()) return std::unexpected(error);
    log.warn("Restoring the backup failed; moving the damaged database back", {{"error", kind_of(error)}});
    // When this fails too, the caller gets one internal error naming both failures, since the
    // database is then still in quarantine. When it succeeds, the original error is returned.
    if (const int back = move_back_from_quarantine(moves, log, in.retry); back != 0) {
        log.error("The damaged database could not be moved back; it is in quarantine", {{"error", io_kind_name(back)}});
        return std::unexpected(DbError::internal("restoring the backup failed (" + kind_of(error) +
                                                 "), and moving the damaged database back from quarantine failed: " +
                                                 io_kind_description(back)));
    }
    return std::unexpected(error);
}

}  // namespace orvane::db
