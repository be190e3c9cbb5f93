/*
 * Takes revoked clients out of the desktop apps' settings and keeps a list of ids to take out
 * again later. The list is a JSON array in one database meta value: forget_revoked_agent appends
 * to it while a desktop app runs, and forget_pending_agents works through it once none does. Both
 * edit the settings through take_out.
 */
#include "setup/forget_agents.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace orvane::bridge::setup {

namespace {

constexpr std::string_view kForgetLater = "bridge_forget_later";

// An absent or failed read and text that isn't an array all give an empty list; a single item that
// isn't a string discards the whole list.
std::vector<std::string> remembered(const db::Database& database) {
    std::vector<std::string> out;
    auto text = database.get_meta(kForgetLater);
    if (!text || !*text) return out;
    const auto list = nlohmann::json::parse(**text, nullptr, false);
    if (!list.is_array()) return out;
    for (const auto& v : list) {
        if (!v.is_string()) return {};
        out.push_back(v.get<std::string>());
    }
    return out;
}

void take_out(const UserFolders& folders, const std::filesystem::path& backups, std::string_view id,
              const base::Logger& log) {
    for (const auto app : take_agent_out_of_desktop_apps(folders, backups, id, log))
        log.info("a revoked agent's entry was taken out of a desktop app's settings", {{"client", id}, {"app", app}});
}

}  // namespace

bool forget_revoked_agent(const db::Database& database, const UserFolders& folders,
                          const std::filesystem::path& backups, std::string_view client_id, bool desktop_running,
                          const base::Logger& log) {
    // Done even while an app runs; the remembered id covers the case where the app writes the
    // entry back.
    take_out(folders, backups, client_id, log);
    if (!desktop_running) return false;
    auto ids = remembered(database);
    // Already listed, so nothing is written and the id isn't stored twice.
    if (std::ranges::find(ids, client_id) != ids.end()) return true;
    ids.emplace_back(client_id);
    if (auto w = database.set_meta(kForgetLater, nlohmann::json(ids).dump()); !w) {
        log.warn("an open desktop app may bring a revoked agent's entry back",
                 {{"client", client_id}, {"why", db::db_error_kind_label(w.error().kind)}});
        return false;
    }
    return true;
}

ForgetOutcome forget_pending_agents(const db::Database& database, const UserFolders& folders,
                                    const std::filesystem::path& backups, bool desktop_running,
                                    const base::Logger& log) {
    const auto ids = remembered(database);
    if (ids.empty()) return ForgetOutcome::done;
    if (desktop_running) return ForgetOutcome::deferred;
    // An early return on failure leaves the stored list whole. The next pass repeats ids already
    // handled, which finds no entry left to remove.
    for (const auto& id : ids) {
        auto client = database.get_api_client(id);
        if (!client) {
            log.warn("a revoked agent's entry couldn't be looked at again",
                     {{"error", db::db_error_kind_label(client.error().kind)}});
            return ForgetOutcome::failed;
        }
        // An id whose client still exists keeps its entry, but leaves the list below like the
        // others.
        if (!*client) take_out(folders, backups, id, log);
    }
    // Ids remembered meanwhile stay for the next pass.
    auto now = remembered(database);
    // With A and B handled and C added meanwhile, the fresh read holds A, B and C, and C alone is
    // stored.
    std::erase_if(now, [&](const std::string& id) { return std::ranges::find(ids, id) != ids.end(); });
    if (auto w = database.set_meta(kForgetLater, nlohmann::json(now).dump()); !w) {
        log.warn("a revoked agent's entry couldn't be looked at again", {{"error", db::db_error_kind_label(w.error().kind)}});
        return ForgetOutcome::failed;
    }
    return ForgetOutcome::done;
}

bool agents_left_to_forget(const db::Database& database) { return !remembered(database).empty(); }

}  // namespace orvane::bridge::setup
