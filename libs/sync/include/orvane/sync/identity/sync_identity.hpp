// Under which device id this computer syncs, which account the database last
// synced with, and whether the stored sync identity is this computer's at
// all (a database restored from another computer's backup carries that
// computer's). Checks the engine runs at the start of a cycle, before
// anything is sent. Blocking database calls; any thread.
#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

inline constexpr std::string_view kSyncDeviceIdMeta = "sync_device_id";
inline constexpr std::string_view kRejoinRequestedMeta = "sync_rejoin_requested";
inline constexpr std::string_view kSyncUserIdMeta = "sync_user_id";
inline constexpr std::string_view kSyncEnabledMeta = "sync_enabled";
// "1" when the user switched sync off here, "0" once switched on.
inline constexpr std::string_view kSyncOffByUserMeta = "sync_off_by_user";
// "1" once a backup was put in place: the rows this computer synced under
// before are its own, to be retired when it rejoins under a new id.
inline constexpr std::string_view kRetireOwnRowsMeta = "sync_retire_own_rows";

template <class T>
using StoreResult = std::expected<T, SyncError>;

// The id without a trailing "." and unsigned 32-bit number ("+" allowed);
// an id of nothing but the suffix stays whole.
std::string_view strip_device_id_suffix(std::string_view device_id);
// The stored id when it is the account device id with a rejoin suffix;
// otherwise, and when the read fails, the account device id.
std::string effective_sync_device_id(const db::Database& db, std::string_view account_device_id);
// The first of base.2, base.3, ... that no row of the account uses.
std::string make_rejoin_id(std::string_view device_id, const std::vector<DeviceRow>& rows);

struct SyncIdentityContext {
    const db::Database& db;
    SyncKeyCache& keys;
    std::function<void()> reset_engine_sync_state;
    base::Logger log;
};

// Whether the sync state started over because the database synced with
// another account: cursor 0, sync off, list keys gone, keys forgotten.
StoreResult<bool> check_sync_account(const SyncIdentityContext& ctx, std::string_view user_id);
StoreResult<bool> rejoin_requested(const db::Database& db);
// Whether a backup was put in place since the last set-up (kRetireOwnRowsMeta).
StoreResult<bool> retire_own_rows_requested(const db::Database& db);
// Whether another computer's stored identity was dropped (its keys deleted,
// `sync_device_id` emptied).
StoreResult<bool> drop_foreign_sync_identity(const SyncIdentityContext& ctx, std::string_view account_device_id);
StoreResult<std::optional<std::string>> read_sync_enabled(const db::Database& db);
// Whether the user switched sync on here or sync already ran here. A computer
// that was only signed in must not set the account up: the one where the
// user then switches sync on would have to be linked to it.
StoreResult<bool> sync_switched_on_here(const db::Database& db);

}  // namespace orvane::sync
