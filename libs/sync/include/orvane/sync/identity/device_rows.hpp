// The device and account rows as this computer builds and checks them: the
// public keys and the name sealed under the ARK, authenticated by a MAC under
// the ARK, so that a row another party changed or that was written under
// another ARK is never trusted. Reading never fails: a row that does not
// check out is treated as absent. Pure over caller-owned keys; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/result.hpp"
#include "orvane/sync/clients/table_rows.hpp"
#include "orvane/sync/identity/ark_access.hpp"
#include "orvane/sync/sync_error.hpp"
#include "orvane/vault/identity.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::sync {

inline constexpr std::int64_t kAccountSchemaVersion = 2;

struct VerifiedDevice {
    vault::PublicIdentity keys;
    std::string device_id;
    std::string name;
    std::optional<vault::Instant> enrolled_at;
    std::optional<vault::Instant> last_seen;
    std::optional<vault::Instant> revoked_at;
};

// The longest prefix of whole characters within 120 characters and 255
// bytes of UTF-8.
std::string truncate_device_name(std::string_view name);

base::Result<DeviceRow, std::string> build_device_row(const vault::Key& ark, std::string_view user_id,
                                                      std::string_view device_id, std::string_view device_name,
                                                      const vault::PublicIdentity& keys,
                                                      std::optional<vault::Instant> last_seen,
                                                      vault::RandomSource& rng = vault::system_random());
std::optional<VerifiedDevice> open_device_row(const vault::Key& ark, std::string_view user_id, const DeviceRow& row);
// The rows that check out, in their order; Locked when no vault is open.
std::expected<std::vector<VerifiedDevice>, SyncLocalError> verified_devices(const ArkAccess& ark,
                                                                            std::string_view user_id,
                                                                            const std::vector<DeviceRow>& rows);

base::Result<AccountRow, std::string> build_account_row(const vault::Key& ark, std::string_view user_id,
                                                        std::string_view vault_id, std::string_view ark_kcv,
                                                        const nlohmann::json& recovery_entry);
// The recovery entry when the row checks out.
std::optional<vault::ProtectorEntry> verify_account_row(const vault::Key& ark, std::string_view user_id,
                                                        const AccountRow& row);
std::expected<bool, SyncLocalError> account_row_verifies(const ArkAccess& ark, std::string_view user_id,
                                                         const AccountRow& row);

}  // namespace orvane::sync
