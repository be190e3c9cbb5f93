// Where the program keeps its data: the data folder record, how it is
// resolved from the environment, and whether it lies in a folder that a cloud
// drive synchronises. Pure functions over the given environment; any thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/base/files_retry.hpp"

namespace orvane::boot {

namespace fs = std::filesystem;

inline constexpr std::string_view bundle_identifier = "com.orvane.todo";

struct DataFolder {
    fs::path path;
    // Where older versions kept the plaintext database; absent under an
    // ORVANE_DATA_DIR override or when it is the data folder itself.
    std::optional<fs::path> roaming;
    base::RetryPolicy retry = base::RetryPolicy::standard();
    // Only ever set for a folder given by ORVANE_DATA_DIR.
    bool in_synced_folder = false;
};

// Reads an environment variable; none when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup process_environment();

// $XDG_DATA_HOME/com.orvane.todo (an absolute XDG_DATA_HOME only), else
// $HOME/.local/share/com.orvane.todo; none without either.
std::optional<fs::path> platform_data_folder(const EnvLookup& env);

// The folders named by OneDrive, OneDriveConsumer and OneDriveCommercial, in
// that order, where set and not empty.
std::vector<fs::path> onedrive_folders(const EnvLookup& env);
bool is_in_synced_folder(const fs::path& folder, const std::vector<fs::path>& onedrive);

// ORVANE_DATA_DIR (set and not empty) wins, unchanged; else the platform
// folder. The folder is not created here.
std::optional<DataFolder> resolve_data_dir(const std::optional<fs::path>& platform_folder,
                                           const std::optional<fs::path>& roaming_folder, const EnvLookup& env);

}  // namespace orvane::boot
