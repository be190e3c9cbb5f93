/*
 * Works out from the environment where the data folder lies and whether that place is synced by a
 * cloud drive. Variables are read through an EnvLookup, so a caller can supply another source than
 * the process. Paths are compared as text only; nothing here touches the file system.
 */
#include "orvane/boot/data_folder.hpp"

#include <cstdlib>

#include "orvane/base/unicode.hpp"

namespace orvane::boot {

EnvLookup process_environment() {
    // The name is copied because getenv needs a terminated string, and the value is copied because
    // a later change to the environment may invalidate the pointer.
    return [](std::string_view name) -> std::optional<std::string> {
        const char* v = std::getenv(std::string(name).c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

namespace {

std::optional<std::string> non_empty(const EnvLookup& env, std::string_view name) {
    auto v = env(name);
    if (!v || v->empty()) return std::nullopt;
    return v;
}

std::vector<std::string> lowered_components(const fs::path& p) {
    std::vector<std::string> out;
    for (const auto& part : p) {
        std::string text = part.string();
        if (text.empty()) continue;  // the empty name after a trailing separator
        out.push_back(base::to_lower(base::to_valid_utf8(text)));
    }
    return out;
}

bool same_components(const fs::path& a, const fs::path& b) {
    return a.lexically_normal() == b.lexically_normal();
}

}  // namespace

std::optional<fs::path> platform_data_folder(const EnvLookup& env) {
    // A relative XDG_DATA_HOME is ignored and HOME is tried next, so the folder can't depend on
    // the working directory through that variable.
    if (auto xdg = non_empty(env, "XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute())
        return fs::path(*xdg) / bundle_identifier;
    if (auto home = non_empty(env, "HOME")) return fs::path(*home) / ".local" / "share" / bundle_identifier;
    return std::nullopt;
}

std::vector<fs::path> onedrive_folders(const EnvLookup& env) {
    std::vector<fs::path> out;
    for (std::string_view name : {"OneDrive", "OneDriveConsumer", "OneDriveCommercial"})
        if (auto v = non_empty(env, name)) out.emplace_back(*v);
    return out;
}

// Compares whole components without regard to case: the root /data/Sync covers /data/sync/orvane
// but not /data/Sync2/orvane. The second loop goes by folder names alone, so it also works when no
// OneDrive variable is set.
bool is_in_synced_folder(const fs::path& folder, const std::vector<fs::path>& onedrive) {
    const auto parts = lowered_components(folder);
    for (const auto& root : onedrive) {
        const auto prefix = lowered_components(root);
        if (prefix.empty() || prefix.size() > parts.size()) continue;
        bool match = true;
        for (std::size_t i = 0; i < prefix.size() && match; ++i) match = prefix[i] == parts[i];
        if (match) return true;
    }
    for (const auto& part : parts) {
        if (part.size() >= 8 && part.starts_with("onedrive")) return true;
        if (part == "com~apple~clouddocs") return true;
    }
    return false;
}

std::optional<DataFolder> resolve_data_dir(const std::optional<fs::path>& platform_folder,
                                           const std::optional<fs::path>& roaming_folder, const EnvLookup& env) {
    const auto drives = onedrive_folders(env);
    // The override wins over both folders passed in, and its result carries no roaming folder.
    // Only this branch tests for a synced folder.
    if (auto dir = non_empty(env, "ORVANE_DATA_DIR")) {
        DataFolder folder;
        folder.path = fs::path(*dir);
        folder.in_synced_folder = is_in_synced_folder(folder.path, drives);
        return folder;
    }
    if (!platform_folder) return std::nullopt;
    DataFolder folder;
    folder.path = *platform_folder;
    // Set only when it differs, so the same folder isn't searched twice for an old database.
    if (roaming_folder && !same_components(*roaming_folder, *platform_folder)) folder.roaming = *roaming_folder;
    return folder;
}

}  // namespace orvane::boot
