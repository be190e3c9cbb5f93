// The desktop AI apps that take Orvane as an MCP server through a JSON
// settings file of their own: Claude Desktop (Claude Code's family) and
// Antigravity (Gemini CLI's). Only Orvane's "orvane-todo" entry is written
// anew; every other member keeps its exact text. A running Claude Desktop
// would overwrite the file, so it is left alone then.
#pragma once

#include <expected>
#include <span>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {

// The home folder, and the config and data folders ($XDG_CONFIG_HOME,
// $XDG_DATA_HOME, or their defaults under the home folder).
struct UserFolders {
    std::filesystem::path home, config, data;
};
UserFolders user_folders_of(const std::filesystem::path& home);

inline constexpr std::string_view kClaudeDesktop = "claude-desktop";
inline constexpr std::string_view kAntigravity = "antigravity";

std::optional<std::filesystem::path> desktop_app_settings_file(std::string_view app, const UserFolders& folders);

// A running program whose file lies in a Claude Desktop install folder;
// a bare "claude" elsewhere (the command-line tool) doesn't count.
bool is_claude_desktop_exe(const std::filesystem::path& program);
bool claude_desktop_running();

using RunningCheck = std::function<bool(std::string_view app)>;

// {"app", "status" (added, replaced, quit_first, failed), "path", "detail"?}
// per app touched; an app not installed, or not asked for, gets none.
nlohmann::ordered_json add_to_desktop_apps(const std::vector<std::string_view>& candidates,
                                           const std::optional<std::vector<std::string>>& requested,
                                           const UserFolders& folders, const std::filesystem::path& backups,
                                           const LaunchSpec& spec, const RunningCheck& running,
                                           const base::Logger& log);

// The apps whose last "orvane-todo" entry ran this client ("--client" and
// its id), with every such entry taken out; others are left alone.
std::vector<std::string_view> take_agent_out_of_desktop_apps(const UserFolders& folders,
                                                             const std::filesystem::path& backups,
                                                             std::string_view client_id, const base::Logger& log);

// A JSON settings file's "orvane-todo" server whose command names an old
// program file, pointed at `program`; the rest of the file keeps its text.
// True when the file was rewritten (after its first backup as `owner`).
std::expected<bool, std::string> repoint_json_settings(const std::filesystem::path& file, std::string_view owner,
                                                       const std::filesystem::path& backups,
                                                       std::span<const std::string_view> old_names,
                                                       const std::filesystem::path& program);

}  // namespace orvane::bridge::setup
