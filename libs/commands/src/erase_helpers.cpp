/*
 * Helps an erase find which vaults and backup folders belong to this program. The first two
 * functions read key checks and vault ids from candidate files; the key checks are the kind of
 * value KnownVaults holds, which the last two compare folders against.
 */
#include "orvane/commands/erase_helpers.hpp"

#include <algorithm>
#include <system_error>

#include "orvane/base/unicode.hpp"
#include "orvane/vault/storage.hpp"

namespace orvane::commands {

namespace fs = std::filesystem;

// Files that cannot be read are skipped, so the result may be shorter than the input and positions
// do not match.
std::vector<std::string> vault_key_checks(std::span<const fs::path> candidates) {
    std::vector<std::string> out;
    for (const auto& path : candidates)
        if (auto file = vault::read_vault_file(path)) out.push_back(std::move(file->dek_kcv));
    return out;
}

std::vector<std::string> candidate_vault_ids(std::span<const fs::path> candidates) {
    std::vector<std::string> out;
    for (const auto& path : candidates)
        if (auto file = vault::read_vault_file(path)) out.push_back(file->vault_id.to_string());
    return out;
}

std::vector<std::string> old_backups_folders(const fs::path& folder) {
    static constexpr std::string_view prefix = "backups-old-";
    std::vector<std::string> out;
    std::error_code e;
    fs::directory_iterator it(folder, e), end;
    // An error from opening the folder or from moving on ends the walk with the names found so
    // far; a missing folder gives an empty list.
    for (; !e && it != end; it.increment(e)) {
        // A link would lead the erase outside the folder.
        auto status = it->symlink_status(e);
        // The error is cleared because the loop condition tests it too; otherwise one unreadable
        // entry would end the whole walk.
        if (e || !fs::is_directory(status)) {
            e.clear();
            continue;
        }
        auto name = base::to_valid_utf8(it->path().filename().native());
        if (name.starts_with(prefix)) out.push_back(std::move(name));
    }
    return out;
}

// A known folder name is enough. Otherwise a vault file inside must carry a known key check, so a
// folder that merely looks like a vault is not claimed. The backup file is tried first and either
// file may prove it, so one damaged file does not hide the folder.
bool is_our_vault_folder(const std::string& name, const fs::path& base, const KnownVaults& known) {
    if (std::ranges::find(known.folders, name) != known.folders.end()) return true;
    auto known_check = [&](const fs::path& file) {
        auto read = vault::read_vault_file(base / name / file);
        return read && std::ranges::find(known.key_checks, read->dek_kcv) != known.key_checks.end();
    };
    return known_check("vault.backup.json") || known_check("vault.json");
}

std::vector<std::string> our_vault_folders(std::span<const std::string> names, const fs::path& base,
                                           const KnownVaults& known) {
    std::vector<std::string> out;
    for (const auto& name : names)
        if (is_our_vault_folder(name, base, known)) out.push_back(name);
    return out;
}

}  // namespace orvane::commands
