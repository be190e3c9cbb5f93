/*
 * Finds the command-line tools whose registered server runs a given client and removes that
 * registration, then the rule and the skill that went with it. registered_args reads a tool's own
 * settings file, runs_client compares the id, and remove_registration goes through the tool's
 * program or edits its TOML file. Skills are handled in a second loop, after all registrations,
 * because tools can share a skills folder and the check reads the files again.
 */
#include "setup/forget_in_tools.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "orvane/bridge/guide_pages.hpp"
#include "setup/ai_tools.hpp"
#include "setup/rule_files.hpp"
#include "setup/settings_files.hpp"
#include "setup/skill_file.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {

namespace fs = std::filesystem;

namespace {

// Limit handed to run_program for one "mcp remove" call, so it applies per tool and not to the
// whole pass.
constexpr auto kRemoveLimit = std::chrono::seconds(20);

bool is_toml_tool(const AiTool& tool) { return tool.id == "codex" || tool.id == "grok"; }

// Where each tool keeps the servers its "mcp add" registered for the user.
fs::path registration_file(const AiTool& tool, const fs::path& home) {
    if (tool.id == "claude-code") return home / ".claude.json";
    if (tool.id == "gemini-cli") return home / ".gemini" / "settings.json";
    return home / (tool.id == "codex" ? ".codex" : ".grok") / "config.toml";
}

std::optional<std::string> read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The registration's args; none when the tool has no "orvane-todo" server.
std::optional<std::vector<std::string>> registered_args(const AiTool& tool, const fs::path& home) {
    const auto text = read_file(registration_file(tool, home));
    if (!text) return std::nullopt;
    if (is_toml_tool(tool)) {
        if (!toml_server_args(*text).empty()) return toml_server_args(*text);
        return std::nullopt;
    }
    const auto settings = nlohmann::json::parse(*text, nullptr, false);
    // The order matters: operator[] on a const JSON value requires the key to exist, so each
    // contains() check comes before the lookup that relies on it.
    if (!settings.is_object() || !settings.contains("mcpServers") || !settings["mcpServers"].is_object() ||
        !settings["mcpServers"].contains("orvane-todo"))
        return std::nullopt;
    std::vector<std::string> out;
    const auto& entry = settings["mcpServers"]["orvane-todo"];
    if (entry.is_object() && entry.contains("args") && entry["args"].is_array())
        for (const auto& a : entry["args"])
            if (a.is_string()) out.push_back(a.get<std::string>());
    return out;
}

// The flag and its value must be neighbours: in "serve", "--client", "c1" the match is at i = 1. A
// flag in last place has no value and is never compared.
bool runs_client(const std::vector<std::string>& args, std::string_view client_id) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--client" && args[i + 1] == client_id) return true;
    return false;
}

// True means the registration was removed. If the tool's program is found but its command fails,
// the file isn't edited instead; direct editing is for TOML tools whose program is missing.
bool remove_registration(platform::CommandRunner& runner, const AiTool& tool, const fs::path& home,
                         const fs::path& backups, const base::Logger& log) {
    auto why = [&](std::string_view w) {
        log.warn("a revoked agent stayed registered in its tool", {{"tool", tool.id}, {"why", w}});
        return false;
    };
    if (const auto program = find_program(tool.command)) {
        // The codex command is given no scope; the other tools are told to remove the user-level
        // entry, which is the one registration_file points to.
        const std::vector<std::string> remove =
            tool.id == "codex" ? std::vector<std::string>{"mcp", "remove", "orvane-todo"}
                               : std::vector<std::string>{"mcp", "remove", "--scope", "user", "orvane-todo"};
        const auto ran = run_program(runner, *program, remove, kRemoveLimit);
        if (const auto* e = std::get_if<RunError>(&ran)) return why(e->text.empty() ? "it couldn't be started" : e->text);
        if (!std::get<platform::CommandOutput>(ran).succeeded) return why("its mcp remove failed");
        return true;
    }
    if (!is_toml_tool(tool)) return why("its program isn't on this computer");
    const auto file = registration_file(tool, home);
    const auto old = read_file(file);
    // No value covers both an unreadable file and an entry remove_toml_server won't edit. Past the
    // check below, `old` is therefore known to hold text.
    const auto edited = old ? remove_toml_server(*old) : std::nullopt;
    if (!edited) return why("its orvane-todo entry is written in a form Orvane doesn't change");
    if (auto kept = backup_settings_file(backups, tool.id, file, *old); !kept) return why(kept.error());
    if (auto written = write_settings_atomically(file, *edited); !written) return why(written.error());
    return true;
}

// Orvane's skill, when it still carries Orvane's marker.
void remove_skill(const fs::path& skills_folder) {
    const auto folder = skills_folder / "orvane-todo";
    const auto text = read_file(folder / "SKILL.md");
    if (!text || text->find(kSkillMarker) == std::string::npos) return;
    std::error_code ec;
    fs::remove(folder / "SKILL.md", ec);
    fs::remove(folder, ec);  // only when nothing else is in it
}

}  // namespace

std::vector<std::string_view> take_agent_out_of_tools(platform::CommandRunner& runner, const fs::path& home,
                                                      const fs::path& backups, std::string_view client_id,
                                                      const base::Logger& log) {
    std::vector<std::string_view> out;
    for (const auto& tool : kAiTools) {
        const auto args = registered_args(tool, home);
        if (!args || !runs_client(*args, client_id)) continue;
        // A tool that keeps its registration also keeps its rule and skill and isn't reported,
        // since the server is still in use there.
        if (!remove_registration(runner, tool, home, backups, log)) continue;
        if (const auto target = cli_rule_target(tool, home))
            static_cast<void>(apply_agent_rule(*target, false, tool.id, backups, log));
        out.push_back(tool.id);
    }
    // A skills folder two tools share keeps the skill while either still
    // has Orvane registered.
    for (const auto id : out) {
        const auto& tool = *find_ai_tool(id);
        const auto folder = client_skills_folder(tool, home);
        // The tool itself is among those checked. If two tools share a folder and one still has a
        // registration, for whichever client, the skill stays; if both were cleared, the second
        // removal finds no file and returns.
        const bool shared_in_use = std::ranges::any_of(kAiTools, [&](const AiTool& other) {
            return client_skills_folder(other, home) == folder && registered_args(other, home).has_value();
        });
        if (!shared_in_use) remove_skill(folder);
    }
    return out;
}

}  // namespace orvane::bridge::setup
