/*
 * Moves the program path in AI tools' settings files from old program names to a new one. It
 * gathers the candidate files, puts off those of desktop apps while the app check says one is
 * running, and skips files that don't mention an old name. The rest go to a TOML or a JSON editor.
 * One file's failure is recorded and the others still get their turn.
 */
#include "orvane/bridge/settings_repoint.hpp"

#include <fstream>
#include <iterator>
#include <optional>

#include "setup/desktop_apps.hpp"
#include "setup/settings_files.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge {

namespace fs = std::filesystem;

namespace {

struct Owned {
    std::string owner;
    fs::path file;
    bool toml = false;
};

// Changes ASCII letters only, which leaves the bytes of multi-byte UTF-8 characters alone and
// doesn't depend on the locale.
std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::optional<std::string> read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The TOML files change by their command string alone.
std::expected<bool, std::string> repoint_toml(const Owned& o, const std::string& old, const fs::path& backups,
                                              std::span<const std::string_view> old_names, const fs::path& program) {
    auto text = setup::repoint_toml_server_command(old, old_names, program.string());
    if (!text) return std::unexpected(text.error());
    // An empty optional means there was nothing to repoint, so the file gets neither a backup nor
    // a write.
    if (!*text) return false;
    if (auto kept = setup::backup_settings_file(backups, o.owner, o.file, old); !kept)
        return std::unexpected(kept.error());
    if (auto w = setup::write_settings_atomically(o.file, **text); !w) return std::unexpected(w.error());
    return true;
}

}  // namespace

RepointResult repoint_agent_settings(const fs::path& home, const fs::path& backups,
                                     const std::function<bool()>& desktop_running,
                                     std::span<const std::string_view> old_names, const fs::path& program) {
    RepointResult out;
    std::vector<Owned> files = {{"claude-code", home / ".claude.json", false},
                                {"codex", home / ".codex" / "config.toml", true},
                                {"gemini-cli", home / ".gemini" / "settings.json", false},
                                {"grok", home / ".grok" / "config.toml", true}};
    const auto folders = setup::user_folders_of(home);
    for (const auto app : {setup::kClaudeDesktop, setup::kAntigravity})
        if (auto file = setup::desktop_app_settings_file(app, folders)) {
            std::error_code ec;
            // Without a callback the built-in check is used. A deferred app isn't read in this
            // call; its name goes to the caller instead.
            if (fs::exists(*file, ec) && (desktop_running ? desktop_running() : setup::claude_desktop_running()))
                out.deferred.emplace_back(app);
            else
                files.push_back({std::string(app), *file, false});
        }
    for (const auto& o : files) {
        std::error_code ec;
        // Missing files end here without an entry in any list, so a tool that isn't installed is
        // no failure.
        if (!fs::is_regular_file(o.file, ec)) continue;
        const auto old = read_all(o.file);
        if (!old) {
            out.failed.push_back({o.owner, "can't read " + o.file.string()});
            continue;
        }
        const auto text = lower(*old);
        // A cheap first filter that ignores case. A hit anywhere in the text, even in an unrelated
        // value, only lets the file through; the editor below decides whether something changes.
        if (std::ranges::none_of(old_names, [&](std::string_view n) { return text.find(lower(std::string(n))) != std::string::npos; }))
            continue;
        auto changed = o.toml ? repoint_toml(o, *old, backups, old_names, program)
                              : setup::repoint_json_settings(o.file, o.owner, backups, old_names, program);
        // Three outcomes: an error goes to failed, true to changed, and false leaves no trace.
        if (!changed) out.failed.push_back({o.owner, changed.error()});
        else if (*changed) out.changed.push_back(o.owner);
    }
    return out;
}

}  // namespace orvane::bridge
