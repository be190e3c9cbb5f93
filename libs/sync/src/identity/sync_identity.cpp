/*
 * Works out which sync id a database goes by and whether its sync state still belongs to the
 * signed-in account and computer. A sync id is the account's device id, or that id with a dot and
 * a number added on a rejoin, so ids are compared with the suffix stripped. The answers rest on
 * meta values in the database. The functions that discard state also clear the key cache, so that
 * memory and database don't disagree.
 */
#include "orvane/sync/identity/sync_identity.hpp"

#include <charconv>
#include <cstdint>
#include <limits>
#include <set>

namespace orvane::sync {
namespace {

// Accepts what fits an unsigned 32-bit number, after one optional plus: "2", "+7" and "007" pass,
// while "", "+", "-1" and "4294967296" don't. The plus is removed first because from_chars takes
// none.
bool is_rejoin_number(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::uint32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Cuts at the last dot only: "pc.2" gives "pc" and "pc.2.3" gives "pc.2", while "pc.lan" and ".2"
// come back whole. The result is a view into the argument and must not outlive it.
std::string_view strip_device_id_suffix(std::string_view device_id) {
    const auto dot = device_id.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return device_id;
    if (!is_rejoin_number(device_id.substr(dot + 1))) return device_id;
    return device_id.substr(0, dot);
}

std::string effective_sync_device_id(const db::Database& db, std::string_view account_device_id) {
    auto stored = db.get_meta(kSyncDeviceIdMeta);
    // With the account id "pc", a stored "pc.3" is used and a stored "mac.3" is not. A failed read
    // also falls back to the account's id.
    if (stored && *stored && !(*stored)->empty() && strip_device_id_suffix(**stored) == account_device_id)
        return **stored;
    return std::string(account_device_id);
}

std::string make_rejoin_id(std::string_view device_id, const std::vector<DeviceRow>& rows) {
    const std::string base(strip_device_id_suffix(device_id));
    std::set<std::string, std::less<>> taken;
    for (const auto& row : rows) taken.insert(row.device_id);
    // Takes the lowest free number from 2 up: rows "pc", "pc.2" and "pc.4" give "pc.3". The
    // counter has 64 bits so that the loop can end; a 32-bit one would wrap to 0 after the largest
    // value.
    for (std::uint64_t n = 2; n <= std::numeric_limits<std::uint32_t>::max(); ++n) {
        std::string candidate = base + "." + std::to_string(n);
        if (!taken.contains(candidate)) return candidate;
    }
    return base + "." + std::to_string(std::numeric_limits<std::uint32_t>::max());
}

// True means that another account's sync state was dropped. A first account, or the same one
// again, gives false.
StoreResult<bool> check_sync_account(const SyncIdentityContext& ctx, std::string_view user_id) {
    const auto stored = TRY(ctx.db.get_meta(kSyncUserIdMeta));
    auto remember = [&]() -> StoreResult<void> {
        TRY(ctx.db.set_meta(kSyncUserIdMeta, user_id));
        return {};
    };
    if (!stored || (stored->empty() && !user_id.empty())) {
        if (auto r = remember(); !r) return std::unexpected(r.error());
        return false;
    }
    if (*stored == user_id) return false;
    // The new user id is saved last. If an earlier step fails, the old id is still stored and the
    // next call does the whole reset again.
    TRY(ctx.db.save_sync_cursor(0));
    TRY(ctx.db.set_meta(kSyncEnabledMeta, "0"));
    const auto deleted = TRY(ctx.db.delete_all_list_keys());
    ctx.keys.forget_sync_keys();
    if (ctx.reset_engine_sync_state) ctx.reset_engine_sync_state();
    ctx.log.warn("this database synced with another account; its sync state starts over",
                 {{"list_keys", deleted}});
    if (auto r = remember(); !r) return std::unexpected(r.error());
    return true;
}

StoreResult<bool> rejoin_requested(const db::Database& db) {
    const auto stored = TRY(db.get_meta(kRejoinRequestedMeta));
    return stored && *stored == "1";
}

StoreResult<bool> retire_own_rows_requested(const db::Database& db) {
    const auto stored = TRY(db.get_meta(kRetireOwnRowsMeta));
    return stored && *stored == "1";
}

StoreResult<bool> drop_foreign_sync_identity(const SyncIdentityContext& ctx, std::string_view account_device_id) {
    const std::string_view ours = strip_device_id_suffix(account_device_id);
    const auto stored = TRY(ctx.db.get_meta(kSyncDeviceIdMeta));
    if (!stored || stored->empty()) return false;
    if (strip_device_id_suffix(*stored) == ours) return false;
    ctx.log.warn("the stored sync identity is another computer's (a restored backup): dropping its keys",
                 {{"stored", *stored}, {"ours", ours}});
    // The id is emptied last for the same reason: once it is empty, the early return above would
    // skip a secret that had failed to delete.
    TRY(ctx.db.delete_secret(kDeviceKeysSecret));
    ctx.keys.drop_device_keys();
    TRY(ctx.db.set_meta(kSyncDeviceIdMeta, ""));
    return true;
}

StoreResult<std::optional<std::string>> read_sync_enabled(const db::Database& db) {
    return TRY(db.get_meta(kSyncEnabledMeta));
}

StoreResult<bool> sync_switched_on_here(const db::Database& db) {
    // A stored "0" here is enough by itself. Any other value, or none, leaves the answer to
    // kSyncEnabledMeta.
    if (TRY(db.get_meta(kSyncOffByUserMeta)) == std::optional<std::string>("0")) return true;
    return TRY(read_sync_enabled(db)) == std::optional<std::string>("1");
}

}  // namespace orvane::sync
