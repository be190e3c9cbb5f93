// One boot attempt: scan the data folder, read and unlock the vault, open the
// database, decide, and carry the verdict out (first run, migration hand-over,
// restore, a new empty database, or finishing the open). Blocking; runs on
// the boot-attempt thread, one attempt at a time (the caller serialises).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/clock.hpp"
#include "orvane/base/log.hpp"
#include "orvane/boot/boot_decision.hpp"
#include "orvane/boot/boot_result.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/db/open_options.hpp"
#include "orvane/vault/protector.hpp"

namespace orvane::boot {

// This computer's protectors: the bootstrap one (always) and the hardware one
// when there is one. The caller owns them for the attempt.
struct DeviceProtectors {
    vault::Protector* bootstrap = nullptr;
    vault::Protector* hardware = nullptr;
};

using ProgressCallback = std::function<void(const VaultProgress&)>;

// The plaintext migration's input as the boot hands it over.
struct MigrationJob {
    fs::path plaintext;  // orvane_todo.db in the data folder
    fs::path target;     // orvane.db
    const vault::Key* dek = nullptr;
    const DataFolder* folder = nullptr;
    const ProgressCallback* progress = nullptr;
};
struct MigrationOutcome {
    // A plaintext file could not be deleted yet (queued for the next start).
    bool plaintext_left_in_use = false;
};

// A restore from the backups folder into `target`.
struct RestoreJob {
    fs::path backups;
    fs::path target;
    std::optional<std::string> backup;  // none: the newest that verifies
    const vault::Key* dek = nullptr;
    const ProgressCallback* progress = nullptr;
};

// What the boot calls beyond the vault and the database core. An absent
// migration fails the migration step; an absent restore restores nothing.
struct BootServices {
    std::function<db::DbResult<MigrationOutcome>(const MigrationJob&)> migrate;
    // The restored backup's file name, or none when no backup passed.
    std::function<db::DbResult<std::optional<std::string>>(const RestoreJob&)> restore;
    db::OpenOptions open_options;
    base::Logger log;
    const base::Clock* clock = nullptr;  // the system clock when null
    // Called before each attempt the user asked for (all but the first
    // open): a protector that stopped answering earlier is asked again.
    std::function<void()> user_asked;
    // The device protector's key folder when it is refused as open to
    // others, so that a failure can say what to do about it.
    std::function<std::optional<fs::path>()> refused_key_folder;

    const base::Clock& clock_or_system() const;
};

struct BootInputs {
    DataFolder folder;
    DeviceProtectors protectors;
    ProgressCallback progress;
    std::optional<vault::Secret16> recovery_secret;
    std::optional<MissingDatabaseChoice> choice;
    std::optional<std::string> chosen_backup;
};

BootResult run_vault_boot(const BootInputs& inputs, const BootServices& services);
// The fresh start that sets unkeyed backups aside first.
BootResult boot_fresh_keeping_backups(const BootInputs& inputs, const BootServices& services);

Result<DatabaseFileState, base::Error> database_file_state(const fs::path& path);
Result<VaultRead, BootFailure> read_vault_for_boot(const DataFolder& folder);
Result<FolderScan, BootFailure> scan_data_folder(const BootInputs& inputs, const BootServices& services);
// Listed backups (none when the folder is absent or a link).
Result<std::uint64_t, db::DbError> count_backups(const DataFolder& folder, const base::Clock& clock);

// The vault as unlocked, before the boot finishes it.
struct UnlockedVault {
    vault::VaultFile file;
    vault::Key ark;
    vault::Key dek;
    vault::ProtectorKind opener_kind;
    base::Uuid opener_entry;
    std::vector<base::Uuid> stale_entries;
    std::optional<RepairSource> repaired_from;
    std::optional<vault::Secret16> pending_secret;
};

Result<UnlockedVault, BootFailure> create_new_vault(const DataFolder& folder, const DeviceProtectors& protectors,
                                                    const base::Clock& clock);

struct Opening {
    OpeningNote note = OpeningNote::Plain;
    std::optional<std::string> restored_backup;
};

BootResult finish_unlocked_boot(const DataFolder& folder, const DeviceProtectors& protectors, UnlockedVault vault,
                                db::Database database, Opening opening, std::vector<BootNotice> notices,
                                const BootServices& services);

}  // namespace orvane::boot
