// Erasing all data on this computer: the device keys, every copy of the key
// file (overwritten, then deleted), the database and its backups, the state
// files and folders, older builds' leftovers and the web view's storage.
// The marker erase-pending.json makes it crash-safe: written before the
// first deletion, removed once nothing is left, and finished at the next
// start before any window exists. Works only on the canonical path of the
// program's own data folder and never follows a link out of it. Blocking
// file work on the caller's thread; one erase of a folder at a time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "orvane/base/files_retry.hpp"
#include "orvane/base/log.hpp"
#include "orvane/base/result.hpp"
#include "orvane/ipc/invoke_error.hpp"
#include "orvane/vault/retired_keys.hpp"

namespace orvane::lock {

namespace fs = std::filesystem;
using base::Result;

enum class EraseStage { started, keys_gone };

struct EraseMarker {
    EraseStage stage = EraseStage::started;
    bool webview = true;
    std::optional<std::vector<std::string>> keys;  // vault ids; none when not recorded
    std::vector<std::string> folders;
    bool live_is_new = false;
    friend bool operator==(const EraseMarker&, const EraseMarker&) = default;
};

std::string serialize_erase_marker(const EraseMarker& marker);
// The object form or the five values as an array; none when the text does
// not parse.
std::optional<EraseMarker> parse_erase_marker(std::string_view text);

struct NoMarker {};
// The file is there but empty or not a marker.
struct GarbledMarker {};
using MarkerRead = std::variant<NoMarker, GarbledMarker, EraseMarker>;
MarkerRead read_erase_marker(const fs::path& data_folder);
// Through erase-pending.json.tmp and a retrying rename.
Result<void, base::Error> write_erase_marker(const fs::path& data_folder, const EraseMarker& marker,
                                             const base::RetryPolicy& retry);

struct EraseError {
    enum class Kind { NotConfirmed, WrongFolder, AlreadyErasing, CouldNotStart };
    Kind kind = Kind::WrongFolder;
    std::string reason;  // CouldNotStart: the I/O error kind's description

    static EraseError not_confirmed() { return {Kind::NotConfirmed, {}}; }
    static EraseError wrong_folder() { return {Kind::WrongFolder, {}}; }
    static EraseError already_erasing() { return {Kind::AlreadyErasing, {}}; }
    static EraseError could_not_start(std::string reason) { return {Kind::CouldNotStart, std::move(reason)}; }

    // The invoke error's text.
    std::string text() const;
    friend bool operator==(const EraseError&, const EraseError&) = default;
};

struct EraseResult {
    std::vector<std::string> left;  // relative to the data folder, or "Roaming: <name>"
    std::uint64_t device_keys_deleted = 0;
    std::uint64_t device_keys_failed = 0;
    std::uint64_t key_files_erased = 0;
    bool complete = false;
};

struct EraseOptions {
    base::RetryPolicy retry;
    // The web view's storage lives in the data folder and goes once no web
    // view runs (at the next start).
    bool webview = false;
    bool at_start = false;
    // The agent bridge's instance name: its clients file "agent-clients.<name>".
    std::string bridge_instance = "app";
    // The old Roaming folder of older builds, if known.
    std::optional<fs::path> roaming;
    // Told before each change the erase makes on disk (a file written,
    // overwritten or removed, a device key deleted); tests stop it there.
    std::function<void()> before_change;
};

// The canonical folder, or WrongFolder when either path does not resolve,
// they differ, the folder is a root or not a folder.
Result<fs::path, EraseError> check_own_data_folder(const fs::path& folder, const fs::path& app_folder);

// Every name the erase removes from the data folder, in order.
std::vector<std::string> database_file_names();
std::vector<std::string> state_file_names(std::string_view bridge_instance);
std::vector<std::string> webview_profile_names();
std::vector<fs::path> key_file_paths(const fs::path& data_folder);

// Overwrites the file with zeros and deletes it; false when there was
// nothing to erase (missing, a folder, a link). `before_change` is told
// before the overwrite and before the removal.
Result<bool, base::Error> erase_key_file(const fs::path& path, const base::RetryPolicy& retry,
                                         const std::function<void()>& before_change = {});

// The file's first byte is zero: the erase's overwrite reached it, so it is
// an erased key file, never a vault made since.
bool overwritten_by_erase(const fs::path& path);

// The erase proper. `device_keys` are the live vault's; the deleter removes
// one platform key (in the developer sandbox it only pretends).
Result<EraseResult, EraseError> erase_data_folder(const fs::path& folder, const fs::path& app_folder,
                                                  const EraseOptions& options,
                                                  const std::vector<vault::HardwareKeyRef>& device_keys,
                                                  const vault::KeyDeleter& deleter, const base::Logger& log);

// At start, before any window: none when there is no marker (or a garbled
// one was set aside because a key file still reads), else what the finish
// did. `outside_files` are files outside the data folder to remove.
std::optional<Result<EraseResult, EraseError>> finish_unfinished_erase(const fs::path& data_folder,
                                                                       const EraseOptions& options,
                                                                       const std::vector<fs::path>& outside_files,
                                                                       const vault::KeyDeleter& deleter,
                                                                       const base::Logger& log);

// Files outside the data folder that the finish removes: none under an
// ORVANE_DATA_DIR override; else the window-state file and the tray
// notice's mark in the program's configuration folder, each unless that
// path is the data folder or holds it.
std::vector<fs::path> outside_files_to_erase(bool data_dir_overridden, const std::optional<fs::path>& config_folder,
                                             const fs::path& data_folder);

// After the boot opened a vault while a marker exists: notes that this vault
// is not one of the erased ones.
void note_new_vault_in_erase_marker(const fs::path& data_folder, std::string_view vault_id, bool created_now,
                                    const base::RetryPolicy& retry, const base::Logger& log);

// The web view's folder is the data folder itself or one of its profile
// folders ("EBWebView", "webview").
bool webview_profile_in_data_folder(const std::optional<fs::path>& webview_folder, const fs::path& data_folder);

}  // namespace orvane::lock
