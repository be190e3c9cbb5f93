/*
 * Exports the live database into an attached, keyed temporary file, flushes and verifies it,
 * renames it into place and hands the folder to the retention pass. When the export or a later
 * step up to the rename fails, the temporary file is removed and the error returned; a retention
 * failure travels inside the result instead. A file already holding the target name is examined
 * just before the rename, and its key, condition and recorded identity decide whether it is
 * overwritten or first moved away. The pre-migration entry point takes the same path but turns a
 * retention failure into an error.
 */
#include "upkeep/backup_writer.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <limits>

#include "clock/now_text.hpp"
#include "orvane/base/files.hpp"
#include "orvane/base/unicode.hpp"
#include "settings/meta_store.hpp"
#include "upkeep/backup_check.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"

namespace orvane::db {

namespace {

base::Logger backup_log(const DbEnv& env) { return env.log.with_target(std::string(kBackupTarget)); }

std::string label_of(const DbError& e) { return std::string(db_error_kind(e)); }

// Appends to the whole name instead of replacing the extension: "x.db" and ".tmp" give "x.db.tmp".
fs::path with_suffix(fs::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// Steps 5 to 8: the export into the attached temporary file.
DbResult<void> export_into(Connection& conn, const DataKey& key, const fs::path& temp, const base::Logger& log) {
    TRY(conn.execute("ATTACH DATABASE ?1 AS bk", temp.string()));
    // The key has to be set before anything reads or writes bk, or its pages would not be
    // encrypted with it. On failure bk is detached, because the live connection stays in use and
    // the next backup needs the name free.
    if (auto keyed = key_database(conn, "bk", key); !keyed) {
        if (auto detached = conn.execute_batch("DETACH DATABASE bk"); !detached)
            log.warn("Detaching the backup after a keying failure failed", {{"error", label_of(detached.error())}});
        return keyed;
    }
    auto exported = [&]() -> DbResult<void> {
        // Comes before BEGIN because SQLite can't leave or enter WAL mode inside a transaction.
        // DELETE mode leaves no -wal file beside the copy, so renaming one file moves the whole
        // backup.
        TRY(conn.query_optional_text("PRAGMA bk.journal_mode = DELETE"));
        // One transaction around the export gives it a single snapshot of the live database and
        // makes the copy all or nothing.
        TRY(conn.execute_batch("BEGIN"));
        TRY(conn.query_optional_text("SELECT sqlcipher_export('bk')"));
        TRY(conn.execute_batch("COMMIT"));
        return {};
    }();
    if (!exported) {
        // SQLite rolls back by itself on some errors, such as a full disk, and another ROLLBACK
        // would then fail. The transaction has to be over before DETACH, which refuses a database
        // that is still in use.
        if (!conn.is_autocommit())
            if (auto rolled = conn.execute_batch("ROLLBACK"); !rolled)
                log.warn("Rolling back a failed backup export failed", {{"error", label_of(rolled.error())}});
        (void)conn.execute_batch("DETACH DATABASE bk");
        return exported;
    }
    return conn.execute_batch("DETACH DATABASE bk");
}

// Logs a failure instead of returning it, because the callers already hold the error they will
// return. Companion files are not touched here; the next write to the same name removes them at
// its start.
void remove_temp_logged(const fs::path& temp, const std::string& file, const base::Logger& log,
                        const base::RetryPolicy& policy) {
    if (const int code = remove_retrying(temp, policy); code != 0)
        log.warn("Could not remove the failed backup's .tmp file",
                 {{"file", file}, {"error", label_of(io_error_with_context("removing a stale backup file", code))}});
}

// An error from here stops the write before its rename, so a file that could not be moved is not
// overwritten.
DbResult<void> move_to_other_key(const fs::path& folder, const fs::path& file, const base::Logger& log,
                                 const base::RetryPolicy& policy) {
    log.warn("The existing backup for today doesn't open with the current key; moving it to the other-key folder",
             {{"file", file_name_text(file)}});
    TRY(quarantine_files(file, folder / "other-key", std::chrono::system_clock::now(), log, policy));
    return {};
}

}  // namespace

// A database without a meta table is a valid answer, not an error. A missing hlc_last entry leaves
// that field empty.
DbResult<DatabaseIdentity> read_database_identity(Connection& conn) {
    if (!TRY(table_exists(conn, "meta"))) return DatabaseIdentity{NoMetaTable{}};
    MetaIdentity id;
    id.device_id = TRY(get_meta(conn, "device_id"));
    id.put_in_place = TRY(get_meta(conn, "put_in_place"));
    if (auto hlc = TRY(get_meta(conn, "hlc_last"))) id.hlc_last = domain::parse_hlc(*hlc);
    return DatabaseIdentity{std::move(id)};
}

// The two ids must match exactly, and absent matches absent. The backup's clock may equal the live
// one or lag behind it, as a copy of its past would: 10 against 12 matches, 12 against 10 does
// not. A backup without a clock matches, but a live side without one doesn't match a backup that
// has it.
bool same_database(const DbResult<DatabaseIdentity>& backup, const DbResult<DatabaseIdentity>& live) {
    if (!backup || !live) return false;
    const auto* b = std::get_if<MetaIdentity>(&*backup);
    const auto* l = std::get_if<MetaIdentity>(&*live);
    // Two databases without a meta table count as the same; one with and one without do not.
    if (!b || !l) return !b && !l;
    if (b->device_id != l->device_id || b->put_in_place != l->put_in_place) return false;
    if (!b->hlc_last) return true;
    if (!l->hlc_last) return false;
    return domain::compare_hlc(*b->hlc_last, *l->hlc_last) != std::strong_ordering::greater;
}

// Success tells the caller that it may rename over final_path: the name is free, its file may be
// replaced, or that file has been moved away. On an error the caller drops its new copy.
DbResult<void> settle_existing_backup(Connection& live, const DataKey& key, const fs::path& folder,
                                      const fs::path& final_path, const DbEnv& env, const base::RetryPolicy& policy) {
    if (!path_present(final_path)) return {};
    const auto log = backup_log(env);
    if (auto verified = verify_backup_file(final_path, key); !verified) {
        if (verified.error().is_validation()) {
            // A damaged copy of ours is simply replaced; a plaintext file is
            // someone's data and is kept.
            if (has_plaintext_header(final_path)) return move_to_other_key(folder, final_path, log, policy);
            return {};
        }
        return move_to_other_key(folder, final_path, log, policy);
    }
    // Starts as an error so that a failed open below compares as a different database, and the
    // file is kept under another name instead of being overwritten.
    DbResult<DatabaseIdentity> existing = std::unexpected(DbError::internal("unreadable"));
    CompanionGuard guard(final_path);
    // The connection lives only as long as this if, so it is closed before the file is renamed
    // below.
    if (auto conn = open_keyed_read_only(final_path, key)) existing = read_database_identity(*conn);
    const auto current = read_database_identity(live);
    if (same_database(existing, current)) return {};

    const std::string name = file_name_text(final_path);
    const std::string stem = name.ends_with(".db") ? name.substr(0, name.size() - 3) : name;
    const std::string prefix = stem + "-earlier-";
    const auto listed = TRY(list_backups(folder, std::chrono::system_clock::now()));
    // Takes one more than the highest listed number and leaves gaps unfilled: 1 and 4 give 5.
    // Retention keeps the lowest number and the four highest, so numbers have to rise in the order
    // the copies were set aside. At the type's maximum the number stays put instead of wrapping to
    // 0.
    std::uint32_t n = 1;
    for (const auto& f : listed)
        if (f.earlier_index && f.name.starts_with(prefix) && *f.earlier_index >= n)
            n = *f.earlier_index == std::numeric_limits<std::uint32_t>::max() ? *f.earlier_index : *f.earlier_index + 1;
    // Steps past names that exist on disk although the listing did not return them.
    while (n < std::numeric_limits<std::uint32_t>::max() && path_present(folder / (prefix + std::to_string(n) + ".db")))
        ++n;
    const std::string aside = prefix + std::to_string(n) + ".db";
    log.warn("The existing backup is of the database this one took the place of; keeping it under its own name",
             {{"file", name}, {"aside", aside}});
    if (const int code = rename_retrying(final_path, folder / aside, policy); code != 0)
        return std::unexpected(io_error_with_context("keeping an earlier backup", code));
    return {};
}

DbResult<BackupWrite> write_database_backup(Connection& conn, const DataKey& key, const fs::path& folder,
                                            const BackupTarget& target, domain::CivilDate today, const DbEnv& env,
                                            const base::RetryPolicy& policy, const RetentionPass& retention) {
    const auto log = backup_log(env);
    // An error without an OS code is reported as EIO, because 0 stands for success among these
    // codes.
    if (auto made = base::create_folders(folder); !made)
        return std::unexpected(io_error_with_context("creating the backups folder",
                                                     made.error().os_code ? made.error().os_code : EIO));
    const std::string name = backup_file_name(target, today);
    const fs::path final_path = folder / name;
    const fs::path temp = with_suffix(final_path, ".tmp");
    // Clears what an interrupted write left. An old temporary file could already contain the
    // tables the export creates, and SQLite could take an old journal as belonging to the new
    // file.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (const int code = remove_retrying(with_suffix(temp, suffix), policy); code != 0)
            return std::unexpected(io_error_with_context("removing a stale backup file", code));

    auto written = [&]() -> DbResult<void> {
        // The path is bound as SQL text in the ATTACH statement, which expects UTF-8.
        if (!base::is_valid_utf8(temp.string()))
            return std::unexpected(DbError::internal("backup path is not valid Unicode"));
        TRY(export_into(conn, key, temp, log));
        std::error_code ec;
        std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ec);
        // Flushed before the rename, so the final name doesn't come to point at contents that a
        // power cut could still lose.
        if (const int code = sync_file_to_disk(temp, policy); code != 0)
            return std::unexpected(io_error_with_context("syncing the backup", code));
        return verify_backup_file(temp, key);
    }();
    if (!written) {
        log.warn("Backup failed; the previous backups are untouched", {{"file", name}, {"error", label_of(written.error())}});
        remove_temp_logged(temp, name, log, policy);
        return std::unexpected(std::move(written).error());
    }
    // Runs after the new copy has passed its check, so an export that failed never causes an
    // existing file to be moved.
    if (auto settled = settle_existing_backup(conn, key, folder, final_path, env, policy); !settled) {
        remove_temp_logged(temp, name, log, policy);
        return std::unexpected(std::move(settled).error());
    }
    if (const int code = rename_retrying(temp, final_path, policy); code != 0) {
        log.warn("Could not rename the backup into place; the previous backups are untouched",
                 {{"file", name}, {"error", io_kind_name(code)}});
        remove_temp_logged(temp, name, log, policy);
        return std::unexpected(io_error_with_context("renaming the backup into place", code));
    }
    (void)base::sync_folder(folder);
    log.info("Backup written and verified", {{"file", name}});

    BackupWrite out;
    out.path = final_path;
    // An empty function selects the default pass.
    auto deleted = retention ? retention(folder, key, today, final_path, env)
                             : apply_backup_retention(folder, key, today, final_path, env);
    if (deleted) {
        out.deleted = std::move(*deleted);
    } else {
        // The copy is in place and verified: only the thinning failed.
        log.warn("Backup written, but thinning older backups failed", {{"error", label_of(deleted.error())}});
        out.retention_failure = std::move(deleted).error();
    }
    return out;
}

DbResult<fs::path> write_pre_migration_backup(Connection& conn, const DataKey& key, const fs::path& folder,
                                              std::int32_t version, const DbEnv& env, const base::RetryPolicy& policy,
                                              const RetentionPass& retention) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 is 2024 and 2 is March.
    const auto today =
        domain::new_civil_date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).value_or(domain::CivilDate{});
    // A negative version is raised to 0; the cast alone would turn -1 into 4294967295.
    auto written = TRY(write_database_backup(conn, key, folder,
                                             PreMigrationBackup{static_cast<std::uint32_t>(std::max(version, 0))},
                                             today, env, policy, retention));
    // A folder that is never thinned fills the disk unseen: the upgrade
    // stops here, as a daily backup's would.
    if (written.retention_failure) return std::unexpected(std::move(*written.retention_failure));
    return written.path;
}

}  // namespace orvane::db
