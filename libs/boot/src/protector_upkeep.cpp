/*
 * Maintains the protector entries of an unlocked vault: enrols the hardware protector, drops the
 * bootstrap one once the hardware one has proved itself, and deletes device keys whose entries
 * were replaced. upkeep_device_keys drives the steps under the session's upkeep lock. The steps
 * share state through OpenedVault: enrolment sets hardware_kind and hardware_proven, which the
 * drop demands, and removed hardware entry ids gather in old_hardware_keys. A device key is
 * deleted after the vault file without its entry has been saved, so a failed save can't leave a
 * stored entry without its key.
 */
#include "orvane/boot/protector_upkeep.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "orvane/vault/data_key.hpp"
#include "orvane/vault/retired_keys.hpp"
#include "orvane/vault/storage.hpp"
#include "orvane/vault/tpm_protector.hpp"
#include "protector_names.hpp"

namespace orvane::boot {

namespace {

// Names for the log, which differ from the enumerators: KeyGone reads "KeyMissing" and Damaged
// reads "Corrupt".
std::string_view failure_name(const vault::ProtectorError& e) {
    switch (e.kind) {
        case vault::ProtectorError::Kind::Unavailable: return "Unavailable";
        case vault::ProtectorError::Kind::KeyGone: return "KeyMissing";
        case vault::ProtectorError::Kind::NotAccepted: return "Denied";
        case vault::ProtectorError::Kind::Damaged: return "Corrupt";
    }
    // Reached just for a value outside the enum, since each case returns.
    return "";
}

bool has_kind(const vault::VaultFile& file, const vault::ProtectorKind& kind) {
    for (const auto& e : file.protectors)
        if (e.kind == kind) return true;
    return false;
}

}  // namespace

// A refusal carries its cause, so NotAccepted comes out as "Refused(Denied)". What matches none of
// the tests is NoHardware.
std::string enrolment_debug(const Enrolment& e) {
    if (const auto* r = std::get_if<Refused>(&e)) return "Refused(" + std::string(failure_name(r->failure)) + ")";
    if (std::holds_alternative<Enrolled>(e)) return "Enrolled";
    if (std::holds_alternative<AlreadyEnrolled>(e)) return "AlreadyEnrolled";
    return "NoHardware";
}

// An entry of this kind counts as enrolled once it is known to open the vault. One that doesn't is
// replaced by a new entry, so calling this at each start repairs a lost device key.
Result<Enrolment, BootFailure> enrol_hardware_protector(const DataFolder& folder, OpenedVault& vault,
                                                         std::string_view provider, vault::Protector& protector,
                                                         const base::Logger& log) {
    (void)provider;  // the protector already speaks to its provider
    if (!protector.is_available()) return NoHardware{};
    const auto kind = protector.kind();
    std::vector<base::Uuid> noted;
    if (has_kind(vault.file, kind)) {
        // The proof must belong to this kind; another kind's success says nothing about this
        // protector.
        bool working = vault.hardware_proven && vault.hardware_kind == kind;
        if (!working) {
            // The trial unlock gets this single protector, so success can't come from another one.
            vault::Protector* only[] = {&protector};
            working = vault::unlock_with_protectors(vault.file, only).outcome.has_value();
        }
        if (working) {
            vault.hardware_kind = kind;
            vault.hardware_proven = true;
            return AlreadyEnrolled{};
        }
        // Noted before the add: the new entry has the same kind and would otherwise be removed
        // with the old ones.
        for (const auto& e : vault.file.protectors)
            if (e.kind == kind) noted.push_back(e.id);
    }
    // Adding comes before removing, so a failed add returns with the old entries still in the
    // list.
    auto added = vault::add_protector(vault.file, vault.ark, protector, vault::now_instant());
    if (!added) {
        // Hardware that went away after the first check is reported like hardware that was never
        // there, not as a refusal.
        if (added.error().kind == vault::ProtectorError::Kind::Unavailable) return NoHardware{};
        return Refused{added.error()};
    }
    std::vector<base::Uuid> removed;
    for (const auto& id : noted)
        if (vault::remove_protector_entry(vault.file, id)) removed.push_back(id);
    // The name contains the entry's own id, which is known once add_protector has returned it.
    for (auto& e : vault.file.protectors)
        if (e.id == *added)
            e.meta["key_name"] = "Orvane-" + vault.file.vault_id.to_string() + "-" + e.id.to_string();
    if (auto saved = vault::save_vault_file(vault.file, folder.path, !removed.empty(), false); !saved)
        return std::unexpected(boot_failure(classify_vault_file_error(saved.error()), steps::save_vault));
    // Queued after the save, for upkeep_device_keys to delete the keys themselves.
    if (kind.is_hardware())
        vault.old_hardware_keys.insert(vault.old_hardware_keys.end(), removed.begin(), removed.end());
    log.info("hardware protector enrolled", {{"kind", std::string(protector_log_name(kind))}});
    vault.hardware_kind = kind;
    vault.hardware_proven = true;
    return Enrolled{};
}

// False means a condition wasn't met and nothing changed; an error means the save failed.
Result<bool, BootFailure> drop_bootstrap_protector(const DataFolder& folder, OpenedVault& vault, bool allow,
                                                   const base::Logger& log) {
    if (!vault.hardware_kind || !allow || !vault.hardware_proven) return false;
    // If the bootstrap kind is the hardware kind, removing it would take away the very entry that
    // was just proven.
    if (vault.bootstrap_kind == *vault.hardware_kind || vault.file.protectors.empty()) return false;
    // The hardware and recovery entries must be in the file itself, not just flagged in memory,
    // before another way in is given up.
    if (!has_kind(vault.file, *vault.hardware_kind) ||
        !has_kind(vault.file, vault::ProtectorKind(vault::ProtectorKind::Tag::recovery)) ||
        !has_kind(vault.file, vault.bootstrap_kind))
        return false;
    // Copied whole so that a failed save can put the memory state back; otherwise the session
    // would go on without the bootstrap entry.
    const vault::VaultFile before = vault.file;
    // Ids are collected first because the removal changes the list being walked.
    std::vector<base::Uuid> ids;
    for (const auto& e : vault.file.protectors)
        if (e.kind == vault.bootstrap_kind) ids.push_back(e.id);
    std::vector<base::Uuid> removed;
    for (const auto& id : ids)
        if (vault::remove_protector_entry(vault.file, id)) removed.push_back(id);
    if (auto saved = vault::save_vault_file(vault.file, folder.path, true, false); !saved) {
        vault.file = before;
        return std::unexpected(boot_failure(classify_vault_file_error(saved.error()), steps::save_vault));
    }
    if (vault.bootstrap_kind.is_hardware())
        vault.old_hardware_keys.insert(vault.old_hardware_keys.end(), removed.begin(), removed.end());
    log.info("bootstrap protector removed", {{"kind", std::string(protector_log_name(vault.bootstrap_kind))}});
    return true;
}

// Takes the upkeep lock itself, so call it without holding that lock. The result is the number of
// keys still waiting; it is also 0 when the session is erasing or has no data folder.
std::size_t delete_pending_device_keys(VaultSession& session, std::string_view provider, vault::Protector& tpm) {
    (void)provider;
    std::lock_guard lock(session.upkeep_lock());
    if (session.erasing() || !session.data_folder()) return 0;
    return vault::delete_pending_device_keys(
        session.data_folder()->path, [&](const vault::ProtectorContext& ctx) { return tpm.delete_key(ctx); },
        session.log());
}

void upkeep_device_keys(VaultSession& session, vault::Protector& tpm, const base::Logger& log) {
    const auto provider = vault::kPlatformCryptoProvider;
    const auto& vault_log = session.log();
    if (const auto left = delete_pending_device_keys(session, provider, tpm); left > 0)
        log.info("old device keys wait for the next start", {{"left", static_cast<std::int64_t>(left)}});

    // Taken after the call above, which locks and releases the same lock. From here to the end of
    // the function the upkeep is one unit.
    std::lock_guard upkeep(session.upkeep_lock());
    auto enrolled = session.with_open_vault([&](std::optional<OpenedVault>& opened) -> Result<Enrolment, BootFailure> {
        if (session.erasing() || !opened)
            return std::unexpected(boot_failure(BootFailureKind::Io, steps::find_unlocked_vault));
        if (!session.data_folder()) return std::unexpected(boot_failure(BootFailureKind::Io, steps::find_data_folder));
        const auto& folder = *session.data_folder();
        auto outcome = enrol_hardware_protector(folder, *opened, provider, tpm, vault_log);
        // Emptying the list while reading it means a later run doesn't try these ids again.
        const auto old_keys = std::exchange(opened->old_hardware_keys, {});
        // Clamped rather than cut: a version of 4294967296 becomes 4294967295, where a plain cast
        // would give 0.
        const auto version = static_cast<std::uint32_t>(std::min<std::uint64_t>(opened->file.version, UINT32_MAX));
        for (const auto& id : old_keys) {
            if (auto deleted = tpm.delete_key({opened->file.vault_id.to_string(), id.to_string(), version}))
                vault_log.info("old device key deleted");
            else
                vault_log.warn("old device key could not be deleted", {{"error", deleted.error().text()}});
        }
        // NoHardware and Refused also arrive as values, so a present outcome alone doesn't mean
        // the hardware works.
        const bool works = outcome && (std::holds_alternative<Enrolled>(*outcome) ||
                                       std::holds_alternative<AlreadyEnrolled>(*outcome));
        if (works && vault::recovery_kit_verified(opened->file)) {
            // A failed drop is logged and the enrolment outcome is still returned, since the vault
            // keeps its bootstrap entry.
            if (auto dropped = drop_bootstrap_protector(folder, *opened, true, vault_log))
                vault_log.info("kit confirmed, hardware works", {{"bootstrap_removed", *dropped}});
            else
                vault_log.warn("bootstrap protector not removed",
                               {{"kind", std::string(boot_failure_kind_name(dropped.error().kind))},
                                {"step", dropped.error().step}});
        }
        return outcome;
    });
    if (enrolled)
        log.info("hardware protector enrolment", {{"enrolment", enrolment_debug(*enrolled)}});
    else
        log.warn("hardware protector enrolment failed",
                 {{"kind", std::string(boot_failure_kind_name(enrolled.error().kind))}, {"step", enrolled.error().step}});
}

}  // namespace orvane::boot
