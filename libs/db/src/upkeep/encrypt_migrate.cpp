/*
 * Turns a plaintext database into an encrypted one in steps that can be resumed after an
 * interruption. A loop combines the recorded step with a fresh look at which files exist, performs
 * one transition and looks again. The usual path exports to a temporary copy, verifies it against
 * the source, moves it to the destination, deletes the plaintext files and finally drops the
 * record. The record is written after the work it describes, so an interrupted run finds the disk
 * at or ahead of the record, and the loop has branches for both. Plaintext is deleted only once
 * the swapped step is recorded.
 */
#include "upkeep/encrypt_migrate.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <sqlite3.h>

#include "open/engine.hpp"
#include "open/file_checks.hpp"
#include "orvane/base/files.hpp"
#include "orvane/base/unicode.hpp"
#include "schema/migrator.hpp"
#include "upkeep/backup_files.hpp"
#include "upkeep/backup_listing.hpp"
#include "upkeep/backup_writer.hpp"
#include "upkeep/copy_check.hpp"
#include "upkeep/migration_state.hpp"

namespace orvane::db {

namespace {

constexpr std::string_view kTarget = "orvane_db::encrypt_migrate";
// Applied to the plaintext connection before a schema upgrade. The timeout is in milliseconds, and
// a negative cache size is in KiB, here about 64 MB.
constexpr std::string_view kSettings =
    "PRAGMA journal_mode = WAL;PRAGMA synchronous = NORMAL;PRAGMA foreign_keys = ON;PRAGMA busy_timeout = 5000;"
    "PRAGMA cache_size = -64000;PRAGMA temp_store = MEMORY;PRAGMA secure_delete = ON;";

fs::path with_suffix(fs::path p, std::string_view s) {
    p += std::string(s);
    return p;
}

OpenProgress report(std::string label, std::uint32_t step, ProgressPhase phase, std::uint8_t percent) {
    OpenProgress p;
    p.phase = phase;
    p.step = step;
    p.steps = 4;
    p.percent = percent;
    p.label = std::move(label);
    return p;
}

// Gives fixed words for the error messages below, in place of SQLite's own text. The cases are
// primary result codes; other values give "error".
std::string sqlite_category(const DbError& e) {
    if (!e.is_sqlite()) return "not an SQLite failure";
    switch (e.sqlite_code) {
        case SQLITE_BUSY: return "busy";
        case SQLITE_LOCKED: return "locked";
        case SQLITE_CORRUPT: return "corrupt";
        case SQLITE_NOTADB: return "not a database";
        case SQLITE_CANTOPEN: return "cannot open";
        case SQLITE_IOERR: return "disk I/O error";
        case SQLITE_FULL: return "disk full";
        case SQLITE_READONLY: return "read-only";
        case SQLITE_PERM: return "permission denied";
        case SQLITE_NOMEM: return "out of memory";
        case SQLITE_MISUSE: return "misuse";
        case SQLITE_RANGE: return "parameter out of range";
        default: return "error";
    }
}

// Carries one migration from start to end. The paths, key, options and sink are held by reference,
// so the object must not outlive the call that made it. state_ mirrors the state file, and the
// methods pass control back to run(), which picks the next step.
class Run {
public:
    Run(const fs::path& source, const fs::path& dest, const DataKey& key, const fs::path& data_folder,
        const MigrationOptions& options, ProgressSink& progress, const DbEnv& env)
        : source_(source), dest_(dest), key_(key), options_(options), progress_(progress), env_(env),
          log_(env.log.with_target(std::string(kTarget))) {
        files_.data_folder = data_folder;
        files_.state = data_folder / "migration.json";
        // Sits beside the destination, because a hard link or a rename can't cross file systems.
        copy_ = with_suffix(dest, ".tmp");
    }

    DbResult<PlaintextMigration> run();

private:
    struct Presence {
        bool source, dest, copy;
    };
    DbResult<Presence> look() const;
    // state_ changes only after the file was written; on an error both the loop and the caller
    // still see the previous step. Leaving out pending clears the names stored earlier.
    DbResult<void> record(MigrationStep step, std::vector<std::string> pending = {}) {
        state_ = TRY(write_migration_state(files_, MigrationState{1, step, source_name_, dest_name_, std::move(pending)},
                                           options_.retry, log_));
        return {};
    }
    // Gives the options a chance to end the run at a named point. The points ending in Unrecorded
    // fall between a change on disk and its record, the gap a crash could leave. Nothing is
    // undone, so the next run resumes from there.
    DbResult<void> stop_if(MigrationPoint point) const {
        if (options_.stop_at && options_.stop_at(point))
            return std::unexpected(DbError::invalid_state("the migration was stopped"));
        return {};
    }
    // The file goes first: if that fails, state_ keeps the step. An empty state_ sends run() back
    // to its starting branch.
    DbResult<void> drop_state() {
        TRY(delete_migration_state(files_, options_.retry));
        state_.reset();
        return {};
    }
    DbResult<void> fresh_migration();
    DbResult<void> adopt_existing();
    DbResult<void> swap_into_place();
    DbResult<std::optional<PlaintextMigration>> clean_up();
    // No key is set on this connection, so the file is read as plain SQLite.
    DbResult<Connection> open_source() const {
        auto conn = TRY(Connection::open(source_));
        return conn;
    }

    const fs::path& source_;
    const fs::path& dest_;
    const DataKey& key_;
    const MigrationOptions& options_;
    ProgressSink& progress_;
    const DbEnv& env_;
    base::Logger log_;
    MigrationFiles files_;
    fs::path copy_;
    std::string source_name_, dest_name_;
    std::optional<MigrationState> state_;
    // Tells a copy made by this run from one left by an earlier run. A failed check ends the run
    // for the first and starts a new export for the second.
    bool exported_here_ = false;
};

// Links are not followed, so a dangling link counts as present. A missing file is a normal answer,
// but any other error ends the run: taking an unreadable file for an absent one would send run()
// down the wrong branch.
DbResult<Run::Presence> Run::look() const {
    Presence p{};
    std::error_code ec;
    p.source = fs::exists(fs::symlink_status(source_, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) return std::unexpected(io_error_named("inspecting the data folder", ec.value()));
    p.dest = fs::exists(fs::symlink_status(dest_, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) return std::unexpected(io_error_named("inspecting the data folder", ec.value()));
    p.copy = fs::exists(fs::symlink_status(copy_, ec));
    if (ec && ec != std::errc::no_such_file_or_directory) return std::unexpected(io_error_named("inspecting the data folder", ec.value()));
    return p;
}

DbResult<PlaintextMigration> Run::run() {
    if (!source_.has_filename() || !dest_.has_filename())
        return std::unexpected(DbError::validation("a database path has no file name"));
    // Normalising makes different spellings of one path equal, such as "a/./x.db" and "a/x.db".
    // With one file as both source and destination, the final clean-up would delete the result.
    if (source_.lexically_normal() == dest_.lexically_normal())
        return std::unexpected(DbError::validation("the plaintext and encrypted databases must be different files"));
    source_name_ = base::to_valid_utf8(source_.filename().string());
    dest_name_ = base::to_valid_utf8(dest_.filename().string());
    {
        std::error_code ec;
        fs::create_directories(files_.data_folder, ec);
        if (ec) return std::unexpected(io_error_named("creating the data folder", ec.value()));
        if (dest_.has_parent_path()) fs::create_directories(dest_.parent_path(), ec);
        if (ec) return std::unexpected(io_error_named("creating the data folder", ec.value()));
    }
    state_ = TRY(read_migration_state(files_, source_name_, dest_name_, options_.retry, log_));

    // Each pass reads the disk again, so a branch relies on what is there now and not on what the
    // last step meant to leave. A continue follows a finished transition; a return ends the run.
    for (;;) {
        const Presence p = TRY(look());
        if (!state_) {
            if (!p.source) {
                // With neither a source nor a record there is nothing to resume, so a leftover
                // copy is removed.
                TRY(remove_unfinished_copy(copy_, options_.retry));
                return PlaintextMigration{p.dest ? MigrationStatus::AlreadyEncrypted : MigrationStatus::NothingToMigrate,
                                          false};
            }
            if (p.dest) {
                // A destination without a record is not overwritten; it has to prove itself an
                // exact copy of the source first.
                TRY(adopt_existing());
            } else {
                TRY(fresh_migration());
            }
            continue;
        }
        switch (state_->step) {
            // Both steps share one path, so a resumed run compares the files again even if the
            // check was recorded. Changes made to the plaintext file in between are noticed that
            // way.
            case MigrationStep::exported:
            case MigrationStep::verified: {
                // Without the source nothing can be compared. If the temporary copy exists, it may
                // hold the last data, so every file stays and the run fails. If only the
                // destination exists, it has to open with the key before the swap is recorded.
                if (!p.source) {
                    if (p.copy)
                        return std::unexpected(DbError::invalid_state(
                            "the plaintext database disappeared during the migration; all files are left as they are"));
                    if (p.dest) {
                        if (auto checked = open_copy_for_check(dest_, key_); !checked)
                            return std::unexpected(DbError::invalid_state(
                                "the plaintext database is gone and the encrypted one failed its check: " +
                                checked.error()));
                        TRY(record(MigrationStep::swapped));
                        continue;
                    }
                    TRY(drop_state());
                    return PlaintextMigration{MigrationStatus::NothingToMigrate, false};
                }
                // This is also where a run lands that stopped after the swap but before recording
                // it.
                if (p.dest) {
                    TRY(adopt_existing());
                    continue;
                }
                if (!p.copy) {
                    log_.warn("The exported copy is missing; starting the migration again");
                    TRY(drop_state());
                    continue;
                }
                if (auto verified = verify_encrypted_copy(source_, copy_, key_, progress_); !verified) {
                    log_.warn("The encrypted copy failed verification; discarding it", {{"reason", verified.error()}});
                    TRY(remove_unfinished_copy(copy_, options_.retry));
                    TRY(drop_state());
                    // A copy exported in this run would most likely fail again, and continuing
                    // could repeat the export without end. The record is already gone, so the next
                    // launch starts from the beginning.
                    if (exported_here_)
                        return std::unexpected(
                            DbError::internal("the encrypted copy failed verification: " + verified.error()));
                    continue;
                }
                if (state_->step == MigrationStep::exported) {
                    TRY(record(MigrationStep::verified));
                    TRY(stop_if(MigrationPoint::Verified));
                }
                progress_.report(report("Finishing up", 4, ProgressPhase::finishing, 92));
                // The swap comes before its record. If the run stops in between, the next one
                // finds the destination and adopts it; with the order reversed, it would find a
                // recorded swap and no destination, which is treated as a missing database.
                TRY(swap_into_place());
                TRY(stop_if(MigrationPoint::SwappedUnrecorded));
                TRY(record(MigrationStep::swapped));
                TRY(stop_if(MigrationPoint::Swapped));
                continue;
            }
            case MigrationStep::swapped: {
                // Going on to clean_up here would delete the plaintext while no encrypted database
                // exists.
                if (!p.dest) {
                    log_.warn("The encrypted database is missing after the swap; leaving every file as it is",
                              {{"plaintext_left", p.source}});
                    return std::unexpected(DbError::database_missing());
                }
                // A value means that plaintext files remain and the run ends; an empty result
                // means that cleaned was recorded and the next pass finishes.
                if (auto done = TRY(clean_up())) return *done;
                continue;
            }
            case MigrationStep::cleaned:
                TRY(drop_state());
                log_.info("Plaintext migration finished", {{"dest", dest_name_}});
                return PlaintextMigration{MigrationStatus::Migrated, false};
        }
    }
}

// Upgrades the source's schema if needed, exports it under the key and records the step; checking
// and swapping are left to run(). The upgrade changes the plaintext file itself, so that the later
// comparison finds the same schema on both sides.
DbResult<void> Run::fresh_migration() {
    log_.info("Migrating the plaintext database", {{"source", source_name_}, {"dest", dest_name_}});
    TRY(remove_unfinished_copy(copy_, options_.retry));
    progress_.report(report("Getting your tasks ready", 1, ProgressPhase::moving, 2));

    {
        const int fd = ::open(source_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT) return std::unexpected(DbError::invalid_state("the plaintext database is missing"));
            return std::unexpected(io_error_named("reading the plaintext database", errno));
        }
        char head[16]{};
        std::size_t got = 0;
        int code = 0;
        // read may return fewer bytes than asked for, so the loop goes on until 16 bytes, the end
        // of the file or an error; an interrupted call is repeated.
        while (got < sizeof head) {
            const ssize_t n = ::read(fd, head + got, sizeof head - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) code = errno;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        ::close(fd);
        if (code != 0) return std::unexpected(io_error_named("reading the plaintext database", code));
        // An empty file passes, because SQLite treats it as an empty database. One to 15 bytes are
        // refused, as is any other header. The 16 bytes compared are the 15 visible characters and
        // the zero byte after them.
        if (got != 0 && (got != sizeof head || std::memcmp(head, "SQLite format 3\0", 16) != 0))
            return std::unexpected(DbError::invalid_state("the source database is not a plaintext SQLite file"));
    }

    {
        auto conn = TRY(open_source());
        TRY(conn.execute_batch(kSettings));
        // Without this table the version counts as 0, so the upgrade below runs from the start.
        const bool has_table = TRY(conn.query_int64(
            "SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_migrations')"));
        std::int32_t applied = 0;
        if (has_table) applied = TRY(current_schema_version(conn)).value_or(0);
        if (applied > kLatestSchemaVersion) {
            log_.warn("The plaintext database was saved by a newer Orvane; refusing to migrate it",
                      {{"current", applied}, {"latest", kLatestSchemaVersion}});
            return std::unexpected(DbError::schema_from_newer_version(applied, kLatestSchemaVersion));
        }
        if (applied < kLatestSchemaVersion) {
            NullProgressSink quiet;
            const auto backups = backups_folder_for(dest_);
            BackupWriter writer = [this](Connection& c, const DataKey& k, const fs::path& folder,
                                         std::int32_t version) {
                return write_pre_migration_backup(c, k, folder, version, env_, options_.retry);
            };
            // The backup has to succeed before the upgrade touches the schema; an error here
            // returns first. It is encrypted with the same key, although its source is still
            // plaintext.
            TRY(take_pre_migration_backup(conn, key_, backups, quiet, writer, env_));
            log_.info("Upgrading the plaintext schema before encrypting it",
                      {{"from", applied}, {"to", kLatestSchemaVersion}});
            TRY(run_migrations(conn, {}, env_));
        }
        // Folds the journal into the main file before the export. A non-zero busy means that
        // another connection held it up, so the file may still be changing and the run stops.
        const auto checkpoint = TRY(checkpoint_wal_truncate(conn));
        if (checkpoint.busy != 0)
            return std::unexpected(
                DbError::invalid_state("the plaintext database is in use; its journal could not be checkpointed"));
    }

    progress_.report(report("Locking your tasks", 2, ProgressPhase::encrypting, 10));
    if (!base::is_valid_utf8(copy_.string()))
        return std::unexpected(DbError::validation("the database path is not valid Unicode"));
    {
        auto conn = TRY(open_source());
        TRY(conn.execute_batch("PRAGMA busy_timeout = 5000;"));
        if (auto attached = conn.execute("ATTACH DATABASE ?1 AS enc", copy_.string()); !attached)
            return std::unexpected(
                DbError::internal("attaching the encrypted copy failed: " + sqlite_category(attached.error())));
        // Keyed before the first write, so that the exported pages are encrypted from the start.
        if (auto keyed = key_database(conn, "enc", key_); !keyed) {
            (void)conn.execute_batch("DETACH DATABASE enc;");
            return std::unexpected(
                DbError::internal("keying the encrypted copy failed: " + sqlite_category(keyed.error())));
        }
        // Collects the first error without leaving the block, so that DETACH runs either way. The
        // export's error is then returned ahead of one from DETACH.
        auto exported = [&]() -> DbResult<void> {
            TRY(conn.execute_batch("PRAGMA enc.cipher_compatibility = 4;"));
            TRY(conn.query_optional_text("SELECT sqlcipher_export('enc')"));
            // sqlcipher_export doesn't copy user_version, and verify_encrypted_copy would reject a
            // copy in which it differs.
            const auto version = TRY(conn.query_int64("PRAGMA main.user_version"));
            TRY(conn.execute_batch("PRAGMA enc.user_version = " + std::to_string(version) + ";"));
            return {};
        }();
        auto detached = conn.execute_batch("DETACH DATABASE enc;");
        TRY(std::move(exported));
        TRY(std::move(detached));
    }
    std::error_code ec;
    fs::permissions(copy_, fs::perms::owner_read | fs::perms::owner_write, ec);
    // The copy reaches the disk before the record names it, so a power cut can't leave a recorded
    // export whose contents are lost.
    if (const int code = sync_file_to_disk(copy_, options_.retry); code != 0)
        return std::unexpected(io_error_named("syncing the encrypted copy", code));
    TRY(stop_if(MigrationPoint::ExportedUnrecorded));
    TRY(record(MigrationStep::exported));
    exported_here_ = true;
    return stop_if(MigrationPoint::Exported);
}

// Accepts an existing destination only if it matches the source completely. A match records the
// swap, after which clean_up deletes the plaintext; a mismatch ends the run with an error and
// leaves the choice between the files open.
DbResult<void> Run::adopt_existing() {
    NullProgressSink quiet;
    if (auto verified = verify_encrypted_copy(source_, dest_, key_, quiet); !verified) {
        log_.warn("An encrypted database already exists and differs from the plaintext one", {{"reason", verified.error()}});
        return std::unexpected(DbError::invalid_state("an encrypted database already exists and is not a copy of the "
                                                      "plaintext one (" +
                                                      verified.error() + "); neither file was changed"));
    }
    TRY(remove_unfinished_copy(copy_, options_.retry));
    TRY(record(MigrationStep::swapped));
    return stop_if(MigrationPoint::Swapped);
}

// Moves only the main file, so its journals have to be dealt with first. If the temporary name
// can't be removed after linking, clean_up tries again; both names then refer to the same file,
// and removing one leaves the other intact.
DbResult<void> Run::swap_into_place() {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const auto companion = with_suffix(copy_, suffix);
        struct stat st {};
        if (::lstat(companion.c_str(), &st) != 0) {
            if (errno == ENOENT) continue;
            return std::unexpected(io_error_named("inspecting the encrypted copy", errno));
        }
        // Contents here may not be in the main file yet, and moving that file alone would lose
        // them. Empty companions are removed.
        if (st.st_size > 0)
            return std::unexpected(
                DbError::invalid_state("the encrypted copy still has a non-empty " + std::string(suffix) + " file"));
        if (const int code = remove_retrying_any(companion, options_.retry); code != 0)
            return std::unexpected(io_error_named("removing a leftover file", code));
    }
    // SQLite matches journals to a database by name and could apply an old one to the new file.
    // They are moved into quarantine, not deleted.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const auto stray = with_suffix(dest_, suffix);
        if (!path_present(stray)) continue;
        log_.warn("A stray journal file sat where the encrypted database goes; quarantining it", {{"suffix", suffix}});
        TRY(quarantine_file(files_.data_folder, stray, options_.retry));
    }
    if (path_present(dest_))
        return std::unexpected(
            DbError::invalid_state("an encrypted database appeared at the destination; refusing to overwrite it"));
    // link(2) then unlink: never replaces a destination that appeared in the
    // meantime, which a plain rename would.
    if (::link(copy_.c_str(), dest_.c_str()) == 0) {
        (void)remove_retrying_any(copy_, options_.retry);
    } else if (errno == EEXIST) {
        return std::unexpected(
            DbError::invalid_state("an encrypted database appeared at the destination; refusing to overwrite it"));
    } else if (const int code = rename_retrying_any(copy_, dest_, options_.retry); code != 0) {
        // Reached when both ways failed: an error from link other than EEXIST, for example on a
        // file system without hard links, falls back to the rename.
        return std::unexpected(io_error_named("moving the encrypted copy into place", code));
    }
    (void)base::sync_folder(dest_.has_parent_path() ? dest_.parent_path() : fs::path("."));
    return {};
}

// Runs while the step is swapped and can be repeated. A failed deletion doesn't stop the loop, so
// as many plaintext files as possible go in one pass.
DbResult<std::optional<PlaintextMigration>> Run::clean_up() {
    progress_.report(report("Finishing up", 4, ProgressPhase::finishing, 92));
    TRY(remove_unfinished_copy(copy_, options_.retry));
    std::vector<std::string> kept;
    std::vector<fs::path> files;
    // The companions are listed first and the database last, so an interruption part way leaves a
    // source that look() still finds.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) files.push_back(with_suffix(source_, suffix));
    files.push_back(source_);
    for (const auto& f : files) {
        if (const int code = remove_retrying_any(f, options_.retry); code != 0) {
            const auto name = base::to_valid_utf8(f.filename().string());
            log_.warn("Could not delete a plaintext file", {{"file", name}, {"kind", io_kind_name(code)}});
            kept.push_back(name);
        }
    }
    if (!kept.empty()) {
        std::string names;
        for (const auto& k : kept) names += (names.empty() ? "" : ", ") + k;
        log_.warn("Plaintext files are still in use; deletion retries on the next launch", {{"files", names}});
        // The step stays at swapped with the remaining names, so the next run comes back here. The
        // migration counts as done, and the true flag reports the leftovers.
        TRY(record(MigrationStep::swapped, kept));
        return std::optional<PlaintextMigration>(PlaintextMigration{MigrationStatus::Migrated, true});
    }
    TRY(stop_if(MigrationPoint::CleanedUnrecorded));
    TRY(record(MigrationStep::cleaned));
    TRY(stop_if(MigrationPoint::Cleaned));
    return std::optional<PlaintextMigration>{};
}

}  // namespace

// The main file goes last, so a removal that stops part way doesn't leave journals without their
// database. The first failure ends it.
DbResult<void> remove_unfinished_copy(const fs::path& copy, const base::RetryPolicy& policy) {
    for (const char* suffix : {"-wal", "-shm", "-journal", ""})
        if (const int code = remove_retrying_any(with_suffix(copy, suffix), policy); code != 0)
            return std::unexpected(io_error_named("removing an unfinished encrypted copy", code));
    return {};
}

DbResult<PlaintextMigration> migrate_plaintext_database(const fs::path& source, const fs::path& dest,
                                                        const DataKey& key, const fs::path& data_folder,
                                                        const MigrationOptions& options, ProgressSink& progress,
                                                        const DbEnv& env) {
    // The temporary object lasts until run() returns, so its references to the arguments stay
    // valid.
    return Run(source, dest, key, data_folder, options, progress, env).run();
}

}  // namespace orvane::db
