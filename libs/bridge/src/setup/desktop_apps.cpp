/*
 * Adds, removes or repoints one server entry in the JSON settings files of two desktop apps. The
 * three edits (put_entry, take_agent_out_of_desktop_apps and repoint_json_settings) share one
 * path: read_settings splits the file into members, the edit changes the server list in memory,
 * and write_settings joins the members, backs up the old text and replaces the file. A
 * SettingsFile carries the state between those steps, so an edit starts from a fresh read. Whether
 * an app is running is asked in add_to_desktop_apps; the other two edits don't check it.
 */
#include "setup/desktop_apps.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "setup/json_members.hpp"
#include "setup/rule_files.hpp"
#include "setup/settings_files.hpp"
#include "setup/toml_server.hpp"

namespace orvane::bridge::setup {

namespace fs = std::filesystem;
using Record = nlohmann::ordered_json;

namespace {

// Folds ASCII letters alone, so the bytes of multi-byte UTF-8 names pass unchanged and the locale
// plays no part.
std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool is_dir(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The prefix must be lower case, since names are lowered before the comparison: "Claude_x" matches
// "claude_". A folder that can't be opened gives an empty list.
std::vector<fs::path> subfolders_with_prefix(const fs::path& folder, std::string_view prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (lower(it->path().filename().string()).starts_with(prefix) && is_dir(it->path())) out.push_back(it->path());
    // Directory order is unspecified and desktop_app_settings_file takes the first match, so
    // sorting keeps that choice stable between runs.
    std::ranges::sort(out);
    return out;
}

bool is_utf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte such as 0x80 fits no pattern, gets 0 and is refused.
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the text fails here, which keeps the loop below within
        // bounds.
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(len);
    }
    return true;
}

// The layout is built by hand to follow the file's indentation, while the JSON library quotes and
// escapes the strings. The text is laid out as if at depth 0: with a two-space unit, "command" is
// indented by two spaces and an argument by four.
std::string server_entry_json(const LaunchSpec& spec, const std::string& unit) {
    auto block = [&](const std::vector<std::string>& items, char open, char close) {
        if (items.empty()) return std::string{open, close};
        std::string out(1, open);
        for (std::size_t i = 0; i < items.size(); ++i) out += "\n" + unit + unit + items[i] + (i + 1 < items.size() ? "," : "");
        return out + "\n" + unit + close;
    };
    std::vector<std::string> args;
    for (const auto& a : spec.args) args.push_back(nlohmann::json(a).dump());
    std::string out = "{\n" + unit + "\"command\": " + nlohmann::json(spec.command).dump() + ",\n" + unit +
                      "\"args\": " + block(args, '[', ']');
    if (!spec.env.empty()) {
        std::vector<std::string> env;
        for (const auto& [k, v] : spec.env) env.push_back(nlohmann::json(k).dump() + ": " + nlohmann::json(v).dump());
        out += ",\n" + unit + "\"env\": " + block(env, '{', '}');
    }
    return out + "\n}";
}

struct SettingsFile {
    std::optional<std::string> old;  // none: no file yet
    bool blank = true;
    std::string unit;
    std::vector<JsonMember> members, servers;
    // Index of mcpServers in members, or -1 when there is none. Members must keep their order
    // between read and write, or write_settings would replace the wrong one.
    std::ptrdiff_t servers_at = -1;
};

// A missing file is no error: the lists stay empty and write_settings creates it later. A file
// that exists but can't be opened or parsed is an error, so it is never rewritten from a partial
// reading.
std::expected<SettingsFile, std::string> read_settings(const fs::path& file) {
    SettingsFile f;
    std::error_code ec;
    // symlink_status looks at the link itself, while exists follows it. Together they tell a link
    // with a missing target, which is refused, from a file that was never there.
    const bool link = fs::is_symlink(fs::symlink_status(file, ec));
    if (fs::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::unexpected("can't read " + file.string());
        f.old.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!is_utf8(*f.old)) return std::unexpected("the file isn\u2019t UTF-8 text");
    } else if (link) {
        return std::unexpected("the file is gone");
    }
    std::string_view text = f.old ? std::string_view(*f.old) : std::string_view();
    // The byte order mark is cut from the parsed view alone; `old` keeps it, so the backup is
    // handed the text as it was read.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    f.blank = text.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (!f.blank) {
        auto read = read_json_members(text);
        if (!read) return std::unexpected(read.error());
        f.members = std::move(*read);
    }
    f.unit = detect_json_indent(text);
    const auto at = std::ranges::find(f.members, std::string("mcpServers"), &JsonMember::key);
    if (at != f.members.end()) {
        auto read = read_json_members(at->text);
        if (!read) return std::unexpected("its mcpServers isn't an object");
        f.servers = std::move(*read);
        f.servers_at = at - f.members.begin();
    }
    return f;
}

// The backup comes before the replacement, and a failed backup ends the call with the settings
// unwritten. Call this once per read: servers_at isn't updated after a push, so a second call
// could add a second mcpServers.
std::expected<void, std::string> write_settings(const fs::path& file, const std::string& app, const fs::path& backups,
                                                SettingsFile& f) {
    const auto servers_text = write_json_members(f.servers, f.unit, 1);
    // Covers the whole server list, including other servers' entries, before anything on disk
    // changes.
    if (!nlohmann::json::accept(servers_text)) return std::unexpected("Orvane's entry didn't serialize");
    if (f.servers_at >= 0)
        f.members[static_cast<std::size_t>(f.servers_at)].text = servers_text;
    else
        f.members.push_back({"mcpServers", servers_text, true});
    std::string out = write_json_members(f.members, f.unit, 0);
    // A new or blank file gets a final newline, as does one that ended with it; a file that lacked
    // one gets none here.
    if (!f.old || f.old->ends_with('\n') || f.blank) out += "\n";
    std::error_code ec;
    if (f.old) {
        if (auto kept = backup_settings_file(backups, app, file, *f.old); !kept) return std::unexpected(kept.error());
    } else {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return std::unexpected("can't make " + file.parent_path().string() + ": " + ec.message());
    }
    return write_settings_atomically(file, out);
}

bool named_ours(const JsonMember& m) { return m.key == "orvane-todo"; }

// Orvane's entry goes last, in the file's own indentation; whatever else
// the file holds keeps its text. True when one was there.
std::expected<bool, std::string> put_entry(const fs::path& file, const std::string& app, const fs::path& backups,
                                           const LaunchSpec& spec) {
    auto f = read_settings(file);
    if (!f) return std::unexpected(f.error());
    // A JSON text can repeat a key, so all copies go: two old entries become one new one, and the
    // result is still true.
    const bool replaced = std::erase_if(f->servers, named_ours) > 0;
    f->servers.push_back({"orvane-todo", server_entry_json(spec, f->unit), false});
    if (auto w = write_settings(file, app, backups, *f); !w) return std::unexpected(w.error());
    return replaced;
}

}  // namespace

// A variable that is unset, empty or relative is ignored: XDG_CONFIG_HOME="conf" with home /home/u
// gives /home/u/.config.
UserFolders user_folders_of(const fs::path& home) {
    auto env = [](const char* name) -> std::optional<fs::path> {
        const char* v = std::getenv(name);
        if (!v || !*v || v[0] != '/') return std::nullopt;
        return fs::path(v);
    };
    return {home, env("XDG_CONFIG_HOME").value_or(home / ".config"), env("XDG_DATA_HOME").value_or(home / ".local" / "share")};
}

// An id other than kAntigravity is looked up as Claude Desktop. The returned file may not exist
// yet, since a folder is enough in most places; no value means no known folder or file was found.
std::optional<fs::path> desktop_app_settings_file(std::string_view app, const UserFolders& f) {
    if (app == kAntigravity) {
        if (is_dir(f.home / ".gemini" / "config")) return f.home / ".gemini" / "config" / "mcp_config.json";
        std::error_code ec;
        const auto old = f.home / ".gemini" / "antigravity" / "mcp_config.json";
        if (fs::is_regular_file(old, ec)) return old;
        return std::nullopt;
    }
    // Returns on its first pass, so the first folder in sorted order wins and the places below
    // count when none matches.
    for (const auto& d : subfolders_with_prefix(f.data / "Claude-Data", "claude")) return d / "claude_desktop_config.json";
    // The app installed as a package keeps its settings in the package's own
    // copy of the roaming folder.
    for (const auto& d : subfolders_with_prefix(f.data / "Packages", "claude_"))
        if (const auto roaming = d / "LocalCache" / "Roaming" / "Claude"; is_dir(roaming))
            return roaming / "claude_desktop_config.json";
    if (is_dir(f.config / "Claude")) return f.config / "Claude" / "claude_desktop_config.json";
    return std::nullopt;
}

// Needs both a known file name and a whole parent folder name, ignoring case:
// /usr/lib/claude-desktop/claude passes, /usr/local/bin/claude doesn't.
bool is_claude_desktop_exe(const fs::path& program) {
    const auto name = lower(program.filename().string());
    if (name != "claude" && name != "claude-desktop") return false;
    for (const auto& part : program.parent_path())
        if (const auto p = lower(part.string()); p == "claude-desktop" || p == "anthropicclaude") return true;
    return false;
}

bool claude_desktop_running() {
    std::error_code ec;
    for (fs::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const auto pid = it->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        // A separate error code, because the loop condition tests `ec`: a process whose link can't
        // be read is skipped instead of ending the scan.
        std::error_code link_ec;
        const auto exe = fs::read_symlink(it->path() / "exe", link_ec);
        if (!link_ec && is_claude_desktop_exe(exe)) return true;
    }
    return false;
}

Record add_to_desktop_apps(const std::vector<std::string_view>& candidates,
                           const std::optional<std::vector<std::string>>& requested, const UserFolders& folders,
                           const fs::path& backups, const LaunchSpec& spec, const RunningCheck& running,
                           const base::Logger& log) {
    Record out = Record::array();
    for (const auto app : candidates) {
        // No value in `requested` lets all candidates through, while an empty list lets none
        // through.
        if (requested && std::ranges::find(*requested, app) == requested->end()) continue;
        const auto file = desktop_app_settings_file(app, folders);
        if (!file) continue;
        Record r = {{"app", app}, {"status", "quit_first"}, {"path", file->string()}};
        // Asked before the file is read, so a running app keeps the preset "quit_first" and its
        // file isn't touched.
        if (running(app)) {
            out.push_back(std::move(r));
            continue;
        }
        auto put = put_entry(*file, std::string(app), backups, spec);
        if (put) {
            log.info("Orvane added to a desktop app's settings", {{"app", app}, {"replaced", *put}});
            r["status"] = *put ? "replaced" : "added";
        } else {
            log.warn("a desktop app's settings couldn't be changed", {{"app", app}});
            r["status"] = "failed";
            r["detail"] = put.error();
        }
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<std::string_view> take_agent_out_of_desktop_apps(const UserFolders& folders, const fs::path& backups,
                                                             std::string_view client_id, const base::Logger& log) {
    std::vector<std::string_view> out;
    for (const auto app : {kClaudeDesktop, kAntigravity}) {
        const auto file = desktop_app_settings_file(app, folders);
        std::error_code ec;
        if (!file || !fs::exists(*file, ec)) continue;
        auto f = read_settings(*file);
        auto why = [&](const std::string& w) {
            log.warn("a revoked agent's entry stayed in a desktop app's settings", {{"app", app}, {"why", w}});
        };
        if (!f) {
            why(f.error());
            continue;
        }
        // Where the key is repeated the last entry decides, as in many JSON parsers. If that one
        // runs another client, the file stays as it is.
        const auto last = std::ranges::find_if(f->servers.rbegin(), f->servers.rend(), named_ours);
        if (last == f->servers.rend()) continue;
        const auto entry = nlohmann::json::parse(last->text, nullptr, false);
        std::vector<std::string> args;
        if (entry.is_object() && entry.contains("args") && entry["args"].is_array())
            for (const auto& a : entry["args"])
                if (a.is_string()) args.push_back(a.get<std::string>());
        bool ours = false;
        // The id must directly follow the flag: "--client", "c7" matches c7. Writing i + 1 <
        // size() also copes with an empty list, where size() - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < args.size(); ++i) ours = ours || (args[i] == "--client" && args[i + 1] == client_id);
        if (!ours) continue;
        // Earlier copies go too, or one of them would become the entry in force.
        std::erase_if(f->servers, named_ours);
        if (auto w = write_settings(*file, std::string(app), backups, *f); !w) {
            why(w.error());
            continue;
        }
        // The rule told the app to use a server that is gone now; what became of it is not reported.
        if (const auto target = desktop_rule_target(app, folders.home))
            static_cast<void>(apply_agent_rule(*target, false, app, backups, log));
        out.push_back(app);
    }
    return out;
}

// False means there was nothing to repoint, and the file is neither backed up nor written; an
// error means it couldn't be read or written.
std::expected<bool, std::string> repoint_json_settings(const fs::path& file, std::string_view owner,
                                                       const fs::path& backups,
                                                       std::span<const std::string_view> old_names,
                                                       const fs::path& program) {
    auto f = read_settings(file);
    if (!f) return std::unexpected(f.error());
    const JsonMember* ours = nullptr;
    for (const auto& m : f->servers)
        if (named_ours(m)) ours = &m;
    if (!ours) return false;
    auto entry = read_json_members(ours->text);
    if (!entry) return false;
    const JsonMember* command = nullptr;
    for (const auto& m : *entry)
        if (m.key == "command") command = &m;
    if (!command) return false;
    const auto value = nlohmann::json::parse(command->text, nullptr, false);
    // A command that isn't a string, or doesn't match the old names, is left alone.
    if (!value.is_string() || !command_file_matches(value.get_ref<const std::string&>(), old_names)) return false;
    for (auto& m : *entry)
        if (m.key == "command") m.text = nlohmann::json(program.string()).dump();
    const auto text = write_json_members(*entry, f->unit, 0);
    // Repeated entries all get the same text, so it doesn't matter which copy a reader picks. The
    // text was laid out at depth 0, like put_entry's, and carries the same flag.
    for (auto& m : f->servers)
        if (named_ours(m)) {
            m.text = text;
            m.raw = false;
        }
    if (auto w = write_settings(file, std::string(owner), backups, *f); !w) return std::unexpected(w.error());
    return true;
}

}  // namespace orvane::bridge::setup
