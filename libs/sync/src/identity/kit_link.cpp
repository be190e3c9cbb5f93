/*
 * Turns an account row and a recovery secret into the account's ARK without a vault file on disk.
 * It parses the row, builds a vault file in memory around the row's recovery entry, unlocks that
 * file with the secret and compares the ARK with the row's check value. The error codes keep apart
 * malformed account data, a local failure, a kit that isn't accepted and an ARK that doesn't
 * match.
 */
#include "orvane/sync/identity/kit_link.hpp"

#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/vault/data_key.hpp"
#include "orvane/vault/recovery_code.hpp"

namespace orvane::sync {
namespace {

KitLinkError malformed_row(std::string message) { return {"SYNC_MALFORMED", std::move(message)}; }

}  // namespace

std::expected<vault::Key, KitLinkError> open_account_with_recovery_kit(const AccountRow& account,
                                                                       const vault::Secret16& secret) {
    auto vault_id = base::Uuid::parse(account.vault_id);
    if (!vault_id) return std::unexpected(malformed_row("the account's vault_id isn't a UUID"));
    auto entry = lock::protector_entry_from_json(account.recovery_entry);
    if (!entry) return std::unexpected(malformed_row("the account's recovery_entry: " + entry.error()));
    if (entry->kind.tag() != vault::ProtectorKind::Tag::recovery)
        return std::unexpected(malformed_row("the account's recovery_entry isn't a Recovery protector"));

    // A vault file in memory only, to give the unlock the account's vault id.
    auto stand_in_ark = vault::generate_key();
    auto stand_in_dek = vault::generate_key();
    if (!stand_in_ark || !stand_in_dek) return std::unexpected(KitLinkError{"SYNC_LOCAL", {}});
    auto file = vault::new_vault_file(*stand_in_ark, *stand_in_dek, entry->created_at);
    if (!file) return std::unexpected(malformed_row("a vault file couldn't be made: " + file.error().text()));
    // The account's id and a protector list holding just the recovery entry must both be in place
    // before the unlock reads the file.
    file->vault_id = *vault_id;
    file->protectors = {*entry};

    auto recovery = vault::RecoveryProtector::from_secret(secret);
    if (!recovery) return std::unexpected(KitLinkError{"SYNC_LOCAL", recovery.error().text()});
    vault::Protector* only[] = {&*recovery};
    auto opened = vault::unlock_vault(*file, only);
    if (!opened) {
        // NotAccepted alone is reported as a wrong kit. Other unlock errors are put down to the
        // row, so a damaged entry doesn't send the user looking for another kit.
        if (opened.error().kind == vault::ProtectorError::Kind::NotAccepted)
            return std::unexpected(KitLinkError{"SYNC_LINK_WRONG_KIT", {}});
        return std::unexpected(malformed_row("the account's recovery_entry: " + opened.error().text()));
    }
    auto kcv = vault::base64_decode(account.ark_kcv);
    if (!kcv) return std::unexpected(malformed_row("ark_kcv isn't base64"));
    // An entry can open and still hold an ARK other than the one the account uses, so the key is
    // compared before it is returned.
    if (!vault::check_ark_kcv(opened->ark, *kcv))
        return std::unexpected(KitLinkError{"SYNC_LINK_FAILED", "the ARK doesn't match the account's check value"});
    return std::move(opened->ark);
}

}  // namespace orvane::sync
