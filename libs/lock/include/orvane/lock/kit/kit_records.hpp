// The Recovery Kit facts kept in the newest recovery protector's meta map
// (confirm_check, saved_at, verified_at), the status record the page shows,
// the check of a typed last group, and saving the vault after a kit change.
// Callers hold the vault lock around every function that takes a vault;
// save_vault_for_kit blocks on file work. Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/base/secret.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/ipc/failure.hpp"
#include "orvane/ipc/reply_records.hpp"
#include "orvane/vault/crypto.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::lock {

namespace kit_code {
inline constexpr std::string_view key_file_not_saved = "KIT_KEY_FILE_NOT_SAVED";
}

// The label every confirm_check is computed under; stored checks depend on
// it, so it never changes.
inline constexpr std::string_view KIT_CONFIRM_LABEL = "orvane-kit-confirm-v1";
static_assert(KIT_CONFIRM_LABEL.size() == 21);

namespace meta_key {
inline constexpr std::string_view confirm_check = "confirm_check";
inline constexpr std::string_view saved_at = "saved_at";
inline constexpr std::string_view verified_at = vault::recovery_verified_key;
}  // namespace meta_key

// 32 lower-case hex digits: the first half of HMAC-SHA256 under the ARK of
// "<label>|<protector id>|<group>".
std::string kit_confirm_check(const vault::Key& ark, const base::Uuid& protector_id, std::string_view group);

// The 4 symbols of a typed group (white space and ASCII punctuation skipped,
// letters upper-cased, I and L read as 1, O as 0); none for anything else.
std::optional<base::SecretString> normalize_kit_group(std::string_view typed);

// The vault decides which recovery entry is newest and whether its kit is verified.
using vault::newest_recovery_entry;
using vault::recovery_kit_verified;

std::optional<std::string> protector_meta_text(const vault::ProtectorEntry& entry, std::string_view key);
// Nothing changes when no entry has the id.
void set_protector_meta_text(std::vector<vault::ProtectorEntry>& protectors, const base::Uuid& id,
                             std::string_view key, std::string_view text);

using RecoveryKitStatus = ipc::RecoveryKitStatus;

RecoveryKitStatus build_kit_status(const vault::VaultFile& file, bool new_vault);
std::string serialize_recovery_kit_status(const RecoveryKitStatus& status);

// vault.json (with vault.json.bak refreshed when `refresh_backup`), then the
// backup copy in `backups`, whose failure is only logged.
ipc::Outcome<void> save_vault_for_kit(const vault::VaultFile& file, const std::filesystem::path& data_folder,
                                            bool refresh_backup, const base::Logger& log);

}  // namespace orvane::lock
