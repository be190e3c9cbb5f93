/*
 * Creates the vault on a first run and turns an unlocked vault into the final boot result. Both
 * paths save in the same order: the vault file, the backups folder, then a copy of the vault file
 * inside it. A vault opened by recovery also loses stale protector entries and is offered a new
 * device protector on the way, while other openers cause a write only after a repair. The keys are
 * moved from one result struct to the next.
 */
#include "orvane/base/files.hpp"
#include "orvane/boot/file_safety.hpp"
#include "orvane/boot/vault_boot.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::boot {

// Nothing reaches the disk until the file holds both a device protector and a recovery one, so a
// failure before that leaves no half-protected vault behind.
Result<UnlockedVault, BootFailure> create_new_vault(const DataFolder& folder, const DeviceProtectors& protectors,
                                                    const base::Clock& clock) {
    auto fail = [](BootFailureKind kind, std::string_view step) { return std::unexpected(boot_failure(kind, step)); };
    auto dek = vault::generate_key();
    if (!dek) return fail(BootFailureKind::Io, steps::create_new_key);
    auto ark = vault::generate_key();
    if (!ark) return fail(BootFailureKind::Io, steps::create_new_key);
    auto secret = vault::random_secret_16();
    if (!secret) return fail(BootFailureKind::Io, steps::create_new_key);
    // Keys and secret wipe themselves on every way out of here.

    const auto now = vault::Instant::from_time_point(clock.now());
    auto file = vault::new_vault_file(*ark, *dek, now);
    if (!file) return fail(BootFailureKind::NoDeviceProtector, steps::protect_new_key);
    if (!protectors.bootstrap) return fail(BootFailureKind::NoDeviceProtector, steps::protect_new_key);
    auto bootstrap_id = vault::add_protector(*file, *ark, *protectors.bootstrap, now);
    if (!bootstrap_id) return fail(BootFailureKind::NoDeviceProtector, steps::protect_new_key);
    {
        // The inner scope ends the recovery protector's life before the file is saved.
        auto recovery = vault::RecoveryProtector::from_secret(*secret);
        if (!recovery || !vault::add_protector(*file, *ark, *recovery, now))
            return fail(BootFailureKind::Io, steps::create_recovery_kit);
    }
    // Nothing is rolled back after this save: if the backups folder or the copy fails, the vault
    // file stays on disk though the call reports failure.
    if (auto saved = vault::save_vault_file(*file, folder.path, false, false); !saved)
        return fail(classify_vault_file_error(saved.error()), steps::save_vault);
    const fs::path backups = folder.path / names::backups;
    if (auto made = base::create_folders(backups); !made)
        return fail(classify_file_error(made.error()), steps::create_backups_folder);
    if (auto copy = vault::save_vault_backup_copy(*file, backups, false); !copy)
        return fail(classify_vault_file_error(copy.error()), steps::save_vault_backup);

    UnlockedVault out;
    out.file = std::move(*file);
    out.ark = std::move(*ark);
    out.dek = std::move(*dek);
    // The bootstrap protector is recorded as the opener, as if it had just unlocked the vault.
    out.opener_kind = protectors.bootstrap->kind();
    out.opener_entry = *bootstrap_id;
    out.pending_secret = std::move(*secret);
    return out;
}

// A device protector that can't be added isn't fatal here and becomes a notice; a failed save ends
// the boot.
BootResult finish_unlocked_boot(const DataFolder& folder, const DeviceProtectors& protectors, UnlockedVault vault,
                                db::Database database, Opening opening, std::vector<BootNotice> notices,
                                const BootServices& services) {
    if (vault.repaired_from) notices.push_back({BootNoticeKind::KeyFileRepaired, 0, *vault.repaired_from});

    std::vector<base::Uuid> old_hardware_keys;
    bool save = false;
    bool refresh_bak = false;
    if (vault.opener_kind.tag() == vault::ProtectorKind::Tag::recovery) {
        for (const auto& id : vault.stale_entries) {
            auto removed = vault::remove_protector_entry(vault.file, id);
            if (!removed) continue;  // never the last entry
            // Set only when an entry is really removed; with no stale entry the flag stays false.
            refresh_bak = true;
            if (removed->kind.is_hardware()) old_hardware_keys.push_back(id);
        }
        const auto now = vault::Instant::from_time_point(services.clock_or_system().now());
        // Without a bootstrap protector an unavailable error is made up, so both cases end in the
        // same warning and notice.
        auto added = protectors.bootstrap ? vault::add_protector(vault.file, vault.ark, *protectors.bootstrap, now)
                                          : Result<base::Uuid, vault::ProtectorError>(
                                                std::unexpected(vault::ProtectorError::unavailable()));
        if (added) {
            notices.push_back({BootNoticeKind::DeviceProtectorRestored});
        } else {
            services.log.warn("no device protector after recovery", {{"error", added.error().text()}});
            notices.push_back({BootNoticeKind::DeviceKeyNotKept});
        }
        // Saves even if no protector was added, since stale entries may be gone from the file in
        // memory.
        save = true;
    } else if (vault.repaired_from) {
        save = true;
    }
    if (save) {
        if (auto saved = vault::save_vault_file(vault.file, folder.path, refresh_bak, false); !saved)
            return BootFailed{boot_failure(classify_vault_file_error(saved.error()), steps::save_vault)};
        const fs::path backups = folder.path / names::backups;
        if (auto made = base::create_folders(backups); !made)
            return BootFailed{boot_failure(classify_file_error(made.error()), steps::create_backups_folder)};
        if (auto copy = vault::save_vault_backup_copy(vault.file, backups, false); !copy)
            return BootFailed{boot_failure(classify_vault_file_error(copy.error()), steps::save_vault_backup)};
    }

    OpenedVault opened;
    // The file and keys are moved out here, so saving and adding protectors has to be finished by
    // now.
    opened.file = std::move(vault.file);
    opened.ark = std::move(vault.ark);
    opened.dek = std::move(vault.dek);
    opened.opener_kind = vault.opener_kind;
    opened.opener_entry = vault.opener_entry;
    if (protectors.bootstrap) opened.bootstrap_kind = protectors.bootstrap->kind();
    if (protectors.hardware) {
        opened.hardware_kind = protectors.hardware->kind();
        // Set when the vault was opened by the same kind as the hardware protector at hand; an
        // opening by another kind doesn't prove that this one works.
        opened.hardware_proven = *opened.hardware_kind == vault.opener_kind;
    }
    opened.old_hardware_keys = std::move(old_hardware_keys);
    opened.opening = opening.note;
    opened.restored_backup = std::move(opening.restored_backup);
    opened.notices = std::move(notices);
    opened.pending_secret = std::move(vault.pending_secret);
    return BootUnlocked{std::move(opened), std::move(database)};
}

}  // namespace orvane::boot
