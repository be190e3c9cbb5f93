/*
 * Registers this computer's device row, reloads the rows that verify, and takes in the list keys
 * the server holds. check_sync_keys registers first and reads afterwards, so the cache it leaves
 * can include this computer's own row. rejoin_sync_device builds on that when the stored keys
 * don't match the server's: it enrolls a new id and, if asked, revokes the old ones. The functions
 * share their token, keys, database and device cache through KeyCheckContext.
 */
#include "orvane/sync/identity/key_check.hpp"

#include <limits>

#include "orvane/sync/identity/computer_proof.hpp"
#include "orvane/sync/identity/device_rows.hpp"
#include "orvane/sync/identity/sync_identity.hpp"

namespace orvane::sync {
namespace {

// An epoch that doesn't fit becomes 0: 4294967295 is kept, while 4294967296 and -1 both give 0.
std::uint32_t list_key_epoch(std::int64_t epoch) {
    return epoch >= 0 && epoch <= std::numeric_limits<std::uint32_t>::max() ? static_cast<std::uint32_t>(epoch) : 0;
}

// A failure that lies in the key itself, not in this computer.
bool bad_key(const SyncLocalError& e) {
    // The second case is recognized by the start of the vault's message text. If that wording
    // changes, such a key would stop fetch_list_keys instead of being skipped.
    return e.kind == SyncLocalError::Kind::Unreadable ||
           (e.kind == SyncLocalError::Kind::Vault && e.message.starts_with("wrapped blob is "));
}

}  // namespace

SyncStep load_account_and_check_devices(KeyCheckContext& ctx) {
    AccountTables tables(ctx.transport);
    auto rows = tables.fetch_devices(ctx.token);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    TRY(ctx.devices.check_device_rows(ctx.keys.ark(), ctx.user_id, std::move(*rows), ctx.log));
    return {};
}

// Builds the row and the optional kit proof in a single with_ark call, so both come from the same
// key. The row is sent even when no kit proof could be made.
SyncStep prove_sync_device(KeyCheckContext& ctx, std::string_view device_id, std::optional<vault::Instant> enrolled) {
    const vault::Identity device = TRY(ctx.keys.load_sync_device_keys(ctx.db));
    const vault::PublicIdentity ours = vault::public_identity_of(device);
    std::optional<base::Result<DeviceRow, std::string>> built;
    std::optional<std::string> by_kit;
    if (!ctx.keys.ark().with_ark([&](const vault::Key& ark) {
            built = build_device_row(ark, ctx.user_id, device_id, ctx.device_name, ours, ctx.now);
            if (!ctx.kit_key) return;
            // Only against the key the account published, which the server checks it by.
            if (auto kit = vault::derive_kit_signer(ark, ctx.user_id); kit && kit_public_key(*kit) == *ctx.kit_key)
                by_kit = kit_proof(*kit, ctx.token.view(), ctx.user_id, device_id);
        }))
        return std::unexpected(SyncError::locked());
    if (!*built) return std::unexpected(SyncError::row(built->error()));
    (*built)->enrolled_at = enrolled;
    AccountTables tables(ctx.transport);
    auto proof = computer_proof(device, ctx.token.view(), ctx.user_id, device_id);
    // The kit proof only accompanies a computer proof. When the token has no readable session id,
    // both go out as empty strings.
    if (!proof) by_kit.reset();
    if (auto sent = tables.register_device(ctx.token, **built, proof.value_or(std::string()),
                                           by_kit.value_or(std::string()));
        !sent)
        return std::unexpected(SyncError::transport(std::move(sent).error()));
    return {};
}

SyncStep check_sync_keys(KeyCheckContext& ctx, std::string_view device_id, std::optional<vault::Instant> enrolled) {
    TRY(prove_sync_device(ctx, device_id, enrolled));
    return load_account_and_check_devices(ctx);
}

// The id alone isn't enough: after a reinstall the server can hold a row with the same id but
// other keys, and that one isn't ours.
bool device_row_is_ours(const VerifiedDeviceCache& devices, std::string_view device_id,
                        const vault::PublicIdentity& ours) {
    for (const auto& device : devices.verified())
        if (device.device_id == device_id && device.keys == ours) return true;
    return false;
}

std::expected<std::string, SyncError> rejoin_sync_device(KeyCheckContext& ctx, const std::vector<DeviceRow>& rows,
                                                         std::string_view device_id, bool old_row_active,
                                                         bool retire_own) {
    // The known rows are passed in so that the new id can be chosen with the ids already in use in
    // view.
    std::string fresh = make_rejoin_id(device_id, rows);
    ctx.log.warn("this computer's sync keys are not the server's (a reinstall): rejoining under a new id",
                 {{"old", device_id}, {"new", fresh}, {"old_active", old_row_active ? "true" : "false"}});
    // Retired rows are revoked at the new row's enrolment, which tells every
    // computer that the new row stands in their place.
    const auto enrolled = retire_own ? std::optional<vault::Instant>(ctx.now) : std::nullopt;
    // This also refreshes ctx.devices, which the lookup of the fresh row's last_seen below relies
    // on.
    if (auto checked = check_sync_keys(ctx, fresh, enrolled); !checked) return std::unexpected(checked.error());
    if (!retire_own) return fresh;
    // After the new row, not before: the server moves this sign-in on to the
    // live row it registered last, and a sign-in left on none would end.
    const std::string_view base = strip_device_id_suffix(device_id);
    // By the server's clock when it is later: what the old ids pushed before
    // the backup was put in place must still read as written before this.
    vault::Instant at = ctx.now;
    // With ctx.now at 12:00:00 and last_seen at 12:00:05, the revocation is dated 12:00:05.
    // Without a verified fresh row or its last_seen, the local time stands.
    if (const auto* row = ctx.devices.find(fresh); row && row->last_seen && at < *row->last_seen) at = *row->last_seen;
    AccountTables tables(ctx.transport);
    std::vector<std::string> retired;
    for (const auto& row : rows) {
        // Passes over rows already revoked, the new row itself, and rows whose id has another
        // base, which belong to other computers.
        if (row.revoked_at || row.device_id == fresh || strip_device_id_suffix(row.device_id) != base) continue;
        // The first failure ends the whole call. The new row is registered by then, and
        // revocations already sent stay in force.
        if (auto sent = tables.revoke_device(ctx.token, row.device_id, at); !sent)
            return std::unexpected(SyncError::transport(std::move(sent).error()));
        retired.push_back(row.device_id);
    }
    if (retired.empty()) return fresh;
    std::string ids;
    for (const auto& id : retired) ids += (ids.empty() ? "" : ",") + id;
    ctx.log.info("a backup was put in place: the rows this computer synced under before are retired",
                 {{"retired", ids}, {"new", fresh}});
    // The cache was filled before the revocations and would still show the old rows as active, so
    // it is read again.
    if (auto reread = load_account_and_check_devices(ctx); !reread) return std::unexpected(reread.error());
    return fresh;
}

SyncStep fetch_list_keys(KeyCheckContext& ctx) {
    AccountTables tables(ctx.transport);
    auto rows = tables.fetch_list_keys(ctx.token);
    if (!rows) return std::unexpected(SyncError::transport(std::move(rows).error()));
    for (const auto& row : *rows) {
        auto kept = ctx.keys.adopt_list_key(ctx.db, row.list_id, list_key_epoch(row.epoch), row.wrapped);
        if (kept) continue;
        // A failure that isn't the key's own fault, such as a locked vault, would hit the
        // remaining rows too, so it ends the loop. One damaged key is only skipped, so the other
        // lists still get theirs.
        if (!bad_key(kept.error())) return std::unexpected(SyncError::keys(kept.error()));
        ctx.log.warn("a server list key was skipped", {{"why", kept.error().message}});
    }
    return {};
}

}  // namespace orvane::sync
