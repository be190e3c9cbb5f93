/*
 * Brings a data folder to an open vault and database, or to a result that says what stopped it.
 * Attempt::run finishes pending deletes, scans the folder and has decide_boot turn the scan into a
 * verdict; dispatch then picks the branch for a first run, a migration, a normal open, or a
 * missing or damaged database. The unlocked vault and the gathered notices move by value down that
 * branch, and successful branches end in finish_unlocked_boot. Database files in the way are
 * quarantined, and a damaged database is replaced after a restored copy is ready in staging.
 */
#include "orvane/boot/vault_boot.hpp"

#include <cstring>

#include "database_gate.hpp"
#include "orvane/base/io_kind.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/base/files.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/pending_deletes.hpp"
#include "orvane/boot/restore_request.hpp"

namespace orvane::boot {

namespace {

// A failed file call's error kind ("PermissionDenied"), for a log line.
std::string io_error_kind(const base::Error& e) { return std::string(base::io_kind_name(e.os_code)); }

// The encrypted database went missing during a migration of a vault that
// already existed; run_vault_boot resolves it by the user's choice.
struct MissingAfterMigration {
    // Handed on with its keys, so the follow-up works under the same vault without unlocking
    // again.
    UnlockedVault vault;
    std::vector<BootNotice> notices;
};
using MigrationAnswer = std::variant<BootResult, MissingAfterMigration>;

// The work of one boot. It keeps references to the inputs and services, which must outlive it, and
// its notices are moved out along the way, so one object serves one run.
class Attempt {
public:
    Attempt(const BootInputs& inputs, const BootServices& services)
        : in_(inputs), sv_(services), folder_(inputs.folder), log_(services.log) {}

    BootResult run();

private:
    BootResult dispatch(FolderScan scan, const BootOutcome& verdict);
    BootResult first_run();
    BootResult after_open(UnlockedVault vault, db::DbResult<db::Database> opened, std::string_view step,
                          Opening opening, std::vector<BootNotice> notices, std::string_view success_warning = {});
    MigrationAnswer migrate_at_boot(const NeedsEncryptionMigration& m, std::uint64_t backups,
                                    std::optional<UnlockedVault> vault, std::vector<BootNotice> notices);
    BootResult resolve_missing_after_migration(MissingAfterMigration missing, std::uint64_t backups);
    BootResult restore_missing_database(UnlockedVault vault, std::uint64_t backups, bool restore,
                                        bool after_migration, std::vector<BootNotice> notices);
    BootResult carry_out_restore_request(UnlockedVault vault, std::optional<std::string> backup,
                                         std::vector<BootNotice> notices);
    BootResult restore_damaged_database(UnlockedVault vault, std::uint64_t backups, std::optional<std::string> backup,
                                        std::vector<BootNotice> notices);
    BootResult reencrypt_leftover(UnlockedVault vault, std::vector<BootNotice> notices);

    // Works on the fixed database path. Callers open before they move the vault on, because the
    // key is read from it. The same call creates the database on a first run.
    db::DbResult<db::Database> open(const vault::Key& dek) const {
        return detail::open_database(folder_.path / names::database, dek, in_.progress, sv_.open_options);
    }
    db::DbResult<std::optional<std::string>> restore_into(const fs::path& target, const vault::Key& dek,
                                                          const std::optional<std::string>& backup) const;
    db::DbResult<std::optional<std::string>> restore_into_staging(const vault::Key& dek,
                                                                  const std::optional<std::string>& backup) const;
    void set_migration_journal_aside() const;
    // Compares whole names with the listing, so a path such as "../x" matches no listed name
    // unless the listing itself returns it.
    bool is_listed_backup(const std::string& name) const {
        auto listed = list_backups(folder_.path / names::backups, sv_.clock_or_system());
        // A listing that can't be read counts as not listed, which refuses the restore.
        if (!listed) return false;
        for (const auto& b : *listed)
            if (b.name == name) return true;
        return false;
    }

    const BootInputs& in_;
    const BootServices& sv_;
    const DataFolder& folder_;
    const base::Logger& log_;
    // Filled by run before the verdict, then moved into the branch that dispatch chooses.
    std::vector<BootNotice> notices_;
};

// Keeps migrate_at_boot from posting a second notice of a kind that run has already posted.
bool has_notice(const std::vector<BootNotice>& notices, BootNoticeKind kind) {
    for (const auto& n : notices)
        if (n.kind == kind) return true;
    return false;
}

// Call this once per scan, and after scan_has_unlocked_vault has returned true: it dereferences
// the file and data key without checking and moves them out. The backup count in the scan stays
// readable afterwards.
UnlockedVault unlocked_from_scan(FolderScan& scan) {
    auto& u = std::get<UnlockSucceeded>(scan.unlock);
    UnlockedVault out;
    out.file = std::move(*scan.vault.file);
    out.ark = std::move(u.ark);
    out.dek = std::move(*u.dek);
    out.opener_kind = u.kind;
    out.opener_entry = u.entry_id;
    out.stale_entries = std::move(u.stale_entries);
    // Remembers that the vault file was read from a copy; with neither kind, repaired_from keeps
    // its default.
    if (scan.vault.kind == VaultReadKind::InBakFile) out.repaired_from = RepairSource::BakFile;
    if (scan.vault.kind == VaultReadKind::InBackupCopy) out.repaired_from = RepairSource::BackupCopy;
    return out;
}

// Unlocking alone isn't enough: the key check must have passed and the vault file must be there to
// move.
bool scan_has_unlocked_vault(const FolderScan& scan) {
    const auto* u = std::get_if<UnlockSucceeded>(&scan.unlock);
    return u && u->key_check_passed() && scan.vault.file;
}

BootResult failed(BootFailureKind kind, std::string_view step) { return BootFailed{boot_failure(kind, step)}; }

}  // namespace

// There are three results: an error when the restore broke off, an empty value when nothing was
// restored, and the name of the backup used. Callers must test both levels.
db::DbResult<std::optional<std::string>> Attempt::restore_into(const fs::path& target, const vault::Key& dek,
                                                               const std::optional<std::string>& backup) const {
    // Without a restore service the answer is "nothing restored", the same as when no backup would
    // do.
    if (!sv_.restore) return std::optional<std::string>{};
    // The name comes from the page or a request file: only a backup the
    // listing knows may be read, never a path of the caller's choosing.
    if (backup && !is_listed_backup(*backup)) {
        log_.warn("a backup that isn't in the backups folder was asked for; nothing restored");
        return std::optional<std::string>{};
    }
    return sv_.restore(RestoreJob{folder_.path / names::backups, target, backup, &dek, &in_.progress});
}

// Restores beside the live database, which stays untouched until put_restored_database_in_place
// swaps the copy in. A failed or empty restore therefore costs nothing.
db::DbResult<std::optional<std::string>> Attempt::restore_into_staging(const vault::Key& dek,
                                                                       const std::optional<std::string>& backup) const {
    const fs::path staged = folder_.path / names::restoring;
    std::error_code ignored;
    // Clears a staged file left by an earlier attempt that was interrupted.
    fs::remove(staged, ignored);
    auto restored = restore_into(staged, dek, backup);
    // Leaves no partial copy behind that could later be taken for a restored database.
    if (!restored || !*restored) fs::remove(staged, ignored);
    return restored;
}

// Best effort, because the new database is already open when this runs. reencrypt_leftover treats
// the same failure as fatal, since it is about to start another migration.
void Attempt::set_migration_journal_aside() const {
    const fs::path journal = folder_.path / names::migration;
    if (!path_exists(journal)) return;
    if (auto moved = quarantine_data_file(folder_, journal, sv_.clock_or_system()); !moved)
        log_.warn("the old migration journal could not be set aside", {{"kind", io_error_kind(moved.error())}});
}

// Shared ending for branches that have just tried to open a database. The step names the failed
// action, and the warning is logged after a successful open, so the log doesn't claim a repair
// that didn't work.
BootResult Attempt::after_open(UnlockedVault vault, db::DbResult<db::Database> opened, std::string_view step,
                               Opening opening, std::vector<BootNotice> notices, std::string_view success_warning) {
    if (!opened) {
        // A newer schema isn't damage: it becomes a recovery reason, so the user isn't led to
        // replace a good database with a backup.
        if (opened.error().is_schema_from_newer_version())
            return BootNeedsRecovery{RecoveryReason::of(RecoveryTag::DatabaseFromNewerVersion), 0};
        return failed(database_failure_kind(opened.error()), step);
    }
    if (!success_warning.empty()) log_.warn(success_warning);
    return finish_unlocked_boot(folder_, in_.protectors, std::move(vault), std::move(*opened), std::move(opening),
                                std::move(notices), sv_);
}

// The vault comes first because the database is encrypted with its data key.
BootResult Attempt::first_run() {
    auto made = create_new_vault(folder_, in_.protectors, sv_.clock_or_system());
    if (!made) return BootFailed{made.error()};
    auto opened = open(made->dek);
    if (!opened) {
        if (opened.error().is_schema_from_newer_version())
            return BootNeedsRecovery{RecoveryReason::of(RecoveryTag::DatabaseFromNewerVersion), 0};
        return failed(database_failure_kind(opened.error()), steps::create_database);
    }
    log_.info("first run: vault and encrypted database created");
    return finish_unlocked_boot(folder_, in_.protectors, std::move(*made), std::move(*opened),
                                Opening{OpeningNote::FirstRun, std::nullopt}, std::move(notices_), sv_);
}

// Moves the plaintext into the data folder, makes a vault if none was passed in, encrypts, and
// opens the result. It answers MissingAfterMigration just for a vault that existed before the
// call; the other endings are finished boot results.
MigrationAnswer Attempt::migrate_at_boot(const NeedsEncryptionMigration& m, std::uint64_t backups,
                                         std::optional<UnlockedVault> vault, std::vector<BootNotice> notices) {
    if (in_.progress) in_.progress(VaultProgress{ProgressPhase::moving, 1, 4, 2, "Getting your tasks ready"});
    auto plaintext = move_plaintext_to_data_folder(folder_, m.source, log_);
    if (!plaintext) return BootResult{BootFailed{plaintext.error()}};
    // Counted again after the move. If run has already reported leftover files, its notice stands
    // and no second one is added.
    if (auto n = pending_delete_count(folder_.path); n > 0 && !has_notice(notices, BootNoticeKind::OldFilesNotDeleted))
        notices.push_back({BootNoticeKind::OldFilesNotDeleted, n});

    // Must be read before the block below fills in the vault, after which it would be true in both
    // cases.
    const bool vault_existed = vault.has_value();
    if (!vault) {
        // Backups of an earlier vault don't open with the key about to be made, so they are moved
        // out of the way first. If that fails, no new vault is created.
        if (backups_hold_earlier_vault(folder_, backups)) {
            auto aside = set_backups_aside(folder_, sv_.clock_or_system());
            if (!aside) return BootResult{BootFailed{aside.error()}};
            log_.warn("backups from another key were set aside before a new vault");
            notices.push_back({BootNoticeKind::UnkeyedBackupsSetAside});
        }
        // A journal to resume belongs to an earlier vault. It is set aside so the migration under
        // the new key starts from the beginning.
        if (m.resume) {
            auto moved = quarantine_data_file(folder_, folder_.path / names::migration, sv_.clock_or_system());
            if (!moved) return BootResult{failed(classify_file_error(moved.error()), steps::set_aside_migration)};
        }
        auto made = create_new_vault(folder_, in_.protectors, sv_.clock_or_system());
        if (!made) return BootResult{BootFailed{made.error()}};
        vault = std::move(*made);
    }

    const fs::path target = folder_.path / names::database;
    // A missing migration service is turned into an error value, so it takes the same path as a
    // migration that failed.
    db::DbResult<MigrationOutcome> migrated =
        sv_.migrate ? sv_.migrate(MigrationJob{*plaintext, target, &vault->dek, &folder_, &in_.progress})
                    : db::DbResult<MigrationOutcome>(std::unexpected(db::DbError::internal("no migration available")));
    if (!migrated) {
        const auto& e = migrated.error();
        // For an older vault, a missing database may mean lost tasks, so the user's choice
        // decides. For a vault made just now it is an ordinary failure.
        if (e.is_database_missing() && vault_existed)
            return MissingAfterMigration{std::move(*vault), std::move(notices)};
        if (e.is_schema_from_newer_version())
            return BootResult{BootNeedsRecovery{RecoveryReason::of(RecoveryTag::DatabaseFromNewerVersion), 0}};
        log_.error("encryption migration failed", {{"kind", std::string(db::db_error_kind(e))}});
        return BootResult{failed(database_failure_kind(e), steps::encrypt_tasks)};
    }
    // The encrypted database is complete at this point, so plaintext files still held open cause a
    // notice and not a failure.
    if (migrated->plaintext_left_in_use) {
        log_.warn("the old plaintext files are still in use; D-02 deletes them next launch");
        notices.push_back({BootNoticeKind::LeftoverInUse});
    }
    auto opened = open(vault->dek);
    if (!opened) {
        if (opened.error().is_schema_from_newer_version())
            return BootResult{BootNeedsRecovery{RecoveryReason::of(RecoveryTag::DatabaseFromNewerVersion), 0}};
        return BootResult{failed(database_failure_kind(opened.error()), steps::open_encrypted_database)};
    }
    // With a new vault the old journal was set aside, so this logs false even when m.resume is
    // set.
    log_.info("plaintext database encrypted", {{"resumed", m.resume && vault_existed}});
    return BootResult{finish_unlocked_boot(folder_, in_.protectors, std::move(*vault), std::move(*opened),
                                           Opening{OpeningNote::Encrypted, std::nullopt}, std::move(notices), sv_)};
}

// Either creates an empty database or restores a backup. after_migration says the loss was noticed
// during a migration, whose journal must then be put away as well.
BootResult Attempt::restore_missing_database(UnlockedVault vault, std::uint64_t backups, bool restore,
                                             bool after_migration, std::vector<BootNotice> notices) {
    // Moves remaining database files away first, so the new or restored database doesn't end up
    // next to parts of the old one.
    if (auto q = quarantine_database_files(folder_, true, sv_.clock_or_system()); !q) return BootFailed{q.error()};
    if (!restore) {
        auto opened = open(vault.dek);
        // Waits for a successful open; after a failure the journal stays in place for the next
        // boot to judge.
        if (opened && after_migration) set_migration_journal_aside();
        return after_open(std::move(vault), std::move(opened), steps::create_new_database,
                          Opening{OpeningNote::NewEmptyDatabase, std::nullopt}, std::move(notices));
    }
    // Restores straight to the final path: unlike with a damaged file, there is no database here
    // that staging would protect.
    auto restored = restore_into(folder_.path / names::database, vault.dek, in_.chosen_backup);
    if (!restored) return BootCorrupt{std::string(db::db_error_kind(restored.error())), backups};
    if (!*restored) {
        // When the user's own pick fails, the question is put again so another backup can be
        // picked. When the choice was left to the restore, nothing else is left to try and the
        // vault is reported as corrupt.
        if (in_.chosen_backup)
            return BootNeedsRecovery{RecoveryReason::database_missing(after_migration && plaintext_database_exists(folder_)),
                                     backups};
        return BootCorrupt{std::string("no backup passed the integrity check"), backups};
    }
    auto opened = open(vault.dek);
    if (opened && after_migration) set_migration_journal_aside();
    return after_open(std::move(vault), std::move(opened), steps::open_restored_backup,
                      Opening{OpeningNote::RestoredMissing, **restored}, std::move(notices));
}

// The database was working when this request was found, so a failed restore isn't fatal: it adds a
// notice and the existing file is opened again.
BootResult Attempt::carry_out_restore_request(UnlockedVault vault, std::optional<std::string> backup,
                                              std::vector<BootNotice> notices) {
    auto restored = restore_into_staging(vault.dek, backup);
    Opening opening{OpeningNote::Plain, std::nullopt};
    if (restored && *restored) {
        // A failed swap ends the boot, unlike a failed restore, because the live database may
        // already have been touched.
        if (auto placed = put_restored_database_in_place(folder_, sv_.clock_or_system()); !placed)
            return BootFailed{placed.error()};
        log_.warn("a restore asked for while the vault was open was carried out");
        opening = Opening{OpeningNote::RestoredDamaged, **restored};
    } else {
        if (!restored) log_.warn("the requested restore failed", {{"kind", std::string(db::db_error_kind(restored.error()))}});
        log_.warn("the requested backup didn't pass the check; the database was left as it is");
        notices.push_back({BootNoticeKind::ChosenBackupFailed});
    }
    auto opened = open(vault.dek);
    // The backups are counted here because the caller passes no count; a count that fails is
    // reported as 0.
    if (!opened && opened.error().is_wrong_key_or_corrupt()) {
        auto count = count_backups(folder_, sv_.clock_or_system());
        return BootCorrupt{std::string("no backup passed the integrity check"), count.value_or(0)};
    }
    return after_open(std::move(vault), std::move(opened), steps::open_tasks, std::move(opening), std::move(notices));
}

// Used when the scan found the database unreadable. The damaged file stays where it is until a
// backup has been restored into staging.
BootResult Attempt::restore_damaged_database(UnlockedVault vault, std::uint64_t backups,
                                             std::optional<std::string> backup, std::vector<BootNotice> notices) {
    // No detail text here, since no restore was tried.
    if (backups == 0) return BootCorrupt{std::nullopt, 0};
    auto restored = restore_into_staging(vault.dek, backup);
    if (!restored) return BootCorrupt{std::string(db::db_error_kind(restored.error())), backups};
    // The wording follows whether a certain backup was named. With "backup" empty, the restore job
    // had a free choice.
    if (!*restored)
        return BootCorrupt{std::string(backup ? "the chosen backup didn't pass the check"
                                              : "no backup passed the integrity check"),
                           backups};
    if (auto placed = put_restored_database_in_place(folder_, sv_.clock_or_system()); !placed)
        return BootFailed{placed.error()};
    auto opened = open(vault.dek);
    return after_open(std::move(vault), std::move(opened), steps::open_restored_backup,
                      Opening{OpeningNote::RestoredDamaged, **restored}, std::move(notices),
                      "database was damaged; quarantined and restored from a backup");
}

// Encrypts the leftover plaintext once more under the existing vault, so its protectors and keys
// stay as they are.
BootResult Attempt::reencrypt_leftover(UnlockedVault vault, std::vector<BootNotice> notices) {
    if (auto q = quarantine_database_files(folder_, true, sv_.clock_or_system()); !q) return BootFailed{q.error()};
    const fs::path journal = folder_.path / names::migration;
    // The old journal must be gone before the migration below starts, or it could be taken for one
    // to resume.
    if (path_exists(journal))
        if (auto moved = quarantine_data_file(folder_, journal, sv_.clock_or_system()); !moved)
            return failed(classify_file_error(moved.error()), steps::set_aside_migration);
    // The backup count of 0 has no effect: migrate_at_boot reads it when it has to create a vault,
    // and here one is passed in.
    auto answer = migrate_at_boot(NeedsEncryptionMigration{PlaintextSource::InDataFolder, false, false}, 0,
                                  std::move(vault), std::move(notices));
    // A second loss ends as a failure; going back to resolve_missing_after_migration could go
    // round in circles.
    if (std::holds_alternative<MissingAfterMigration>(answer)) return failed(BootFailureKind::Io, steps::encrypt_tasks);
    auto result = std::get<BootResult>(std::move(answer));
    if (auto* u = std::get_if<BootUnlocked>(&result)) {
        log_.warn("the leftover plaintext was encrypted again under the same vault");
        // migrate_at_boot labels its result as a first encryption; this replaces the label so the
        // user hears about the leftover.
        u->vault.opening = OpeningNote::EncryptedLeftover;
        u->vault.restored_backup.reset();
    }
    return result;
}

// Follows the user's choice as far as the folder allows. If the chosen source isn't there but the
// other is, the question is asked again; if neither exists, an empty database is started.
BootResult Attempt::resolve_missing_after_migration(MissingAfterMigration missing, std::uint64_t backups) {
    log_.warn("the encrypted database is missing after its migration");
    // Looked up afresh, because the migration just tried may have changed which plaintext files
    // exist.
    const bool leftover = find_plaintext_database(folder_).has_value();
    if (leftover) missing.notices.push_back({BootNoticeKind::LeftoverKept});
    // Moves the vault and notices out, so it may run once; each use returns straight away.
    auto start_empty = [&] {
        return restore_missing_database(std::move(missing.vault), backups, false, true, std::move(missing.notices));
    };
    auto ask = [&] { return BootResult{BootNeedsRecovery{RecoveryReason::database_missing(leftover), backups}}; };
    switch (in_.choice.value_or(MissingDatabaseChoice{0})) {
        case MissingDatabaseChoice::Restore:
            if (backups > 0)
                return restore_missing_database(std::move(missing.vault), backups, true, true, std::move(missing.notices));
            if (leftover) return BootNeedsRecovery{RecoveryReason::database_missing(true), 0};
            return start_empty();
        case MissingDatabaseChoice::FromLeftover:
            if (leftover) return reencrypt_leftover(std::move(missing.vault), std::move(missing.notices));
            if (backups > 0) return BootNeedsRecovery{RecoveryReason::database_missing(false), backups};
            return start_empty();
        case MissingDatabaseChoice::StartEmpty: return start_empty();
    }
    // Reached when no case returned. With neither plaintext nor backups there is nothing to ask
    // about.
    if (leftover || backups > 0) return ask();
    return start_empty();
}

// Carries out the verdict. Those that need no unlocked vault come first; the check further down
// then guards the rest, where the keys are moved out of the scan.
BootResult Attempt::dispatch(FolderScan scan, const BootOutcome& verdict) {
    if (const auto* n = std::get_if<NeedsRecovery>(&verdict)) {
        // The count is passed on for these two reasons; for the others 0 is reported, whatever the
        // scan found.
        const bool counted = n->reason.tag == RecoveryTag::DatabaseMissing ||
                             n->reason.tag == RecoveryTag::BackupsWithoutKeyFile;
        return BootNeedsRecovery{n->reason, counted ? scan.backups : 0};
    }
    if (const auto* f = std::get_if<FailedStep>(&verdict)) return failed(f->failure.kind, steps::open_tasks);
    if (std::holds_alternative<Fresh>(verdict)) return first_run();
    if (const auto* m = std::get_if<NeedsEncryptionMigration>(&verdict)) {
        // Migrating now would bring tasks back from plaintext that an unfinished erase was meant
        // to remove, so the boot stops until the erase is done.
        if (path_exists(folder_.path / names::erase_marker)) {
            log_.warn("an erase is unfinished; no plaintext database is migrated");
            return failed(BootFailureKind::FileLocked, steps::finish_erasing);
        }
        std::optional<UnlockedVault> vault;
        // With new_vault set the vault stays empty, which tells migrate_at_boot to create one.
        if (!m->new_vault) {
            if (!scan_has_unlocked_vault(scan)) return failed(BootFailureKind::Io, steps::open_tasks);
            vault = unlocked_from_scan(scan);
        }
        auto answer = migrate_at_boot(*m, scan.backups, std::move(vault), std::move(notices_));
        if (auto* missing = std::get_if<MissingAfterMigration>(&answer))
            return resolve_missing_after_migration(std::move(*missing), scan.backups);
        return std::get<BootResult>(std::move(answer));
    }

    // The remaining verdicts need the unlocked vault.
    if (!scan_has_unlocked_vault(scan)) return failed(BootFailureKind::Io, steps::open_tasks);
    if (std::holds_alternative<OpenUnlocked>(verdict)) {
        auto* opened = std::get_if<OpenSucceeded>(&scan.open);
        if (!opened) return failed(BootFailureKind::Io, steps::open_tasks);
        auto database = std::move(opened->database);
        // The vault is taken out first because checking a restore request needs its ark.
        auto vault = unlocked_from_scan(scan);
        auto request = take_restore_request(folder_, vault.ark, log_);
        if (!request)
            return finish_unlocked_boot(folder_, in_.protectors, std::move(vault), std::move(database),
                                        Opening{OpeningNote::Plain, std::nullopt}, std::move(notices_), sv_);
        // The restore replaces the file under this handle: close it first.
        { auto closing = std::move(database); }
        // Clears the moved-from result as well, so the scan keeps nothing of the old handle while
        // the file is replaced.
        scan.open = OpenNotTried{};
        return carry_out_restore_request(std::move(vault), request->backup, std::move(notices_));
    }
    if (std::holds_alternative<NewDatabaseUnderVault>(verdict) || std::holds_alternative<RestoreMissingDatabase>(verdict)) {
        // Both verdicts share one function; this flag separates restoring a backup from starting
        // empty.
        const bool restore = std::holds_alternative<RestoreMissingDatabase>(verdict);
        return restore_missing_database(unlocked_from_scan(scan), scan.backups, restore, false, std::move(notices_));
    }
    // Corrupt.
    auto vault = unlocked_from_scan(scan);
    // Taken even when the user has already picked a backup, so that an old request can't trigger
    // another restore at a later start.
    auto request = take_restore_request(folder_, vault.ark, log_);
    std::optional<std::string> backup = in_.chosen_backup;
    // The user's pick wins over the request. A request that names no backup leaves this empty, and
    // the restore job chooses.
    if (!backup && request) backup = request->backup;
    return restore_damaged_database(std::move(vault), scan.backups, std::move(backup), std::move(notices_));
}

// The order matters: the folder must exist before it is scanned, and pending deletes run first so
// the scan describes what is left after them.
BootResult Attempt::run() {
    if (auto made = base::create_folders(folder_.path); !made)
        return failed(classify_file_error(made.error()), steps::create_data_folder);
    if (auto kept = run_pending_deletes(folder_, log_); kept > 0)
        notices_.push_back({BootNoticeKind::OldFilesNotDeleted, kept});
    auto scan = scan_data_folder(in_, sv_);
    if (!scan) return BootFailed{scan.error()};
    // Without a migration under way, the encrypted database is the one in use. The plaintext
    // beside it may hold something the user wants, so it is reported and not deleted.
    if (scan->database == DatabaseFileState::Present && !scan->migration_started && scan->legacy) {
        log_.warn("a plaintext database lies next to the encrypted one; left alone");
        notices_.push_back({BootNoticeKind::LeftoverKept});
    }
    const BootOutcome verdict = decide_boot(*scan, in_.choice);
    // Logged before it is carried out, so the log shows the decision even if the branch then
    // fails.
    log_.info("boot decision", {{"decision", boot_outcome_debug(verdict)}});
    return dispatch(std::move(*scan), verdict);
}

BootResult run_vault_boot(const BootInputs& inputs, const BootServices& services) {
    return Attempt(inputs, services).run();
}

// Starts over while keeping old backups: it looks at the folder first, moves the backups aside if
// they are what blocks a fresh start, then runs a normal boot.
BootResult boot_fresh_keeping_backups(const BootInputs& inputs, const BootServices& services) {
    // The three empty values drop choices made earlier, so neither a picked backup nor an answer
    // about a missing database steers this boot.
    BootInputs plain{inputs.folder, inputs.protectors, inputs.progress, std::nullopt, std::nullopt, std::nullopt};
    bool set_aside = false;
    {
        // The scan lives in its own block, so whatever it opened is released before the backups
        // move and before the second scan.
        auto scan = scan_data_folder(plain, services);
        if (!scan) return BootFailed{scan.error()};
        const auto verdict = decide_boot(*scan, std::nullopt);
        // Backups are moved for these two reasons alone, and not once migration_swapped is set.
        // With another verdict the folder goes to the normal boot as it is.
        if (const auto* n = std::get_if<NeedsRecovery>(&verdict); n && !scan->migration_swapped)
            set_aside = n->reason.tag == RecoveryTag::OnlyBackupsFound ||
                        n->reason.tag == RecoveryTag::BackupsWithoutKeyFile;
    }
    if (set_aside) {
        auto aside = set_backups_aside(inputs.folder, services.clock_or_system());
        if (!aside) return BootFailed{aside.error()};
        services.log.warn("backups nothing here opens were moved aside; starting fresh");
    }
    // Scans and decides again, because moving the backups has changed what the folder holds.
    auto result = run_vault_boot(plain, services);
    // Added when the boot succeeded, since the other results carry no vault to hold notices.
    if (auto* u = std::get_if<BootUnlocked>(&result); u && set_aside)
        u->vault.notices.push_back({BootNoticeKind::UnkeyedBackupsSetAside});
    return result;
}

}  // namespace orvane::boot
