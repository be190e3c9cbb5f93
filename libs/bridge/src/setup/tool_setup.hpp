// Finding the AI tools on this computer and registering Orvane's stdio
// proxy in one of them: through the tool's own "mcp remove" and "mcp add",
// or, for Codex CLI and Grok Build without their program, straight into
// their config.toml. Whatever Orvane couldn't do comes back with the setup
// to add by hand. Blocking; any thread.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "orvane/base/log.hpp"
#include "orvane/db/database.hpp"
#include "orvane/ipc/failure.hpp"
#include "setup/ai_tools.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {

// Program path → the version it printed (none is kept too), for the life
// of the process.
class VersionCache {
public:
    std::optional<std::optional<std::string>> find(const std::filesystem::path& p) const;
    void store(const std::filesystem::path& p, std::optional<std::string> version);

private:
    mutable std::mutex mutex_;
    std::map<std::filesystem::path, std::optional<std::string>> versions_;
};

// One record per tool, in table order.
nlohmann::ordered_json detect_tools(platform::CommandRunner& runner, VersionCache& cache,
                                    const std::optional<std::filesystem::path>& home);

struct RegisterRequest {
    std::string client_id, tool_id;
    bool sandbox = false;
    std::optional<std::filesystem::path> home;
    std::optional<std::filesystem::path> backups;  // where first copies of changed files go
    bool rules = true;  // leave Orvane's instruction in the tool's rule file
    // Only these desktop apps, and not the tool itself.
    std::optional<std::vector<std::string>> apps;
};

ipc::Outcome<nlohmann::ordered_json> register_in_tool(const db::Database& database, platform::CommandRunner& runner,
                                                      const RegisterRequest& request, const LaunchSpec& spec,
                                                      const base::Logger& log);

LaunchSpec launch_spec_of(const nlohmann::json& spec);

}  // namespace orvane::bridge::setup
