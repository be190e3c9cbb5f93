// The page's AI-tool set-up as the bridge's commands: the user's home
// folder, the backups folder in the data folder, and the stdio launch of
// the client being set up.
#include <cstdlib>

#include "client_records.hpp"
#include "orvane/bridge/bridge_service.hpp"
#include "orvane/bridge/stdio_proxy.hpp"
#include "orvane/commands/context.hpp"
#include "setup/claude_plugin.hpp"
#include "setup/desktop_apps.hpp"
#include "setup/forget_agents.hpp"
#include "setup/forget_in_tools.hpp"
#include "setup/forget_thread.hpp"
#include "setup/tool_setup.hpp"

namespace orvane::bridge {

using namespace detail;

namespace {

// An empty HOME counts as none, because joining folders to an empty path would give paths relative
// to the working folder.
std::optional<std::filesystem::path> home_folder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) return std::nullopt;
    return std::filesystem::path(home);
}

// AI tools' programs answer without colour codes, and run in the user's
// home whatever folder the app was started from.
platform::SpawnCommandRunner tool_runner() {
    platform::SpawnSettings settings;
    settings.environment = {{"NO_COLOR", "1"}, {"FORCE_COLOR", "0"}};
    std::error_code ec;
    // The working folder is set only if the home folder really exists; otherwise the runner keeps
    // its default.
    if (auto home = home_folder(); home && std::filesystem::is_directory(*home, ec)) settings.working_folder = *home;
    return platform::SpawnCommandRunner(64 * 1024, std::move(settings));
}

// Versions are probed once per program path for the life of the process:
// a tool's --version can take seconds.
setup::VersionCache& version_cache() {
    // Built on the first call and shared by all later ones; C++ makes that first construction
    // thread-safe.
    static setup::VersionCache cache;
    return cache;
}

}  // namespace

ipc::Outcome<std::string> BridgeService::open_claude_plugin() {
    auto opened = setup::open_claude_plugin(context_.desktop().browser, ORVANE_CLAUDE_LINK_HOST,
                                            ORVANE_CLAUDE_PLUGIN_MARKETPLACE);
    if (!opened) return std::unexpected(std::move(opened).error());
    // The outcome is JSON text, as with dump() in the other commands, so "no result" is spelled
    // null.
    return std::string("null");
}

ipc::Outcome<std::string> BridgeService::detect_tools() {
    auto runner = tool_runner();
    return setup::detect_tools(runner, version_cache(), home_folder()).dump();
}

// Checks and gathers the page's arguments into one request, then leaves the work to
// register_in_tool. A missing id or tool becomes an empty string here and isn't refused at this
// point.
ipc::Outcome<std::string> BridgeService::register_tool(const db::Database& database, const nlohmann::json& args) {
    setup::RegisterRequest req;
    // A missing or null "apps" leaves the list unset, while an empty array gives a list with
    // nothing in it, so the two stay distinct for register_in_tool.
    if (auto apps = args.find("apps"); apps != args.end() && !apps->is_null()) {
        req.apps.emplace();
        for (const auto& a : *apps) {
            // A single unknown name refuses the whole request before any tool is run.
            if (!a.is_string() || (a != setup::kClaudeDesktop && a != setup::kAntigravity))
                return std::unexpected(
                    ipc::Failure::text(std::string("Orvane can set itself up in Claude, Codex, Gemini or Grok only.")));
            req.apps->push_back(a.get<std::string>());
        }
    }
    req.client_id = text_arg(args, "id").value_or("");
    req.tool_id = text_arg(args, "tool").value_or("");
    req.sandbox = context_.sandbox();
    req.home = home_folder();
    req.backups = context_.data_folder() / "agent-setup-backups";
    // Anything but a boolean is ignored and the request's default stands.
    if (auto rules = args.find("rules"); rules != args.end() && rules->is_boolean()) req.rules = rules->get<bool>();
    auto runner = tool_runner();
    auto result = setup::register_in_tool(database, runner, req, setup::launch_spec_of(stdio_launch_spec(req.client_id)),
                                          log_);
    if (!result) return std::unexpected(result.error());
    return result->dump();
}

// Only builds the thread object; forget_in_desktop_apps spawns it and uses forget_ without a null
// check, so this has to run first. The callbacks capture this, so the service must outlive their
// use.
void BridgeService::build_forget_thread() {
    setup::ForgetAgentsThread::Parts parts;
    parts.locked = [this] { return context_.locked(); };
    parts.pass = [this] {
        // Database and home folder are looked up afresh on each pass. If either is absent, the
        // pass counts as failed.
        const auto db = context_.database();
        const auto at = home_folder();
        if (!db || !at) return setup::ForgetOutcome::failed;
        return setup::forget_pending_agents(*db, setup::user_folders_of(*at),
                                            context_.data_folder() / "agent-setup-backups",
                                            setup::claude_desktop_running(), log_);
    };
    parts.more_left = [this] {
        const auto db = context_.database();
        // Without a database the answer is false, so nothing is reported as left.
        return db && setup::agents_left_to_forget(*db);
    };
    forget_ = std::make_unique<setup::ForgetAgentsThread>(std::move(parts));
}

// Has two uses: without an id it just starts the thread, and with one it removes that agent. In a
// sandbox, or without a home folder, it does nothing.
void BridgeService::forget_in_desktop_apps(const db::Database& database, const std::optional<std::string>& revoked) {
    const auto home = home_folder();
    if (!home || context_.sandbox()) return;
    // At start the thread finishes what an earlier run left.
    if (!revoked) {
        forget_->spawn();
        return;
    }
    const auto folders = setup::user_folders_of(*home);
    const auto backups = context_.data_folder() / "agent-setup-backups";
    auto runner = tool_runner();
    // The agent is taken out of the tools right here, in the caller's thread, with one log line
    // for each tool that held it.
    for (const auto tool : setup::take_agent_out_of_tools(runner, *home, backups, *revoked, log_))
        log_.info("a revoked agent was taken out of its tool", {{"client", *revoked}, {"tool", tool}});
    // The desktop apps come second, and the thread is started only if this call returns true.
    if (setup::forget_revoked_agent(database, folders, backups, *revoked, setup::claude_desktop_running(), log_))
        forget_->spawn();
}

}  // namespace orvane::bridge
