// What the erase of all data walks to find this installation's vaults, the
// folders holding copies of them and the old backups folders, without
// touching folders that are not the program's. Unreadable or damaged vault
// files never stop a walk. Blocking file reads; any thread.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace orvane::commands {

// The dek_kcv of each candidate vault file that parses, in order.
std::vector<std::string> vault_key_checks(std::span<const std::filesystem::path> candidates);
// The vault_id (hyphenated) of each candidate that parses, in order.
std::vector<std::string> candidate_vault_ids(std::span<const std::filesystem::path> candidates);

// Names of real folders (no links) in `folder` named "backups-old-" and
// anything, in listing order; none when the folder cannot be listed.
std::vector<std::string> old_backups_folders(const std::filesystem::path& folder);

struct KnownVaults {
    std::vector<std::string> folders;     // names already known to be ours
    std::vector<std::string> key_checks;  // sorted, without duplicates
};

// Known by name, or its vault.backup.json, else its vault.json, parses
// with a known dek_kcv.
bool is_our_vault_folder(const std::string& name, const std::filesystem::path& base, const KnownVaults& known);
std::vector<std::string> our_vault_folders(std::span<const std::string> names, const std::filesystem::path& base,
                                           const KnownVaults& known);

}  // namespace orvane::commands
