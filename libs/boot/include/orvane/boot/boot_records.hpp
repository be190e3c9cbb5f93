// The vocabulary of a boot attempt: why the vault needs the user, which step
// failed and how, the verdict of the boot decision, how an unlocked vault came
// to be open, the notices the boot collects and the progress of a long step.
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "orvane/base/result.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

using base::Result;

// In stored-tag order.
enum class RecoveryTag : std::uint8_t {
    DeviceKeyMissing,
    DeviceUnavailable,
    Denied,
    CodeNotAccepted,
    VaultDamaged,
    VaultMissingDbPresent,
    VaultUnreadable,
    WrongKey,
    VaultFromNewerVersion,
    DatabaseMissing,
    DatabaseFromNewerVersion,
    OnlyBackupsFound,
    BackupsWithoutKeyFile,
};

struct RecoveryReason {
    RecoveryTag tag = RecoveryTag::DeviceKeyMissing;
    // VaultMissingDbPresent: backup_copy_found; DatabaseMissing: leftover.
    bool flag = false;

    static RecoveryReason of(RecoveryTag t) { return {t, false}; }
    static RecoveryReason vault_missing(bool backup_copy_found) {
        return {RecoveryTag::VaultMissingDbPresent, backup_copy_found};
    }
    static RecoveryReason database_missing(bool leftover) { return {RecoveryTag::DatabaseMissing, leftover}; }

    friend bool operator==(const RecoveryReason&, const RecoveryReason&) = default;
};

std::string_view recovery_tag_name(RecoveryTag t);
// "device_key_missing", ...; VaultMissingDbPresent by its flag.
std::string_view recovery_cause_code(const RecoveryReason& r);

enum class BootFailureKind : std::uint8_t {
    DiskFull,
    FileLocked,
    NoPermission,
    NoDeviceProtector,
    PlatformNotSupported,
    Conflict,
    Io,
    Database,
};

std::string_view boot_failure_kind_name(BootFailureKind k);

struct BootFailure {
    BootFailureKind kind = BootFailureKind::Io;
    std::string step;
    // NoDeviceProtector: the key's folder, refused as open to others.
    std::optional<std::string> refused_folder;

    friend bool operator==(const BootFailure&, const BootFailure&) = default;
};

// Where a legacy plaintext database lies.
enum class PlaintextSource : std::uint8_t { UnderEncryptedName = 0, InDataFolder = 1, InRoamingFolder = 2 };

std::string_view plaintext_source_name(PlaintextSource s);

// The verdict of the boot decision.
struct Fresh {
    friend bool operator==(const Fresh&, const Fresh&) = default;
};
struct NeedsEncryptionMigration {
    PlaintextSource source = PlaintextSource::InDataFolder;
    bool resume = false;
    bool new_vault = false;
    friend bool operator==(const NeedsEncryptionMigration&, const NeedsEncryptionMigration&) = default;
};
struct OpenUnlocked {
    friend bool operator==(const OpenUnlocked&, const OpenUnlocked&) = default;
};
struct NewDatabaseUnderVault {
    friend bool operator==(const NewDatabaseUnderVault&, const NewDatabaseUnderVault&) = default;
};
struct RestoreMissingDatabase {
    friend bool operator==(const RestoreMissingDatabase&, const RestoreMissingDatabase&) = default;
};
struct CorruptDatabase {
    friend bool operator==(const CorruptDatabase&, const CorruptDatabase&) = default;
};
struct NeedsRecovery {
    RecoveryReason reason;
    friend bool operator==(const NeedsRecovery&, const NeedsRecovery&) = default;
};
struct FailedStep {
    BootFailure failure;
    friend bool operator==(const FailedStep&, const FailedStep&) = default;
};

// Fresh, NeedsEncryptionMigration, Unlocked, NewDatabaseUnderVault,
// RestoreMissingDatabase, Corrupt, NeedsRecovery, Failed.
using BootOutcome = std::variant<Fresh, NeedsEncryptionMigration, OpenUnlocked, NewDatabaseUnderVault,
                                 RestoreMissingDatabase, CorruptDatabase, NeedsRecovery, FailedStep>;

// The debug form logged with "boot decision".
std::string boot_outcome_debug(const BootOutcome& outcome);

enum class OpeningNote : std::uint8_t {
    Plain = 0,
    FirstRun = 1,
    Encrypted = 2,
    NewEmptyDatabase = 3,
    RestoredMissing = 4,
    RestoredDamaged = 5,
    EncryptedLeftover = 6,
};

// The notice an opening adds first; none for the plain openings.
std::optional<std::string> opening_note_text(OpeningNote note, std::optional<std::string_view> backup_name);
// "the backup from 2026-01-05", or "a backup taken before an update".
std::string backup_description(std::string_view file_name);

enum class BootNoticeKind : std::uint8_t {
    KeyFileRepaired,
    DeviceProtectorRestored,
    DeviceKeyNotKept,
    LeftoverKept,
    OldFilesNotDeleted,
    LeftoverInUse,
    UnkeyedBackupsSetAside,
    ChosenBackupFailed,
};

// Which copy the vault was read from, for KeyFileRepaired.
enum class RepairSource : std::uint8_t { BakFile, BackupCopy };

struct BootNotice {
    BootNoticeKind kind = BootNoticeKind::KeyFileRepaired;
    std::uint64_t count = 0;  // OldFilesNotDeleted
    RepairSource repaired_from = RepairSource::BakFile;  // KeyFileRepaired

    friend bool operator==(const BootNotice&, const BootNotice&) = default;
};

std::string_view boot_notice_text(BootNoticeKind kind);

using ProgressPhase = db::ProgressPhase;
std::string_view progress_phase_name(ProgressPhase p);

struct VaultProgress {
    ProgressPhase phase = ProgressPhase::upgrading;
    std::uint32_t step = 0;
    std::uint32_t steps = 0;
    std::optional<std::uint8_t> percent;
    std::optional<std::string> label;

    friend bool operator==(const VaultProgress&, const VaultProgress&) = default;
};

std::string serialize_vault_progress(const VaultProgress& progress);

// Disk full (ENOSPC, EDQUOT) -> DiskFull; refused access or a file held by
// another process (EACCES, EPERM, EBUSY, ETXTBSY) -> FileLocked; else Io.
BootFailureKind classify_os_error(int os_code);
BootFailureKind classify_file_error(const base::Error& error);
// The same rule for a vault-file error that wraps a file error; Io otherwise.
BootFailureKind classify_vault_file_error(const vault::VaultError& error);

// The step labels of the boot.
namespace steps {
inline constexpr std::string_view save_vault = "save the vault";
inline constexpr std::string_view save_vault_backup = "save the vault backup";
inline constexpr std::string_view encrypt_tasks = "encrypt your tasks";
inline constexpr std::string_view set_aside_migration = "set aside the old migration";
inline constexpr std::string_view read_old_database = "read the old database";
inline constexpr std::string_view open_restored_backup = "open the restored backup";
inline constexpr std::string_view keep_backups_aside = "keep your old backups aside";
inline constexpr std::string_view find_unlocked_vault = "find the unlocked vault";
inline constexpr std::string_view create_backups_folder = "create the backups folder";
inline constexpr std::string_view set_aside_damaged = "set aside the damaged database";
inline constexpr std::string_view read_vault = "read the vault";
inline constexpr std::string_view read_vault_backup = "read the vault backup";
inline constexpr std::string_view read_database = "read the database";
inline constexpr std::string_view put_backup_in_place = "put the backup in place";
inline constexpr std::string_view protect_new_key = "protect a new key";
inline constexpr std::string_view list_backups = "list the backups";
inline constexpr std::string_view finish_erasing = "finish erasing your data";
inline constexpr std::string_view find_data_folder = "find its data folder";
inline constexpr std::string_view create_recovery_kit = "create the Recovery Kit";
inline constexpr std::string_view create_database = "create the database";
inline constexpr std::string_view create_data_folder = "create its data folder";
inline constexpr std::string_view create_new_key = "create a new key";
inline constexpr std::string_view create_new_database = "create a new database";
inline constexpr std::string_view open_encrypted_database = "open the encrypted database";
inline constexpr std::string_view move_tasks = "move your tasks";
inline constexpr std::string_view open_tasks = "open your tasks";

inline constexpr std::string_view known[] = {
    save_vault, save_vault_backup, encrypt_tasks, set_aside_migration, read_old_database,
    open_restored_backup, keep_backups_aside, find_unlocked_vault, create_backups_folder, set_aside_damaged,
    read_vault, read_vault_backup, read_database, put_backup_in_place, protect_new_key,
    list_backups, finish_erasing, find_data_folder, create_recovery_kit, create_database,
    create_data_folder, create_new_key, create_new_database, open_encrypted_database, move_tasks,
    open_tasks,
};
}  // namespace steps

inline BootFailure boot_failure(BootFailureKind kind, std::string_view step) { return {kind, std::string(step)}; }

}  // namespace orvane::boot
