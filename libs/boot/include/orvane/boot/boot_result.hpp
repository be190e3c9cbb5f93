// The end of one boot attempt: the unlocked vault as the boot hands it on
// (`OpenedVault`) with the opened database, or a locked state. Plain values;
// a result moves from the boot-attempt thread to whoever applies it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/boot/boot_records.hpp"
#include "orvane/db/database.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::boot {

struct OpenedVault {
    vault::VaultFile file;
    vault::Key ark;
    vault::Key dek;
    vault::ProtectorKind opener_kind;
    base::Uuid opener_entry;
    vault::ProtectorKind bootstrap_kind;
    std::optional<vault::ProtectorKind> hardware_kind;
    // The hardware protector worked in this run.
    bool hardware_proven = false;
    // Entries removed from the vault whose platform keys are still to go.
    std::vector<base::Uuid> old_hardware_keys;
    OpeningNote opening = OpeningNote::Plain;
    std::vector<BootNotice> notices;
    // The Recovery Kit secret of a vault this boot created.
    std::optional<vault::Secret16> pending_secret;
    std::optional<std::string> restored_backup;
};

struct BootUnlocked {
    OpenedVault vault;
    db::Database database;
};
struct BootNeedsRecovery {
    RecoveryReason reason;
    std::uint64_t backups = 0;
};
struct BootCorrupt {
    std::optional<std::string> cause;
    std::uint64_t backups = 0;
};
struct BootFailed {
    BootFailure failure;
};

using BootResult = std::variant<BootUnlocked, BootNeedsRecovery, BootCorrupt, BootFailed>;

}  // namespace orvane::boot
