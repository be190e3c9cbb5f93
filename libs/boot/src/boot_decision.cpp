/*
 * Chooses the boot's next step from facts gathered beforehand: the state of the key file and the
 * database, the unlock result, the trial open and the number of backups. decide_boot touches no
 * files; it tests for a newer key file, then for a pending encryption, then for a present database
 * and last for a missing one, and the first match wins. The smaller functions reduce unlock
 * attempts and database errors to the single reasons and kinds such a decision is made of.
 */
#include "orvane/boot/boot_decision.hpp"

namespace orvane::boot {

namespace {

// Both pick_unlock_failure and stale_device_entry_ids go by this list, so a new device protector
// has to be added here to count in either.
bool is_device_kind(const vault::ProtectorKind& k) {
    using T = vault::ProtectorKind::Tag;
    return k.tag() == T::tpm || k.tag() == T::dpapi || k.tag() == T::keychain || k.tag() == T::secret_service;
}

BootOutcome recovery(RecoveryReason r) { return NeedsRecovery{r}; }
BootOutcome recovery(RecoveryTag t) { return NeedsRecovery{RecoveryReason::of(t)}; }

}  // namespace

RecoveryReason unlock_failure_reason(const vault::ProtectorError& failure, bool code_given) {
    using K = vault::ProtectorError::Kind;
    switch (failure.kind) {
        case K::Unavailable: return RecoveryReason::of(RecoveryTag::DeviceUnavailable);
        case K::KeyGone: return RecoveryReason::of(RecoveryTag::DeviceKeyMissing);
        case K::NotAccepted: return RecoveryReason::of(code_given ? RecoveryTag::CodeNotAccepted : RecoveryTag::Denied);
        case K::Damaged: return RecoveryReason::of(RecoveryTag::VaultDamaged);
    }
    return RecoveryReason::of(RecoveryTag::DeviceKeyMissing);
}

// Reduces several failed attempts to the one error worth reporting. With a code given, the
// recovery entry's own error wins over whatever the device entries said. Otherwise Unavailable is
// reported only if every device attempt ended that way: one Unavailable and one KeyGone falls
// through to worst.
vault::ProtectorError pick_unlock_failure(const std::vector<vault::UnlockAttempt>& attempts,
                                          const vault::ProtectorError& worst, bool code_given) {
    if (code_given)
        for (const auto& a : attempts)
            if (a.kind.tag() == vault::ProtectorKind::Tag::recovery) return a.error;
    bool any_device = false;
    bool all_unavailable = true;
    for (const auto& a : attempts) {
        if (!is_device_kind(a.kind)) continue;
        any_device = true;
        if (a.error.kind != vault::ProtectorError::Kind::Unavailable) all_unavailable = false;
    }
    if (any_device && all_unavailable) return vault::ProtectorError::unavailable();
    // Getting here means that no device entry was tried or that one failed in another way, so
    // Unavailable would mislead and key_gone takes its place.
    if (worst.kind == vault::ProtectorError::Kind::Unavailable) return vault::ProtectorError::key_gone();
    return worst;
}

std::vector<base::Uuid> stale_device_entry_ids(const std::vector<vault::UnlockAttempt>& attempts) {
    std::vector<base::Uuid> out;
    // An unavailable device says nothing about whether its entry still works, so such an entry
    // isn't listed as stale.
    for (const auto& a : attempts)
        if (is_device_kind(a.kind) && a.error.kind != vault::ProtectorError::Kind::Unavailable)
            out.push_back(a.entry_id);
    return out;
}

BootFailureKind database_failure_kind(const db::DbError& error) {
    // Busy is tested first. Out of space counts only for an SQLite error, and everything else
    // becomes Database.
    if (error.is_busy()) return BootFailureKind::FileLocked;
    if (error.is_sqlite() && error.is_out_of_space()) return BootFailureKind::DiskFull;
    return BootFailureKind::Database;
}

// choice is consulted only when the database is missing or empty, the key works and there are
// backups.
BootOutcome decide_boot(const FolderScan& scan, std::optional<MissingDatabaseChoice> choice) {
    const auto vault_kind = scan.vault.kind;
    // The key file was found only as a backup copy. If that copy can't be unlocked and no code was
    // given, the answer speaks of the missing key file or the backups, not of a device failure.
    const bool copy_only = vault_kind == VaultReadKind::InBackupCopy;
    const bool code = scan.recovery_secret_given;
    const auto* failed = std::get_if<UnlockFailed>(&scan.unlock);
    const auto* unlocked = std::get_if<UnlockSucceeded>(&scan.unlock);

    // Comes before every database test, so that no migration or new database is started under a
    // key file from a newer version.
    if (vault_kind == VaultReadKind::FromNewerVersion) return recovery(RecoveryTag::VaultFromNewerVersion);

    const bool db_missing = scan.database == DatabaseFileState::Missing || scan.database == DatabaseFileState::Empty;
    // An old plaintext database matters only while no encrypted one is in place: a missing
    // database with a legacy copy enters here, but a present one with the same copy doesn't,
    // unless a migration had started.
    if (scan.migration_started || scan.database == DatabaseFileState::Plaintext || (db_missing && scan.legacy)) {
        const PlaintextSource source = scan.database == DatabaseFileState::Plaintext
                                           ? PlaintextSource::UnderEncryptedName
                                           : scan.legacy.value_or(PlaintextSource::InDataFolder);
        if (vault_kind == VaultReadKind::Missing) {
            // An encrypted database already exists and its key file is gone. A new vault would
            // have a different key and couldn't open it, so the user is asked instead.
            if (scan.database == DatabaseFileState::Present || scan.migration_swapped)
                return recovery(RecoveryReason::vault_missing(false));
            return NeedsEncryptionMigration{source, scan.migration_started, true};
        }
        if (vault_kind == VaultReadKind::Unreadable) return recovery(RecoveryTag::VaultUnreadable);
        if (unlocked) {
            if (unlocked->key_check_passed()) return NeedsEncryptionMigration{source, scan.migration_started, false};
            return recovery(RecoveryTag::WrongKey);
        }
        if (failed && copy_only && !code) {
            if (scan.database == DatabaseFileState::Present) return recovery(RecoveryReason::vault_missing(true));
            return recovery(RecoveryTag::OnlyBackupsFound);
        }
        if (failed) return recovery(unlock_failure_reason(failed->failure, code));
        // The unlock neither succeeded nor failed, so nothing is known about the key and the step
        // is reported as failed.
        return FailedStep{boot_failure(BootFailureKind::Io, steps::open_tasks)};
    }

    if (scan.database == DatabaseFileState::Present) {
        if (vault_kind == VaultReadKind::Missing) return recovery(RecoveryReason::vault_missing(false));
        if (vault_kind == VaultReadKind::Unreadable) return recovery(RecoveryTag::VaultUnreadable);
        if (unlocked) {
            if (!unlocked->key_check_passed()) return recovery(RecoveryTag::WrongKey);
            struct Visitor {
                BootOutcome operator()(const OpenNotTried&) const {
                    return FailedStep{boot_failure(BootFailureKind::Io, steps::open_tasks)};
                }
                BootOutcome operator()(const OpenSucceeded&) const { return OpenUnlocked{}; }
                BootOutcome operator()(const OpenDamaged&) const { return CorruptDatabase{}; }
                BootOutcome operator()(const OpenFromNewerVersion&) const {
                    return recovery(RecoveryTag::DatabaseFromNewerVersion);
                }
                BootOutcome operator()(const OpenFailed& f) const {
                    return FailedStep{boot_failure(f.kind, steps::open_tasks)};
                }
            };
            return std::visit(Visitor{}, scan.open);
        }
        if (failed && copy_only && !code) return recovery(RecoveryReason::vault_missing(true));
        if (failed) return recovery(unlock_failure_reason(failed->failure, code));
        return FailedStep{boot_failure(BootFailureKind::Io, steps::open_tasks)};
    }

    // Missing or empty, no legacy database.
    if (vault_kind == VaultReadKind::Missing) {
        // A fresh start would leave these backups without a key, so the user is asked first. With
        // none, an empty folder simply starts fresh.
        if (scan.backups > 0) return recovery(RecoveryTag::BackupsWithoutKeyFile);
        return Fresh{};
    }
    if (vault_kind == VaultReadKind::Unreadable) return recovery(RecoveryTag::VaultUnreadable);
    if (unlocked) {
        if (!unlocked->key_check_passed()) return recovery(RecoveryTag::WrongKey);
        // There is nothing to restore from, so a new database is made without asking.
        if (scan.backups == 0) return NewDatabaseUnderVault{};
        if (choice == MissingDatabaseChoice::Restore) return RestoreMissingDatabase{};
        if (choice == MissingDatabaseChoice::StartEmpty) return NewDatabaseUnderVault{};
        return recovery(RecoveryReason::database_missing(false));
    }
    if (failed && copy_only && !code) return recovery(RecoveryTag::OnlyBackupsFound);
    if (failed) return recovery(unlock_failure_reason(failed->failure, code));
    return FailedStep{boot_failure(BootFailureKind::Io, steps::open_tasks)};
}

}  // namespace orvane::boot
