/*
 * Gathers what a boot needs to know about the data folder into one FolderScan: the state of the
 * database file, an older plaintext database, a started migration, the number of backups and the
 * vault file. With a vault file at hand it tries to unlock it, and with a data key it tries to
 * open the database. Folder reads that fail stop the scan with a failure naming the step, whereas
 * a failed unlock or open is recorded in the scan as a finding.
 */
#include <sys/stat.h>

#include <cerrno>

#include "database_gate.hpp"
#include "orvane/boot/backup_listing.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {

const base::Clock& BootServices::clock_or_system() const { return clock ? *clock : system_clock_source(); }

// Only ENOENT counts as missing. Another error, such as a folder that may not be entered, is
// returned as an error, so an unreachable database is never taken for an absent one. Size is
// tested before content, so a file of 0 bytes is Empty and is not probed for plaintext.
Result<DatabaseFileState, base::Error> database_file_state(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return DatabaseFileState::Missing;
        base::Error e = base::Error::io("cannot read the metadata of " + path.string());
        e.os_code = errno;
        return std::unexpected(e);
    }
    if (st.st_size == 0) return DatabaseFileState::Empty;
    auto plaintext = TRY(is_plaintext_sqlite(path));
    return plaintext ? DatabaseFileState::Plaintext : DatabaseFileState::Present;
}

// Tries the vault file first and the copy among the backups second. The copy is reached only if
// the first was absent or damaged. With no copy either, damaged_seen decides the answer: a corrupt
// vault file gives Unreadable, an absent one gives Missing.
Result<VaultRead, BootFailure> read_vault_for_boot(const DataFolder& folder) {
    using K = vault::VaultError::Kind;
    bool damaged_seen = false;
    auto loaded = vault::load_vault(folder.path);
    if (loaded) {
        auto kind = loaded->note ? VaultReadKind::InBakFile : VaultReadKind::InVaultFile;
        return VaultRead{kind, std::move(loaded->file)};
    }
    switch (loaded.error().kind()) {
        // Ends the search at once, so an older copy isn't used in place of a vault file written by
        // a newer version.
        case K::UnsupportedVersion: return VaultRead{VaultReadKind::FromNewerVersion, std::nullopt};
        case K::Io:
            return std::unexpected(boot_failure(classify_vault_file_error(loaded.error()), steps::read_vault));
        case K::NotFound: break;
        case K::Corrupt:
        case K::BothUnusable: damaged_seen = true; break;
        default: return std::unexpected(boot_failure(BootFailureKind::Io, steps::read_vault));
    }
    auto copy = vault::read_vault_file(folder.path / names::backups / names::vault_backup_copy);
    if (copy) return VaultRead{VaultReadKind::InBackupCopy, std::move(*copy)};
    // A file named backups holds no copy: that is a missing copy, not a fault.
    auto copy_kind = copy.error().kind();
    if (copy_kind == K::Io && copy.error().os_code() == ENOTDIR) copy_kind = K::NotFound;
    switch (copy_kind) {
        case K::NotFound:
            return VaultRead{damaged_seen ? VaultReadKind::Unreadable : VaultReadKind::Missing, std::nullopt};
        case K::Corrupt:
        case K::BothUnusable: return VaultRead{VaultReadKind::Unreadable, std::nullopt};
        case K::UnsupportedVersion: return VaultRead{VaultReadKind::FromNewerVersion, std::nullopt};
        case K::Io:
            return std::unexpected(boot_failure(classify_vault_file_error(copy.error()), steps::read_vault_backup));
        default: return std::unexpected(boot_failure(BootFailureKind::Io, steps::read_vault_backup));
    }
}

Result<std::uint64_t, db::DbError> count_backups(const DataFolder& folder, const base::Clock& clock) {
    const fs::path dir = folder.path / names::backups;
    std::error_code ec;
    // symlink_status doesn't follow links, so a symlink named backups counts as zero, as does a
    // plain file or no entry at all.
    if (fs::symlink_status(dir, ec).type() != fs::file_type::directory) return std::uint64_t{0};
    auto listed = TRY(list_backups(dir, clock));
    return static_cast<std::uint64_t>(listed.size());
}

namespace {

// Offers the protectors in the order hardware, bootstrap, recovery code. A secret that can't be
// made into a protector doesn't stop the device protectors from being tried.
UnlockState unlock_vault_file(const vault::VaultFile& file, const BootInputs& inputs) {
    std::vector<vault::Protector*> protectors;
    if (inputs.protectors.hardware) protectors.push_back(inputs.protectors.hardware);
    if (inputs.protectors.bootstrap) protectors.push_back(inputs.protectors.bootstrap);
    // Declared at this level because the protectors list keeps a pointer to it, which must stay
    // valid through the unlock call. The list must not be used after the reset below.
    std::optional<vault::RecoveryProtector> recovery;
    bool code_not_tried = false;
    if (inputs.recovery_secret) {
        if (auto made = vault::RecoveryProtector::from_secret(*inputs.recovery_secret)) {
            recovery.emplace(std::move(*made));
            protectors.push_back(&*recovery);
        } else {
            code_not_tried = true;
        }
    }
    auto result = vault::unlock_with_protectors(file, protectors);
    recovery.reset();  // wipes the derived key
    if (!result.outcome) {
        // A code that could not be tried is not a wrong code.
        if (code_not_tried) return UnlockFailed{vault::ProtectorError::unavailable()};
        return UnlockFailed{pick_unlock_failure(result.attempts, result.outcome.error(), inputs.recovery_secret.has_value())};
    }
    UnlockSucceeded out;
    out.entry_id = result.outcome->entry_id;
    out.ark = std::move(result.outcome->ark);
    for (const auto& entry : file.protectors)
        if (entry.id == out.entry_id) out.kind = entry.kind;
    // A data key that can't be unwrapped still returns UnlockSucceeded, but with dek and the stale
    // entries left unset. Callers therefore have to ask key_check_passed before using dek.
    if (auto dek = vault::unwrap_dek(file, out.ark)) {
        out.dek = std::move(*dek);
        out.stale_entries = stale_device_entry_ids(result.attempts);
    }
    return out;
}

}  // namespace

Result<FolderScan, BootFailure> scan_data_folder(const BootInputs& inputs, const BootServices& services) {
    const DataFolder& folder = inputs.folder;
    FolderScan scan;
    auto state = database_file_state(folder.path / names::database);
    if (!state) return std::unexpected(boot_failure(classify_file_error(state.error()), steps::read_database));
    scan.database = *state;

    // The data folder wins: the roaming folder is looked at only when no plaintext file of that
    // name was found here.
    auto legacy_here = is_plaintext_sqlite(folder.path / names::legacy);
    if (!legacy_here) return std::unexpected(boot_failure(classify_file_error(legacy_here.error()), steps::read_old_database));
    if (*legacy_here) {
        scan.legacy = PlaintextSource::InDataFolder;
    } else if (folder.roaming) {
        auto roaming = is_plaintext_sqlite(*folder.roaming / names::legacy);
        if (!roaming) return std::unexpected(boot_failure(classify_file_error(roaming.error()), steps::read_old_database));
        if (*roaming) scan.legacy = PlaintextSource::InRoamingFolder;
    }

    scan.migration_started = path_exists(folder.path / names::migration);
    // The swap is asked about only when a migration has started, so migration_swapped implies
    // migration_started.
    scan.migration_swapped = scan.migration_started && migration_reached_swap(folder);

    auto backups = count_backups(folder, services.clock_or_system());
    if (!backups) return std::unexpected(boot_failure(database_failure_kind(backups.error()), steps::list_backups));
    scan.backups = *backups;

    scan.vault = TRY(read_vault_for_boot(folder));
    scan.recovery_secret_given = inputs.recovery_secret.has_value();
    if (scan.vault.found()) scan.unlock = unlock_vault_file(*scan.vault.file, inputs);

    const auto* unlocked = std::get_if<UnlockSucceeded>(&scan.unlock);
    // All these conditions must hold before the file is opened. A started migration leaves it
    // alone even with the right key, and a plaintext, empty or missing file is never opened with
    // the data key.
    if (!scan.migration_started && scan.database == DatabaseFileState::Present && unlocked &&
        unlocked->key_check_passed()) {
        auto opened = detail::open_database(folder.path / names::database, *unlocked->dek, inputs.progress,
                                            services.open_options);
        if (opened) {
            scan.open = OpenSucceeded{std::move(*opened)};
        } else if (opened.error().is_wrong_key_or_corrupt()) {
            scan.open = OpenDamaged{};
        } else if (opened.error().is_schema_from_newer_version()) {
            scan.open = OpenFromNewerVersion{};
        } else {
            // The remaining errors are logged and kept as OpenFailed, so the caller still gets the
            // rest of the scan.
            services.log.error("database open failed", {{"kind", std::string(db::db_error_kind(opened.error()))}});
            scan.open = OpenFailed{database_failure_kind(opened.error())};
        }
    }
    return scan;
}

}  // namespace orvane::boot
