/*
 * Moves an open vault to another ARK while its data key stays the same: either to a freshly
 * generated ARK with a new Recovery Kit, or to the ARK an account already uses. Both paths build a
 * separate PreparedVault, wrap the data key in it, enroll protectors, check that it opens to the
 * same data key, and only then hand it to rotate_vault_keys. The open vault takes over the new
 * file and ARK once that call has succeeded. Both operations hold key_operation_ throughout, so on
 * one object they can't overlap.
 */
#include "orvane/sync/identity/account_keys.hpp"

#include "orvane/ipc/error_codes.hpp"
#include "orvane/sync/locked_failure.hpp"
#include "orvane/lock/kit/kit_records.hpp"
#include "orvane/lock/policy/policy.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"
#include "orvane/vault/retired_keys.hpp"
#include "orvane/vault/rotation.hpp"

namespace orvane::sync {
namespace {

ipc::Failure coded(std::string_view code) { return ipc::Failure::coded(code); }

// The app-lock policy file beside vault.json, sealed under the ARK.
class PolicyFile final : public vault::LockPolicyStore {
public:
    explicit PolicyFile(std::filesystem::path folder) : folder_(std::move(folder)) {}
    Opened open(const vault::Key& ark, std::string_view vault_id) override {
        // A vault id that isn't a UUID counts as unreadable, not missing: missing is kept for the
        // case where the loader itself finds no policy.
        auto id = base::Uuid::parse(vault_id);
        if (!id) return {State::unreadable, {}};
        auto loaded = lock::load_lock_policy(folder_, ark, *id);
        if (std::holds_alternative<lock::PolicyMissing>(loaded)) return {State::missing, {}};
        if (std::holds_alternative<lock::PolicyInvalid>(loaded)) return {State::unreadable, {}};
        auto text = lock::write_lock_policy(std::get<lock::LockPolicy>(loaded));
        // Parsing with exceptions off yields a discarded value on bad text instead of throwing
        // through the rotation.
        return {State::opened, nlohmann::json::parse(text, nullptr, false)};
    }
    vault::Result<void, vault::SourceError> seal(const vault::Key& ark, std::string_view vault_id,
                                                 const nlohmann::json& policy) override {
        auto id = base::Uuid::parse(vault_id);
        // The JSON goes through the policy parser and the parsed form is what gets saved, so JSON
        // that isn't a lock policy is refused before the file is touched.
        auto parsed = lock::parse_lock_policy(policy.dump());
        if (!id || !parsed) return std::unexpected(vault::SourceError::of("the lock policy doesn't read"));
        auto saved = lock::save_lock_policy(folder_, ark, *id, *parsed);
        if (!saved) return std::unexpected(vault::SourceError::of(saved.error()));
        return {};
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

// Works on a copy of the vault file from start to finish. Each failure before rotate_vault_keys
// leaves the open vault's file and ARK as they were; the kit is shown only after the save.
ipc::Outcome<lock::NewKit> AccountKeys::rotate_account_keys(lock::RecoveryKit& kit,
                                                            const lock::RotationOptions& options) {
    std::lock_guard operation(key_operation_);
    auto& session = kit.session();
    if (session.erasing() || !session.data_folder() || !options.bootstrap) return std::unexpected(locked_failure());
    const auto folder = session.data_folder()->path;
    const vault::Instant now = options.now;

    return session.with_open_vault([&](std::optional<boot::OpenedVault>& v) -> ipc::Outcome<lock::NewKit> {
        if (!v) return std::unexpected(locked_failure());
        // Asked before any key is made, so a refusal during the cooldown has nothing to take back.
        if (vault::rotation_cooldown_end(v->file.extra, now, options.min_interval_seconds))
            return std::unexpected(coded(lock::keys_code::just_rotated));
        auto new_ark = vault::generate_key();
        if (!new_ark) return std::unexpected(coded("KEYS_NOT_CREATED"));
        // The data key is unwrapped with the old ARK and wrapped again under the new one. Its
        // value doesn't change, so what it encrypts needs no rewriting.
        auto dek = vault::unwrap_dek(v->file, v->ark);
        if (!dek) return std::unexpected(coded("KEYS_UNREADABLE"));

        vault::PreparedVault prepared;
        prepared.file = v->file;
        // The old protectors open to the old ARK, so none may stay in the copy. The bootstrap,
        // optional hardware and recovery ones are enrolled afresh below.
        prepared.file.protectors.clear();
        if (!vault::wrap_dek(prepared.file, *new_ark, *dek)) return std::unexpected(coded("KEYS_NOT_WRAPPED"));
        // rotate_vault_keys works on this session, and its file and ARK are copied back into the
        // open vault at the end. Until then v still describes the old state.
        vault::VaultSession current{v->file, v->ark, v->hardware_proven};
        if (auto kept = vault::record_previous_export_keys(prepared.file, current, v->ark, *new_ark, now, log_); !kept)
            return std::unexpected(ipc::Failure(kept.error().text()));
        prepared.file.extra["keys_rotated_at"] = vault::format_stored_instant(now);
        auto enrolled = vault::protect_rotated_keys(prepared.file, *new_ark, *options.bootstrap, options.hardware, now, log_);
        if (!enrolled) return std::unexpected(ipc::Failure(enrolled.error().text()));
        prepared.hardware_enrolled = enrolled->hardware_enrolled;
        // From here on a failure leaves platform keys of the copy behind: take them away again.
        auto undo = [&](ipc::Failure failure) -> ipc::Outcome<lock::NewKit> {
            vault::delete_hardware_keys(prepared.file, options.deleter, log_);
            return std::unexpected(std::move(failure));
        };

        // One secret serves three uses that must agree: the protector added to the file, the
        // second protector that tests it, and the kit shown at the end. It is moved away only in
        // the last step.
        auto secret = vault::random_secret_16();
        if (!secret) return undo(coded("KIT_CODE_NOT_CREATED"));
        auto recovery = vault::RecoveryProtector::from_secret(*secret);
        if (!recovery) return undo(coded("KIT_NOT_CREATED"));
        auto added = vault::add_protector(prepared.file, *new_ark, *recovery, now);
        if (!added) return undo(coded("KIT_NOT_CREATED"));
        {
            // The confirm check is stored with the new protector's entry and is computed from the
            // new ARK, the entry's id and the code's last group. The plain group is wiped as soon
            // as that is done.
            auto group = vault::recovery_code_last_group(vault::RecoveryCode{*secret});
            lock::set_protector_meta_text(prepared.file.protectors, *added, lock::meta_key::confirm_check,
                                          lock::kit_confirm_check(*new_ark, *added, group));
            base::secure_wipe(group);
        }

        // The new kit alone must open the data key, or nothing is saved.
        auto again = vault::RecoveryProtector::from_secret(*secret);
        if (!again) return undo(coded(lock::keys_code::not_saved));
        // Bootstrap and hardware are left out of the list on purpose: with them in it, the vault
        // could open through one of those and hide a kit that doesn't work.
        vault::Protector* kit_only[] = {&*again};
        auto opened = vault::unlock_vault(prepared.file, kit_only);
        if (!opened) return undo(coded(lock::keys_code::not_saved));
        auto check = vault::unwrap_dek(prepared.file, opened->ark);
        // Opening alone isn't enough: the key that comes out must equal the one unwrapped from the
        // old file, otherwise existing data would become unreadable.
        if (!check || !vault::ct_equal(check->view(), dek->view())) return undo(coded(lock::keys_code::not_saved));

        // Returns without undo, so the enrolled platform keys stay as a crash at this point would
        // leave them.
        if (stop_ && stop_(0)) return std::unexpected(ipc::Failure(std::string("rotation stopped by the crash hook")));
        prepared.new_ark = *new_ark;
        PolicyFile policy(folder);
        if (auto saved = vault::rotate_vault_keys(folder, current, std::move(prepared), options.deleter, policy, log_);
            !saved)
            return std::unexpected(ipc::Failure(saved.error().text()));
        // Reached only after the new file is saved, so memory never runs ahead of the disk.
        v->file = current.file;
        v->ark = current.ark;
        log_.info("key rotation finished");
        // A recovery secret still waiting here belongs to a protector that the rotation has just
        // dropped.
        if (auto pending = session.take_pending_recovery_secret()) pending->clear();
        return kit.show_recovery_kit(v->file, std::move(*secret), *added, true);
    });
}

// Takes over the account's ARK, vault id and recovery entry but keeps this vault's own data key.
// The account's recovery code isn't known here, so the check before saving covers only this
// computer's protectors.
ipc::Outcome<void> AccountKeys::adopt_account_keys(lock::RecoveryKit& kit, AccountAdoption in) {
    std::lock_guard operation(key_operation_);
    auto& session = kit.session();
    if (session.erasing() || !session.data_folder() || !in.bootstrap) return std::unexpected(locked_failure());
    const auto folder = session.data_folder()->path;
    // A reference, not a copy: account_ark may be cleared only after the work below has finished
    // with it.
    const vault::Key& ark = in.account_ark;

    auto outcome = session.with_open_vault([&](std::optional<boot::OpenedVault>& v) -> ipc::Outcome<void> {
        if (!v) return std::unexpected(locked_failure());
        // The entry is put into the file as it came, so an entry of another kind would leave the
        // vault with no recovery protector.
        if (in.recovery_entry.kind.tag() != vault::ProtectorKind::Tag::recovery)
            return std::unexpected(coded("LINK_BAD_RECOVERY_ENTRY"));
        auto dek = vault::unwrap_dek(v->file, v->ark);
        if (!dek) return std::unexpected(coded("KEYS_UNREADABLE"));

        auto made = vault::new_vault_file(ark, *dek, in.now);
        if (!made) return std::unexpected(coded("KEYS_NOT_WRAPPED"));
        vault::PreparedVault prepared;
        prepared.file = std::move(*made);
        prepared.file.vault_id = in.vault_id;
        // The wrap is bound to the vault id, so it is made again under the account's.
        if (!vault::wrap_dek(prepared.file, ark, *dek)) return std::unexpected(coded("KEYS_NOT_WRAPPED"));
        vault::VaultSession current{v->file, v->ark, v->hardware_proven};
        if (auto kept = vault::record_previous_export_keys(prepared.file, current, v->ark, ark, in.now, log_); !kept)
            return std::unexpected(ipc::Failure(kept.error().text()));
        prepared.file.protectors.push_back(in.recovery_entry);
        auto enrolled = vault::protect_rotated_keys(prepared.file, ark, *in.bootstrap, in.hardware, in.now, log_);
        if (!enrolled) return std::unexpected(ipc::Failure(enrolled.error().text()));
        prepared.hardware_enrolled = enrolled->hardware_enrolled;

        // This computer must open the new vault into the account's ARK and the same data key.
        std::vector<vault::Protector*> ours{in.bootstrap};
        if (in.hardware) ours.push_back(in.hardware);
        auto opened = vault::unlock_vault(prepared.file, ours);
        // Two separate checks: the protectors must yield the account's ARK, and that ARK must
        // unwrap the same data key. A vault that opens into some other ARK fails the first.
        bool sound = opened && vault::ct_equal(opened->ark.view(), ark.view());
        if (sound) {
            auto check = vault::unwrap_dek(prepared.file, opened->ark);
            sound = check && vault::ct_equal(check->view(), dek->view());
        }
        if (!sound) {
            vault::delete_hardware_keys(prepared.file, in.deleter, log_);
            return std::unexpected(coded(lock::keys_code::not_saved));
        }
        if (stop_ && stop_(0)) return std::unexpected(ipc::Failure(std::string("rotation stopped by the crash hook")));

        prepared.new_ark = ark;
        // Set only on this path: rotation generates a fresh key, while an ARK that is handed in
        // may equal the one the vault already has.
        prepared.allow_same_key = true;
        PolicyFile policy(folder);
        if (auto saved = vault::rotate_vault_keys(folder, current, std::move(prepared), in.deleter, policy, log_);
            !saved)
            return std::unexpected(ipc::Failure(saved.error().text()));
        v->file = current.file;
        v->ark = current.ark;
        log_.info("the account's keys are adopted: vault.json saved under its ARK");
        return {};
    });
    // Runs whether the adoption worked or failed, since the caller's copy has no further use in
    // either case.
    in.account_ark.clear();
    if (outcome) {
        // A kit shown or waiting belongs to the keys this vault had before.
        if (auto pending = session.take_pending_recovery_secret()) pending->clear();
        kit.forget();
    }
    return outcome;
}

}  // namespace orvane::sync
