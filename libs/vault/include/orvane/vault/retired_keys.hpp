// Platform keys of retired hardware protectors: the list of keys waiting for
// deletion (tpm-delete-pending.json in the data folder), deleting a vault's
// hardware keys, and working the list off without ever deleting a key that
// vault.json or vault.json.bak still uses. Blocking file operations on the
// caller's thread; one caller per data folder at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/vault/protector.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

struct HardwareKeyRef {
    std::string vault_id;
    std::string entry_id;
    friend bool operator==(const HardwareKeyRef&, const HardwareKeyRef&) = default;
};

// Deletes the platform key of one protector context.
using KeyDeleter = std::function<Result<void, ProtectorError>(const ProtectorContext&)>;

std::vector<HardwareKeyRef> hardware_key_refs(const VaultFile& file);
void delete_hardware_keys(const VaultFile& file, const KeyDeleter& deleter, const base::Logger& log);
// Never fails: anything unreadable is an empty list.
std::vector<HardwareKeyRef> read_pending_key_deletions(const std::filesystem::path& data_folder);
// An empty list removes the file; otherwise the file is replaced whole.
Result<void, VaultError> write_pending_key_deletions(const std::filesystem::path& data_folder,
                                                     const std::vector<HardwareKeyRef>& refs);
// The number of refs still waiting.
std::size_t delete_pending_device_keys(const std::filesystem::path& data_folder, const KeyDeleter& deleter,
                                       const base::Logger& log);

}  // namespace orvane::vault
