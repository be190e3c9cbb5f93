// What the scan of the data folder found and the boot decision over it:
// the state of orvane.db, how the vault was read, the unlock, the database
// opening, and `decide_boot`, the pure table from scan to verdict.
// Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/boot/boot_records.hpp"
#include "orvane/db/database.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

enum class DatabaseFileState : std::uint8_t { Missing, Empty, Plaintext, Present };

enum class VaultReadKind : std::uint8_t { InVaultFile, InBakFile, InBackupCopy, Missing, Unreadable, FromNewerVersion };

struct VaultRead {
    VaultReadKind kind = VaultReadKind::Missing;
    std::optional<vault::VaultFile> file;  // the three kinds that read one

    bool found() const {
        return kind == VaultReadKind::InVaultFile || kind == VaultReadKind::InBakFile ||
               kind == VaultReadKind::InBackupCopy;
    }
};

enum class MissingDatabaseChoice : std::uint8_t { Restore = 1, StartEmpty = 2, FromLeftover = 3 };

struct UnlockNotTried {};
struct UnlockFailed {
    vault::ProtectorError failure;
};
struct UnlockSucceeded {
    vault::ProtectorKind kind;
    base::Uuid entry_id;
    vault::Key ark;
    std::optional<vault::Key> dek;  // set exactly when the key check passed
    std::vector<base::Uuid> stale_entries;

    bool key_check_passed() const { return dek.has_value(); }
};
using UnlockState = std::variant<UnlockNotTried, UnlockFailed, UnlockSucceeded>;

struct OpenNotTried {};
struct OpenSucceeded {
    db::Database database;
};
struct OpenDamaged {};
struct OpenFromNewerVersion {};
struct OpenFailed {
    BootFailureKind kind = BootFailureKind::Database;
};
using DatabaseOpen = std::variant<OpenNotTried, OpenSucceeded, OpenDamaged, OpenFromNewerVersion, OpenFailed>;

struct FolderScan {
    DatabaseFileState database = DatabaseFileState::Missing;
    std::optional<PlaintextSource> legacy;  // InDataFolder or InRoamingFolder
    bool migration_started = false;
    bool migration_swapped = false;
    std::uint64_t backups = 0;
    VaultRead vault;
    bool recovery_secret_given = false;
    UnlockState unlock = UnlockNotTried{};
    DatabaseOpen open = OpenNotTried{};
};

// Pure: reads only the scan.
BootOutcome decide_boot(const FolderScan& scan, std::optional<MissingDatabaseChoice> choice);

// Unavailable -> DeviceUnavailable, KeyGone -> DeviceKeyMissing,
// NotAccepted -> CodeNotAccepted with a code else Denied, Damaged -> VaultDamaged.
RecoveryReason unlock_failure_reason(const vault::ProtectorError& failure, bool code_given);

// Which failure an unlock that failed reports.
vault::ProtectorError pick_unlock_failure(const std::vector<vault::UnlockAttempt>& attempts,
                                          const vault::ProtectorError& worst, bool code_given);
// Device entries (tpm, dpapi, keychain, secret_service) whose failure is not
// Unavailable, in entry order.
std::vector<base::Uuid> stale_device_entry_ids(const std::vector<vault::UnlockAttempt>& attempts);

BootFailureKind database_failure_kind(const db::DbError& error);

}  // namespace orvane::boot
