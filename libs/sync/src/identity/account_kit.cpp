/*
 * Keeps the account row on the server in step with this vault's Recovery Kit. keep() fetches the
 * row, checks it under the ARK, has keep_kit_key publish the kit's public key where needed, and
 * replaces the recovery entry if this vault's is newer. settled_ and kit_key_settled_ remember
 * finished work between calls, so a call with nothing left to do returns without asking the
 * server.
 */
#include "orvane/sync/identity/account_kit.hpp"

#include "orvane/lock/kit/protector_json.hpp"
#include "orvane/sync/identity/computer_proof.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/sync/identity/sync_keys.hpp"

namespace orvane::sync {
namespace {

// Whether the row carries the key this account key derives for a computer
// opened with the Recovery Kit, publishing it when not, or this computer
// cannot publish it (only one that proved itself to the server may).
bool keep_kit_key(AccountTables& tables, const base::SecretString& token, const ArkAccess& ark,
                  std::string_view user_id, const AccountRow& row, const base::Logger& log) {
    // Stays empty when the ARK is locked or the signer can't be derived. Both return false, so a
    // later keep() tries again.
    std::optional<std::string> ours;
    if (!ark.with_ark([&](const vault::Key& key) {
            if (auto kit = vault::derive_kit_signer(key, user_id)) ours = kit_public_key(*kit);
        }) ||
        !ours)
        return false;
    if (row.kit_key == ours) return true;
    auto sent = tables.publish_kit_key(token, *ours);
    if (sent) {
        log.info("the account row carries the key a computer opened with the Recovery Kit proves itself by");
        return true;
    }
    // A refusal is final for this computer, so it counts as settled. Other transport errors return
    // false and are tried again.
    if (sent.error().kind == TransportKind::Refused) {
        log.info("the server takes the Recovery Kit's key from another computer of the account",
                 {{"why", sent.error().text()}});
        return true;
    }
    log.warn("the Recovery Kit's key couldn't be published yet", {{"error", sent.error().log_text()}});
    return false;
}

}  // namespace

std::expected<KitOnRow, SyncError> AccountKitKeeper::keep(AccountTables& tables, const base::SecretString& token,
                                                          const ArkAccess& ark, std::string_view user_id,
                                                          std::string_view vault_id, const nlohmann::json& entry,
                                                          const base::Logger& log) {
    auto ours = lock::protector_entry_from_json(entry);
    if (!ours) return std::unexpected(SyncError::row("this vault's recovery entry: " + ours.error()));
    const std::string id = ours->id.to_string();
    // Both parts must be settled. A new kit has a new entry id, which no longer equals settled_
    // and so starts the comparison again.
    if (settled_ == id && kit_key_settled_) return KitOnRow::unchanged;

    auto row = tables.fetch_sync_account(token);
    if (!row) return std::unexpected(SyncError::transport(std::move(row).error()));
    // Nothing is marked settled here, so the next call looks for the row again.
    if (!*row || (*row)->vault_id != vault_id) return KitOnRow::no_row;
    const AccountRow& current = **row;
    // Only a row made under the account's keys says which kit is newer.
    if (!TRY(account_row_verifies(ark, user_id, current))) return std::unexpected(SyncError::of(SyncError::Kind::KeyMismatch));
    if (!kit_key_settled_) kit_key_settled_ = keep_kit_key(tables, token, ark, user_id, current, log);
    if (settled_ == id) return KitOnRow::unchanged;
    auto theirs = lock::protector_entry_from_json(current.recovery_entry);
    // Only a strictly newer kit replaces the row's. If both were created at 10:00, or ours at
    // 09:00 and theirs at 10:00, the row stays as it is and ours is settled without being
    // published.
    if (theirs && (theirs->id == ours->id || ours->created_at <= theirs->created_at)) {
        settled_ = id;
        return KitOnRow::unchanged;
    }

    const std::string kcv = TRY(ark_kcv(ark));
    std::optional<base::Result<AccountRow, std::string>> built;
    if (!ark.with_ark([&](const vault::Key& key) { built = build_account_row(key, user_id, vault_id, kcv, entry); }))
        return std::unexpected(SyncError::locked());
    if (!*built) return std::unexpected(SyncError::row(built->error()));
    // The MAC of the row just read goes along as the condition for the replacement. Zero changed
    // rows means that the row is no longer the one compared above; settled_ stays unset, so the
    // next call compares with the new row.
    auto changed = tables.replace_account_row(token, current.row_mac, **built);
    if (!changed) return std::unexpected(SyncError::transport(std::move(changed).error()));
    if (*changed == 0) return KitOnRow::moved_on;
    settled_ = id;
    log.info("the account row carries this computer's new Recovery Kit; the old code no longer links a computer");
    return KitOnRow::published;
}

}  // namespace orvane::sync
