// Keeping the vault file on disk: reading one file, loading with the
// fall-back to the previous generation, saving through flushed temporary
// files and renames (quarantining a damaged file, refusing another vault's
// file), and the backup copy without device protectors. Blocking file
// operations on the caller's thread; one save of a folder at a time.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "orvane/vault/instant.hpp"
#include "orvane/vault/vault_file.hpp"

namespace orvane::vault {

// What the storage operations ask of the system, replaceable in tests.
struct StorageHooks {
    std::function<int(const char* from, const char* to)> rename;  // 0 or -1 with errno
    std::function<void(std::chrono::milliseconds)> sleep;
    std::function<Instant()> now;

    static const StorageHooks& system();
};

struct LoadedVault {
    VaultFile file;
    std::optional<std::string> note;  // why vault.json was not used
};

Result<VaultFile, VaultError> read_vault_file(const std::filesystem::path& path);
Result<LoadedVault, VaultError> load_vault(const std::filesystem::path& folder);
Result<void, VaultError> save_vault_file(const VaultFile& file, const std::filesystem::path& folder,
                                         bool also_backup, bool allow_same_key,
                                         const StorageHooks& hooks = StorageHooks::system());
// The backups folder must exist.
Result<void, VaultError> save_vault_backup_copy(const VaultFile& file, const std::filesystem::path& backups,
                                                bool allow_same_key,
                                                const StorageHooks& hooks = StorageHooks::system());
VaultFile copy_without_device_protectors(const VaultFile& file);

// Create or truncate (mode 0600), write all, fsync, close.
Result<void, VaultError> write_file_synced(const std::filesystem::path& path, std::string_view bytes);
// Rename over the destination with up to 10 attempts on permission and
// busy errors (pauses 50 ms doubling to 2 s), then fsync the folder.
Result<void, VaultError> replace_file(const std::filesystem::path& from, const std::filesystem::path& to,
                                      const StorageHooks& hooks = StorageHooks::system());
Result<void, VaultError> sync_file(const std::filesystem::path& path);

}  // namespace orvane::vault
