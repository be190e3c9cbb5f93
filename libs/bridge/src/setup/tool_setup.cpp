/*
 * Finds out which AI tools are present and sets Orvane's server up in one of them.
 * register_in_tool first checks the request, and a refusal there comes back as a failure. After
 * that, troubles are told inside one result record that passes from step to step: the tool's own
 * program, its config.toml when that program isn't found, the desktop app, the skill file and the
 * rules. Later steps read the status that earlier ones wrote, so their order and the exact status
 * words matter. detect_tools stands apart and shares only its VersionCache between threads.
 */
#include "setup/tool_setup.hpp"

#include <fstream>
#include <iterator>
#include <thread>

#include "orvane/bridge/guide_pages.hpp"
#include "setup/settings_files.hpp"
#include "setup/desktop_apps.hpp"
#include "setup/rule_files.hpp"
#include "setup/skill_file.hpp"

namespace orvane::bridge::setup {

namespace fs = std::filesystem;
using Record = nlohmann::ordered_json;

namespace {

// Holds for each run, so a remove followed by an add can take up to twice as long. start_failure
// spells out the 20 seconds in its message, so the two must change together.
constexpr auto kRegisterLimit = std::chrono::seconds(20);
constexpr auto kVersionLimit = std::chrono::seconds(5);

ipc::Failure text(std::string t) { return ipc::Failure::text(std::move(t)); }

// Counts characters by their first UTF-8 byte, so the cut never leaves half a character.
std::string cut_chars(std::string s, std::size_t n) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++chars > n) {
            s.resize(i);
            break;
        }
    return s;
}

// The folder alone is enough; config.toml needn't exist yet. An error while looking counts as
// absent. A true result also promises that `home` is set, which register_in_tool relies on when it
// builds the file path.
bool settings_present(const AiTool& tool, const std::optional<fs::path>& home) {
    if (!home || (tool.id != "codex" && tool.id != "grok")) return false;
    std::error_code ec;
    return fs::is_directory(*home / (tool.id == "codex" ? ".codex" : ".grok"), ec);
}

// The desktop app that is offered along with a command line tool; the other tools have none, and
// their records carry no "apps" from here.
std::optional<std::string_view> family_app(const AiTool& tool) {
    if (tool.id == "claude-code") return kClaudeDesktop;
    if (tool.id == "gemini-cli") return kAntigravity;
    return std::nullopt;
}

bool valid_client_id(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) return false;
    return true;
}

Record spec_record(const LaunchSpec& spec) {
    // Started as an object so that a spec without variables gives {} and not null.
    Record env = Record::object();
    for (const auto& [k, v] : spec.env) env[k] = v;
    return Record{{"command", spec.command}, {"args", spec.args}, {"env", std::move(env)}};
}

// The shape used by JSON settings files with an mcpServers object. Unlike spec_record, it leaves
// env out when there are no variables.
Record servers_snippet(const LaunchSpec& spec) {
    Record server = {{"type", "stdio"}, {"command", spec.command}, {"args", spec.args}};
    if (!spec.env.empty()) server["env"] = spec_record(spec)["env"];
    return Record{{"mcpServers", {{"orvane-todo", std::move(server)}}}};
}

std::string hint(const AiTool& tool) {
    if (tool.id == "codex") return "Start a new Codex CLI session, or restart the Codex app, to use it.";
    if (tool.id == "grok") return "Start a new Grok Build session, or restart its desktop app, to use it.";
    return "Start a new " + std::string(tool.display_name) + " session to use it.";
}

Record registered_result(const AiTool& tool, bool replaced) {
    const std::string name(tool.display_name);
    return Record{{"tool", tool.id},
                  {"status", replaced ? "replaced" : "registered"},
                  {"message", replaced ? "Orvane\u2019s earlier setup in " + name + " was replaced with this agent\u2019s. " +
                                             hint(tool)
                                       : "Orvane is set up in " + name + ". " + hint(tool)}};
}

// Carries the setup twice, as plain fields and as an mcpServers snippet, so the user can add it by
// hand whatever went wrong. `status` is more than display text: register_in_tool looks for
// "not_found" to decide on the settings file.
Record failed_result(const AiTool& tool, std::string_view status, std::string message,
                     const std::optional<std::string>& detail, const LaunchSpec& spec) {
    Record r = {{"tool", tool.id}, {"status", status}, {"message", std::move(message)}};
    if (detail) r["detail"] = *detail;
    r["setup"] = spec_record(spec);
    r["mcp_servers"] = servers_snippet(spec);
    return r;
}

std::string not_found_text(const AiTool& tool) {
    return "Orvane couldn\u2019t find " + std::string(tool.display_name) + " on this computer (the `" +
           std::string(tool.command) + "` command). Copy the setup and add it by hand.";
}

// `replaced` says that the earlier entry is already gone when the add couldn't run, which the user
// has to be told. A failed remove passes false.
Record start_failure(const AiTool& tool, const RunError& e, bool replaced, const LaunchSpec& spec) {
    const std::string note = replaced ? " Its earlier Orvane setup was already removed." : "";
    const std::string name(tool.display_name);
    switch (e.kind) {
        case RunFailure::not_found: return failed_result(tool, "not_found", not_found_text(tool), std::nullopt, spec);
        case RunFailure::timed_out:
            return failed_result(tool, "failed",
                                 name + " didn\u2019t finish within 20 seconds, so Orvane stopped it." + note +
                                     " Copy the setup and add it by hand.",
                                 std::nullopt, spec);
        case RunFailure::failed: break;
    }
    return failed_result(tool, "failed", "Orvane couldn\u2019t start " + name + "." + note + " Copy the setup and add it by hand.",
                         output_detail(e.text), spec);
}

std::vector<std::string> add_args(const AiTool& tool, const LaunchSpec& spec) {
    std::vector<std::string> a;
    // Appends to `a`, so each branch must assign its opening words before calling it; an
    // assignment afterwards would wipe the variables.
    auto envs = [&](std::string_view flag) {
        for (const auto& [k, v] : spec.env) {
            a.emplace_back(flag);
            a.push_back(k + "=" + v);
        }
    };
    if (tool.id == "codex") {
        a = {"mcp", "add", "orvane-todo"};
        envs("--env");
        a.emplace_back("--");
        a.push_back(spec.command);
    } else if (tool.id == "gemini-cli") {
        a = {"mcp", "add", "--scope", "user", "orvane-todo"};
        envs("-e");
        a.push_back(spec.command);
        a.emplace_back("--");
    } else {
        a = {"mcp", "add", "--scope", "user", "orvane-todo"};
        envs("-e");
        a.emplace_back("--");
        a.push_back(spec.command);
    }
    a.insert(a.end(), spec.args.begin(), spec.args.end());
    return a;
}

std::string lower(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Removes first and then adds, so an entry from an earlier setup gives way to the new one. A
// remove that ran but reported failure doesn't stop the work, since there may simply have been
// nothing to remove; only a remove that couldn't run to its end does.
Record through_cli(platform::CommandRunner& runner, const AiTool& tool, const RegisterRequest& req,
                   const LaunchSpec& spec, const base::Logger& log) {
    const auto program = find_program(tool.command);
    if (!program) return failed_result(tool, "not_found", not_found_text(tool), std::nullopt, spec);
    // The scope matches the one in add_args, so the entry removed is the one that the add writes
    // again.
    const std::vector<std::string> remove =
        tool.id == "codex" ? std::vector<std::string>{"mcp", "remove", "orvane-todo"}
                           : std::vector<std::string>{"mcp", "remove", "--scope", "user", "orvane-todo"};
    auto removed = run_program(runner, *program, remove, kRegisterLimit);
    if (auto* e = std::get_if<RunError>(&removed)) return start_failure(tool, *e, false, spec);
    const auto& r = std::get<platform::CommandOutput>(removed);
    // Both streams are searched, in lower case, and the line break between them keeps a phrase
    // from forming across the seam.
    const auto said = lower(r.standard_output + "\n" + r.standard_error);
    const bool replaced = r.succeeded && said.find("not found") == std::string::npos &&
                          said.find("no mcp server") == std::string::npos;
    auto added = run_program(runner, *program, add_args(tool, spec), kRegisterLimit);
    if (auto* e = std::get_if<RunError>(&added)) return start_failure(tool, *e, replaced, spec);
    const auto& a = std::get<platform::CommandOutput>(added);
    if (!a.succeeded) {
        log.warn("registering in the tool failed", {{"client", req.client_id}, {"tool", tool.id}});
        // The error stream is asked first; standard output is used only when that yields no
        // detail.
        auto detail = output_detail(a.standard_error);
        if (!detail) detail = output_detail(a.standard_output);
        return failed_result(tool, "failed",
                             std::string(tool.display_name) + " didn\u2019t accept Orvane\u2019s setup." +
                                 (replaced ? " Its earlier Orvane setup was already removed." : "") +
                                 " Copy the setup and add it by hand.",
                             detail, spec);
    }
    log.info("agent client registered in its tool", {{"client", req.client_id}, {"tool", tool.id}, {"replaced", replaced}});
    return registered_result(tool, replaced);
}

// Codex CLI and Grok Build read their servers from config.toml: without the
// program, Orvane writes its entry there itself.
std::expected<bool, std::string> into_settings_file(const AiTool& tool, const fs::path& file,
                                                    const std::optional<fs::path>& backups, const LaunchSpec& spec) {
    std::error_code ec;
    // symlink_status looks at the link itself while exists follows it. Together they tell a link
    // with a missing target from a file that was never there; without this test the dangling link
    // would be handled as a new file.
    const bool link = fs::is_symlink(fs::symlink_status(file, ec));
    if (link && !fs::exists(file, ec)) return std::unexpected("the file is gone");
    // None means no file and an empty string means an empty file. The difference decides below
    // between keeping a copy and making the folder.
    std::optional<std::string> old;
    if (fs::exists(file, ec)) {
        // Binary mode keeps CRLF line ends as they are, which upsert_toml_server needs in order to
        // match them.
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::unexpected("can't read " + file.string());
        old.emplace(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Worked out before anything on disk changes, so text that can't take the entry leaves no copy
    // and no new folder behind.
    auto edit = upsert_toml_server(old.value_or(""), spec);
    if (!edit) return std::unexpected(edit.error());
    // An existing file is written only after its copy has been dealt with; without a backups
    // folder, or when the copy fails, it stays untouched.
    if (old) {
        if (!backups) return std::unexpected("no folder for the first copy of the file");
        auto kept = backup_settings_file(*backups, tool.id, file, *old);
        if (!kept) return std::unexpected(kept.error());
    } else {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return std::unexpected("can't make " + file.parent_path().string() + ": " + ec.message());
    }
    auto written = write_settings_atomically(file, edit->text);
    if (!written) return std::unexpected(written.error());
    return edit->replaced;
}

}  // namespace

// The outer optional says whether the program was asked before, the inner one what it answered. An
// outer value holding none means "asked, no version", and detect_tools doesn't run that program
// again.
std::optional<std::optional<std::string>> VersionCache::find(const fs::path& p) const {
    std::lock_guard lock(mutex_);
    auto it = versions_.find(p);
    if (it == versions_.end()) return std::nullopt;
    // Copied while the lock is held, so a store from another thread can't change it midway.
    return it->second;
}

void VersionCache::store(const fs::path& p, std::optional<std::string> version) {
    std::lock_guard lock(mutex_);
    versions_[p] = std::move(version);
}

// `spec` must be a JSON object, as value() throws on other types. A missing command becomes an
// empty string, and args or env entries that aren't strings are skipped: ["a", 1, "b"] gives a and
// b.
LaunchSpec launch_spec_of(const nlohmann::json& spec) {
    LaunchSpec out;
    out.command = spec.value("command", std::string());
    if (auto it = spec.find("args"); it != spec.end() && it->is_array())
        for (const auto& a : *it)
            if (a.is_string()) out.args.push_back(a.get<std::string>());
    if (auto it = spec.find("env"); it != spec.end() && it->is_object())
        for (const auto& [k, v] : it->items())
            if (v.is_string()) out.env[k] = v.get<std::string>();
    return out;
}

Record detect_tools(platform::CommandRunner& runner, VersionCache& cache, const std::optional<fs::path>& home) {
    // Both arrays share their index with kAiTools, so slot `i` belongs to the same tool
    // throughout.
    std::array<std::optional<fs::path>, kAiTools.size()> programs;
    for (std::size_t i = 0; i < kAiTools.size(); ++i) programs[i] = find_program(kAiTools[i].command);
    std::array<std::optional<std::string>, kAiTools.size()> versions;
    {
        // The inner block is the waiting point: each jthread joins when the vector is destroyed,
        // so `versions` is complete before the records are built. It also keeps the captured
        // references valid for as long as a probe runs.
        std::vector<std::jthread> probes;
        for (std::size_t i = 0; i < kAiTools.size(); ++i) {
            if (!programs[i]) continue;
            // `i` is captured by value because the loop moves on while the thread runs. Each probe
            // writes only its own slot of `versions`, so the array needs no lock.
            probes.emplace_back([&, i] {
                if (auto hit = cache.find(*programs[i])) {
                    versions[i] = *hit;
                    return;
                }
                std::optional<std::string> version;
                auto ran = run_program(runner, *programs[i], {"--version"}, kVersionLimit);
                if (auto* out = std::get_if<platform::CommandOutput>(&ran); out && out->succeeded) {
                    version = output_detail(out->standard_output);
                    if (!version) version = output_detail(out->standard_error);
                    if (version) version = cut_chars(*version, 80);
                }
                // Stored even when the run failed or timed out, so a program that gives no version
                // costs the wait once per cache.
                cache.store(*programs[i], version);
                versions[i] = version;
            });
        }
    }
    Record out = Record::array();
    for (std::size_t i = 0; i < kAiTools.size(); ++i) {
        // Codex or Grok can be found by its settings folder alone; the record then has no version,
        // because there was no program to ask.
        Record r = {{"tool", kAiTools[i].id}, {"found", programs[i].has_value() || settings_present(kAiTools[i], home)}};
        if (versions[i]) r["version"] = *versions[i];
        if (const auto app = family_app(kAiTools[i]); app && home)
            r["apps"] = Record::array(
                {Record{{"app", *app}, {"found", desktop_app_settings_file(*app, user_folders_of(*home)).has_value()}}});
        out.push_back(std::move(r));
    }
    return out;
}

ipc::Outcome<Record> register_in_tool(const db::Database& database, platform::CommandRunner& runner,
                                      const RegisterRequest& req, const LaunchSpec& spec, const base::Logger& log) {
    // Comes before the database is read or a program is run, so a sandbox request changes nothing.
    if (req.sandbox)
        return std::unexpected(text("Not in a test copy: a sandbox run of Orvane never changes your real Claude, Codex, "
                                    "Gemini or Grok settings. Copy the setup and add it by hand if you mean to."));
    const auto* tool = find_ai_tool(req.tool_id);
    if (!tool) return std::unexpected(text("Orvane can set itself up in Claude, Codex, Gemini or Grok only."));
    if (!valid_client_id(req.client_id))
        return std::unexpected(text("A connection id is 1 to 64 lowercase letters, digits, - or _."));
    // Two layers again: the outer one fails when the database couldn't be read, and the inner one
    // is empty when no such connection exists.
    auto client = database.get_api_client(req.client_id);
    if (!client) return std::unexpected(text("Orvane couldn\u2019t read its agent connections. Try again."));
    if (!*client) return std::unexpected(text("That connection doesn\u2019t exist any more."));
    if ((*client)->suspended_reason)
        return std::unexpected(text("This agent is paused. Review it first; it can be set up once it can connect."));

    // "skipped" matches none of the statuses tested below. A request for desktop apps only
    // therefore runs no program and writes no config.toml, skill or tool rule, yet still reaches
    // the desktop app step.
    Record result = req.apps ? Record{{"tool", tool->id}, {"status", "skipped"}, {"message", ""}}
                             : through_cli(runner, *tool, req, spec, log);
    // Only a missing program leads here. When the program ran and refused the entry, its failure
    // stands and the file isn't edited behind its back.
    if (result["status"] == "not_found" && settings_present(*tool, req.home)) {
        const auto file = *req.home / (tool->id == "codex" ? ".codex" : ".grok") / "config.toml";
        auto wrote = into_settings_file(*tool, file, req.backups, spec);
        if (wrote) {
            log.info("agent client added to its tool's settings file",
                     {{"client", req.client_id}, {"tool", tool->id}, {"replaced", *wrote}});
            // Takes the place of the not_found result, so the skill and rule steps below treat
            // this like a registration through the program.
            result = registered_result(*tool, *wrote);
        } else {
            result = failed_result(*tool, "failed",
                                   "Orvane couldn\u2019t update " + file.string() + " (" +
                                       std::string(tool->display_name) +
                                       "), so it left it as it was. Copy the setup and add it by hand.",
                                   wrote.error(), spec);
        }
    }
    // Runs whatever became of the tool itself, so the app can be set up even when the command line
    // program is missing.
    if (const auto app = family_app(*tool); app && req.home && req.backups) {
        auto apps = add_to_desktop_apps({*app}, req.apps, user_folders_of(*req.home), *req.backups, spec,
                                        [](std::string_view a) { return a == kClaudeDesktop && claude_desktop_running(); },
                                        log);
        if (!apps.empty()) result["apps"] = std::move(apps);
    }
    // A tool that now knows Orvane gets its skill too.
    if (result["status"] == "registered" || result["status"] == "replaced") {
        // Without a home folder there is no place for the skill. That is noted under "skill" only,
        // and the registration keeps its status.
        if (req.home)
            result["skill"] = write_skill_file(client_skills_folder(*tool, *req.home),
                                               guide_page_text("skill").value_or(""), log);
        else
            result["skill"] = Record{{"status", "failed"}, {"path", ""}};
    }
    // The standing rule of the tool, and of each desktop app Orvane was
    // added to: put in, or taken out when the user chose no rules.
    if (req.home && req.backups) {
        Record rules = Record::array();
        // Worked out from the final status, after the settings file may have replaced it. A tool
        // that wasn't set up gets no rule change, not even a removal.
        const bool tool_set_up = result["status"] == "registered" || result["status"] == "replaced";
        if (const auto target = tool_set_up ? cli_rule_target(*tool, *req.home) : std::nullopt)
            if (auto r = apply_agent_rule(*target, req.rules, tool->id, *req.backups, log)) rules.push_back(std::move(*r));
        if (result.contains("apps"))
            for (const auto& a : result["apps"]) {
                // Apps that were left alone or failed keep their rules as they are.
                if (a["status"] != "added" && a["status"] != "replaced") continue;
                const auto app = a["app"].get<std::string>();
                if (const auto target = desktop_rule_target(app, *req.home))
                    if (auto r = apply_agent_rule(*target, req.rules, app, *req.backups, log)) rules.push_back(std::move(*r));
            }
        // The key is present only when at least one rule step returned a record.
        if (!rules.empty()) result["rules"] = std::move(rules);
    }
    return result;
}

}  // namespace orvane::bridge::setup
