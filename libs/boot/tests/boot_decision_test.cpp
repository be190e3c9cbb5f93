/*
 * Checks the decision that boot takes from a scan of the data folder, without touching a file, a
 * vault or a database. Each row of the table states a folder in short terms, scan_of turns it into
 * a FolderScan, and decide_boot must return the row's expected outcome. The other tests cover the
 * helpers around the decision: which unlock failure to report, which device entries are stale, and
 * how database errors map to failure kinds. Nothing is shared between tests but the constant
 * table, so rows can be added or moved freely.
 */
#include "orvane/boot/boot_decision.hpp"

#include <gtest/gtest.h>

namespace orvane::boot {
namespace {

using DB = DatabaseFileState;
using VR = VaultReadKind;
using PE = vault::ProtectorError;
using MC = MissingDatabaseChoice;

// How the unlock went, in the scan's terms.
enum class Un { None, Passed, KeyCheckFailed, Unavailable, KeyGone, NotAccepted, Damaged };
// How the database opening went.
enum class Op { NotTried, Damaged, Newer, Busy };

// Rows fill these fields by position, so a new field in the middle shifts every row. The
// neighbouring bools are easy to swap without a compile error.
struct Case {
    const char* name;
    DB database;
    // Where a plaintext database was found apart from the main file. Plaintext in the main file's
    // place is given by DB::Plaintext instead, and the table then expects UnderEncryptedName as
    // the source.
    std::optional<PlaintextSource> legacy;
    // Shows up in the expected migrations: their first flag is true in the rows where this is, and
    // their second is true where there is no vault yet. A started migration under an unlocked
    // vault is thus {InData, true, false}.
    bool migration_started;
    // After the swap the table no longer allows a new start: with the vault gone, the outcome is
    // vault_missing, even though the database file is missing as well.
    bool migration_swapped;
    // Only zero or more than zero matters in these rows. With no database and no vault, zero gives
    // Fresh and one gives BackupsWithoutKeyFile, so that existing backups are not passed over for
    // a new vault.
    std::uint64_t backups;
    VR vault;
    // Decides how a NotAccepted unlock is reported: CodeNotAccepted when a code was given, Denied
    // when none was.
    bool code;
    Un unlock;
    Op open;
    // Passed beside the scan, not inside it. It matters where the vault is unlocked, the database
    // is missing and backups exist: Restore and StartEmpty are carried out, while no choice, or
    // FromLeftover with nothing left over, keeps asking.
    std::optional<MC> choice;
    BootOutcome expected;
};

// Fields that a row leaves at None or NotTried keep the scan's defaults, which stand for a step
// that was not run.
FolderScan scan_of(const Case& c) {
    FolderScan s;
    s.database = c.database;
    s.legacy = c.legacy;
    s.migration_started = c.migration_started;
    s.migration_swapped = c.migration_swapped;
    s.backups = c.backups;
    s.vault.kind = c.vault;
    s.recovery_secret_given = c.code;
    switch (c.unlock) {
        case Un::None: break;
        case Un::Passed: {
            UnlockSucceeded u;
            // Setting dek is the whole difference between Passed and KeyCheckFailed. Both are
            // UnlockSucceeded, and one without a dek must lead to WrongKey.
            u.dek = vault::Key{};
            s.unlock = std::move(u);
            break;
        }
        case Un::KeyCheckFailed: s.unlock = UnlockSucceeded{}; break;
        case Un::Unavailable: s.unlock = UnlockFailed{PE::unavailable()}; break;
        // The outcome depends on where the vault was read. From the vault file it is
        // DeviceKeyMissing; from the backup copy it is vault_missing(true) when the database is
        // present and OnlyBackupsFound in the rows where it is not.
        case Un::KeyGone: s.unlock = UnlockFailed{PE::key_gone()}; break;
        case Un::NotAccepted: s.unlock = UnlockFailed{PE::not_accepted()}; break;
        case Un::Damaged: s.unlock = UnlockFailed{PE::damaged()}; break;
    }
    switch (c.open) {
        // A present database with an unlocked vault but no opening result must not pass as opened;
        // the table expects a failed step of kind Io.
        case Op::NotTried: break;
        case Op::Damaged: s.open = OpenDamaged{}; break;
        case Op::Newer: s.open = OpenFromNewerVersion{}; break;
        // The failure kind given here has to come back unchanged in the expected FailedStep.
        case Op::Busy: s.open = OpenFailed{BootFailureKind::FileLocked}; break;
    }
    return s;
}

// For reasons that are a tag alone. The vault_missing and database_missing reasons also carry a
// flag, so the rows spell those out.
BootOutcome rec(RecoveryTag t) { return NeedsRecovery{RecoveryReason::of(t)}; }

constexpr auto InData = PlaintextSource::InDataFolder;
constexpr auto InRoaming = PlaintextSource::InRoamingFolder;
constexpr auto Under = PlaintextSource::UnderEncryptedName;
const std::optional<PlaintextSource> none;

// An opened database cannot be faked without a file; that row is covered by
// the boot tests on real folders.
const Case cases[] = {
    {"newer vault wins over everything", DB::Plaintext, InData, true, true, 3, VR::FromNewerVersion, false, Un::None, Op::NotTried, std::nullopt, rec(RecoveryTag::VaultFromNewerVersion)},
    // Migration group.
    {"plaintext under the encrypted name, no vault", DB::Plaintext, none, false, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsEncryptionMigration{Under, false, true}},
    {"legacy in roaming, db missing, no vault", DB::Missing, InRoaming, false, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsEncryptionMigration{InRoaming, false, true}},
    {"migration started without vault but db present", DB::Present, none, true, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::vault_missing(false)}},
    {"migration swapped without vault", DB::Missing, none, true, true, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::vault_missing(false)}},
    {"migration started, empty db, no vault resumes as new", DB::Empty, none, true, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsEncryptionMigration{InData, true, true}},
    {"migration with unreadable vault", DB::Plaintext, none, false, false, 0, VR::Unreadable, false, Un::None, Op::NotTried, std::nullopt, rec(RecoveryTag::VaultUnreadable)},
    {"migration resumed under unlocked vault", DB::Present, none, true, false, 0, VR::InVaultFile, false, Un::Passed, Op::NotTried, std::nullopt, NeedsEncryptionMigration{InData, true, false}},
    {"migration with wrong key", DB::Missing, InData, false, false, 0, VR::InVaultFile, false, Un::KeyCheckFailed, Op::NotTried, std::nullopt, rec(RecoveryTag::WrongKey)},
    {"migration, copy only, db present", DB::Present, none, true, false, 0, VR::InBackupCopy, false, Un::KeyGone, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::vault_missing(true)}},
    {"migration, copy only, no db", DB::Plaintext, none, false, false, 2, VR::InBackupCopy, false, Un::KeyGone, Op::NotTried, std::nullopt, rec(RecoveryTag::OnlyBackupsFound)},
    {"migration, code not accepted", DB::Plaintext, none, false, false, 0, VR::InBackupCopy, true, Un::NotAccepted, Op::NotTried, std::nullopt, rec(RecoveryTag::CodeNotAccepted)},
    {"migration, device unavailable", DB::Plaintext, none, false, false, 0, VR::InVaultFile, false, Un::Unavailable, Op::NotTried, std::nullopt, rec(RecoveryTag::DeviceUnavailable)},
    // Database present.
    {"present, no vault", DB::Present, none, false, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::vault_missing(false)}},
    {"present, unreadable vault", DB::Present, none, false, false, 0, VR::Unreadable, false, Un::None, Op::NotTried, std::nullopt, rec(RecoveryTag::VaultUnreadable)},
    {"present, wrong key", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::KeyCheckFailed, Op::NotTried, std::nullopt, rec(RecoveryTag::WrongKey)},
    {"present, damaged", DB::Present, none, false, false, 2, VR::InVaultFile, false, Un::Passed, Op::Damaged, std::nullopt, CorruptDatabase{}},
    {"present, newer schema", DB::Present, none, false, false, 0, VR::InBakFile, false, Un::Passed, Op::Newer, std::nullopt, rec(RecoveryTag::DatabaseFromNewerVersion)},
    {"present, busy", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::Passed, Op::Busy, std::nullopt, FailedStep{{BootFailureKind::FileLocked, "open your tasks"}}},
    {"present, open not tried", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::Passed, Op::NotTried, std::nullopt, FailedStep{{BootFailureKind::Io, "open your tasks"}}},
    {"present, copy only, no code", DB::Present, none, false, false, 0, VR::InBackupCopy, false, Un::KeyGone, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::vault_missing(true)}},
    {"present, copy only, wrong code", DB::Present, none, false, false, 0, VR::InBackupCopy, true, Un::NotAccepted, Op::NotTried, std::nullopt, rec(RecoveryTag::CodeNotAccepted)},
    {"present, denied without code", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::NotAccepted, Op::NotTried, std::nullopt, rec(RecoveryTag::Denied)},
    {"present, key gone", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::KeyGone, Op::NotTried, std::nullopt, rec(RecoveryTag::DeviceKeyMissing)},
    {"present, vault damaged", DB::Present, none, false, false, 0, VR::InVaultFile, false, Un::Damaged, Op::NotTried, std::nullopt, rec(RecoveryTag::VaultDamaged)},
    // Database missing or empty, no legacy.
    {"empty folder", DB::Missing, none, false, false, 0, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, Fresh{}},
    {"backups without key file", DB::Missing, none, false, false, 1, VR::Missing, false, Un::None, Op::NotTried, std::nullopt, rec(RecoveryTag::BackupsWithoutKeyFile)},
    {"missing, unreadable vault", DB::Missing, none, false, false, 0, VR::Unreadable, false, Un::None, Op::NotTried, std::nullopt, rec(RecoveryTag::VaultUnreadable)},
    {"missing, wrong key", DB::Empty, none, false, false, 0, VR::InVaultFile, false, Un::KeyCheckFailed, Op::NotTried, std::nullopt, rec(RecoveryTag::WrongKey)},
    {"empty file, no backups", DB::Empty, none, false, false, 0, VR::InVaultFile, false, Un::Passed, Op::NotTried, std::nullopt, NewDatabaseUnderVault{}},
    {"missing with backups, no choice", DB::Missing, none, false, false, 2, VR::InVaultFile, false, Un::Passed, Op::NotTried, std::nullopt, NeedsRecovery{RecoveryReason::database_missing(false)}},
    {"missing with backups, restore", DB::Missing, none, false, false, 2, VR::InVaultFile, false, Un::Passed, Op::NotTried, MC::Restore, RestoreMissingDatabase{}},
    {"missing with backups, start empty", DB::Missing, none, false, false, 2, VR::InVaultFile, false, Un::Passed, Op::NotTried, MC::StartEmpty, NewDatabaseUnderVault{}},
    {"missing with backups, from leftover", DB::Missing, none, false, false, 2, VR::InVaultFile, false, Un::Passed, Op::NotTried, MC::FromLeftover, NeedsRecovery{RecoveryReason::database_missing(false)}},
    {"only backups, no code", DB::Missing, none, false, false, 3, VR::InBackupCopy, false, Un::KeyGone, Op::NotTried, std::nullopt, rec(RecoveryTag::OnlyBackupsFound)},
    {"only backups, wrong code", DB::Missing, none, false, false, 3, VR::InBackupCopy, true, Un::NotAccepted, Op::NotTried, std::nullopt, rec(RecoveryTag::CodeNotAccepted)},
    {"missing, device unavailable", DB::Missing, none, false, false, 0, VR::InVaultFile, false, Un::Unavailable, Op::NotTried, std::nullopt, rec(RecoveryTag::DeviceUnavailable)},
};

TEST(DecideBoot, EveryRowOfTheTable) {
    for (const auto& c : cases) {
        // Adds the row's name to any failure inside the loop, which would otherwise show only the
        // same two lines for every row.
        SCOPED_TRACE(c.name);
        auto got = decide_boot(scan_of(c), c.choice);
        // The text form makes a mismatch readable in the test output; the comparison after it
        // checks the values themselves.
        EXPECT_EQ(boot_outcome_debug(got), boot_outcome_debug(c.expected));
        EXPECT_TRUE(got == c.expected);
    }
}

// The id goes into the last byte of the UUID, so entries with different numbers can be told apart
// by entry_id.
vault::UnlockAttempt attempt(vault::ProtectorKind::Tag tag, PE error, std::uint8_t id) {
    std::array<std::uint8_t, 16> bytes{};
    bytes[15] = id;
    return {vault::ProtectorKind(tag), base::Uuid(bytes), error};
}

TEST(DecideBoot, UnlockFailurePicking) {
    using T = vault::ProtectorKind::Tag;
    // Every device entry unavailable: unavailable, even when worse failures
    // came from other kinds.
    std::vector<vault::UnlockAttempt> all_away{attempt(T::tpm, PE::unavailable(), 1), attempt(T::dpapi, PE::unavailable(), 2),
                                               attempt(T::passkey, PE::damaged(), 3)};
    // The second argument is the failure to fall back on. Here it is damaged, and it still loses:
    // tpm and dpapi are both unavailable, and the passkey's damage does not count as a device
    // answer.
    EXPECT_EQ(pick_unlock_failure(all_away, PE::damaged(), false), PE::unavailable());
    // One device entry with its key gone: the worst, at least KeyGone.
    std::vector<vault::UnlockAttempt> one_gone{attempt(T::tpm, PE::unavailable(), 1), attempt(T::dpapi, PE::key_gone(), 2)};
    // One missing key among the device entries is enough to leave the unavailable case, since
    // waiting for the device would not bring that key back.
    EXPECT_EQ(pick_unlock_failure(one_gone, PE::key_gone(), false), PE::key_gone());
    // No device entry at all: Unavailable is raised to KeyGone.
    std::vector<vault::UnlockAttempt> no_device{attempt(T::recovery, PE::unavailable(), 1)};
    EXPECT_EQ(pick_unlock_failure(no_device, PE::unavailable(), false), PE::key_gone());
    // A code was given: the recovery entry's own failure.
    std::vector<vault::UnlockAttempt> with_code{attempt(T::dpapi, PE::damaged(), 1), attempt(T::recovery, PE::not_accepted(), 2)};
    // With the last argument true, the recovery entry's answer is reported even though the device
    // entry is damaged, because the person has just typed a code and needs to hear about that.
    EXPECT_EQ(pick_unlock_failure(with_code, PE::damaged(), true), PE::not_accepted());

    // Only the dpapi entry, whose key is gone, counts as stale. The tpm entry in the same list is
    // merely unavailable and must be kept.
    EXPECT_EQ(stale_device_entry_ids(one_gone), std::vector<base::Uuid>{one_gone[1].entry_id});
    // A keyring that is locked or just restarted answers Unavailable: a code
    // entered meanwhile keeps its entry, whose key is still there.
    std::vector<vault::UnlockAttempt> keyring_away{attempt(T::dpapi, PE::unavailable(), 1),
                                                   attempt(T::recovery, PE::not_accepted(), 2)};
    EXPECT_TRUE(stale_device_entry_ids(keyring_away).empty());
}

TEST(DecideBoot, DatabaseFailureKinds) {
    EXPECT_EQ(database_failure_kind(db::DbError::sqlite(5, 5, "busy")), BootFailureKind::FileLocked);
    // An extended SQLite code keeps its primary code in the low byte: 262 is 256 + 6, so it
    // belongs to the same locked group as 6.
    EXPECT_EQ(database_failure_kind(db::DbError::sqlite(6, 262, "locked")), BootFailureKind::FileLocked);
    EXPECT_EQ(database_failure_kind(db::DbError::sqlite(13, 13, "full")), BootFailureKind::DiskFull);
    // A code with no kind of its own falls back to Database.
    EXPECT_EQ(database_failure_kind(db::DbError::sqlite(1, 1, "error")), BootFailureKind::Database);
    // The kind follows the SQLite code: code 13 above is DiskFull, while an error made by
    // disk_full() is expected as Database.
    EXPECT_EQ(database_failure_kind(db::DbError::disk_full()), BootFailureKind::Database);
}

}  // namespace
}  // namespace orvane::boot
