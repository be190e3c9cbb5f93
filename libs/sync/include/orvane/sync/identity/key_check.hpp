// Keeping this computer's keys in line with the account's: its device row
// put on the backend and the account's rows read back and verified, the
// rejoin under a new id when the row under its id carries other keys, and
// the fetch of the account's list keys. Run on the engine's turn; each call
// blocks for its exchanges.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/db/database.hpp"
#include "orvane/sync/clients/account_tables.hpp"
#include "orvane/sync/identity/device_cache.hpp"
#include "orvane/sync/identity/sync_keys.hpp"
#include "orvane/sync/sync_error.hpp"

namespace orvane::sync {

struct KeyCheckContext {
    const db::Database& db;
    SyncKeyCache& keys;
    VerifiedDeviceCache& devices;
    Transport& transport;
    const base::SecretString& token;
    std::string user_id;
    std::string device_name;
    vault::Instant now;
    base::Logger log;
    // The Recovery Kit key the account row carries: a new row is registered
    // with a proof by it when this computer's account key derives the same.
    std::optional<std::string> kit_key = std::nullopt;
};

using SyncStep = std::expected<void, SyncError>;

SyncStep load_account_and_check_devices(KeyCheckContext& ctx);
// This computer's row under `device_id` sent with its proofs: a new row is
// registered; for one there already (the server keeps it as it is), the
// sign-in is proven this computer's, so what it writes is the account's own.
SyncStep prove_sync_device(KeyCheckContext& ctx, std::string_view device_id,
                           std::optional<vault::Instant> enrolled = std::nullopt);
// This computer's row under `device_id` (never overwriting one there), then
// the account's rows into the verified cache. `enrolled`: the row's enrolment
// instant, given where it matters (a rejoin that retires the rows before it).
SyncStep check_sync_keys(KeyCheckContext& ctx, std::string_view device_id,
                         std::optional<vault::Instant> enrolled = std::nullopt);
// Whether a verified row under `device_id` carries exactly this computer's keys.
bool device_row_is_ours(const VerifiedDeviceCache& devices, std::string_view device_id,
                        const vault::PublicIdentity& ours);
// Continues under the first free suffixed id and runs the key check there.
// The row under the old id is left as it is, active or not: the same id can
// belong to a live computer (a copied installation), and revoking it would
// cut that computer off; removing a computer is the user's choice. Only with
// `retire_own` (this database is a backup put in place, so the rows of its
// id are this computer's earlier selves) are the live rows of the same id
// and its other suffixes revoked, once the new row is registered.
std::expected<std::string, SyncError> rejoin_sync_device(KeyCheckContext& ctx, const std::vector<DeviceRow>& rows,
                                                         std::string_view device_id, bool old_row_active,
                                                         bool retire_own = false);
// Every list key of the account kept here unless one is kept already; a
// key that itself is bad is skipped with a warning.
SyncStep fetch_list_keys(KeyCheckContext& ctx);

}  // namespace orvane::sync
