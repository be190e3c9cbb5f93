// Test helper: opens a data folder the way orvane-invoke does and writes the
// share rows a test describes (one JSON object on standard input) through
// the share store, as the share cycle would have left them: share rows with
// their members, notices, task authors, ended shares with what they still had
// queued, and stops seen. It can also make list groups with their lists at
// a given time (`at_ms`), as the account's other computer placed them then;
// it prints the ids of what it made by name. Lists queued on a stream and
// task authors are written through the store's own code.
#include <chrono>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "database_access.hpp"
#include "orvane/base/clock.hpp"
#include "orvane/boot/data_folder.hpp"
#include "orvane/shell/commands/app_state.hpp"
#include "orvane/shell/start/tool_protector.hpp"
#include "orvane/shell/start/vault_driver.hpp"
#include "orvane/shell/windows/windowless_port.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/make_list.hpp"
#include "share/share_adopt.hpp"
#include "share/share_members.hpp"

namespace {

using orvane::db::DbResult;
using orvane::db::ShareWork;

std::optional<std::string> text_or_none(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || j[key].is_null()) return std::nullopt;
    return j[key].get<std::string>();
}

DbResult<void> feed(ShareWork& w, const nlohmann::json& in) {
    for (const auto& s : in.value("shares", nlohmann::json::array())) {
        orvane::db::ShareState st;
        st.stream_id = s["stream_id"];
        st.kind = TRY(orvane::db::parse_share_kind(s["kind"].get<std::string>()));
        st.local_id = s["local_id"];
        st.role = TRY(orvane::db::parse_share_role(s["role"].get<std::string>()));
        st.owner_id = s["owner_id"];
        st.status = TRY(orvane::db::parse_share_status(s.value("status", "active")));
        TRY(w.insert_share_state(st, s.value("created_at", "2026-01-01T00:00:00+00:00")));
        if (s.contains("group_stream_id")) TRY(w.set_share_group_stream(st.stream_id, text_or_none(s, "group_stream_id")));
        std::vector<orvane::db::ShareMember> members;
        for (const auto& m : s.value("members", nlohmann::json::array()))
            members.push_back({m["user_id"], text_or_none(m, "display_name"),
                               TRY(orvane::db::parse_share_role(m["role"].get<std::string>())),
                               text_or_none(m, "access_until"), std::nullopt});
        const std::vector<std::uint8_t> roster{'{', '}'};
        if (!members.empty()) TRY(w.store_share_roster(st.stream_id, 1, roster, roster, "2026-01-01T00:00:00+00:00", members));
    }
    for (const auto& n : in.value("notices", nlohmann::json::array()))
        TRY(w.push_share_notice({n["id"], n["kind"], n["stream_id"], n["what"], n["name"], n["person"],
                                 text_or_none(n, "user_id"), n["at"]}));
    // A share that ended here, as a build from before its stop was noted left it.
    for (const auto& st : in.value("statuses", nlohmann::json::array()))
        TRY(w.set_share_status(st["stream_id"].get<std::string>(),
                               TRY(orvane::db::parse_share_status(st["status"].get<std::string>())),
                               "2026-01-01T00:00:00+00:00"));
    return {};
}

// Lists queued on a stream as an older build left them, and task authors as
// a pull records them, through the store's own writers.
DbResult<void> queue_and_author(const orvane::db::Database& db, const nlohmann::json& in) {
    namespace share = orvane::db::share;
    const auto& handle = orvane::db::DatabaseAccess::handle(db);
    return orvane::db::in_own_unit_of_work(handle, [&](orvane::db::UnitOfWork& uow) -> DbResult<void> {
        for (const auto& q : in.value("queue_into", nlohmann::json::array())) {
            const auto hlc = TRY(share::next_hlc(uow));
            TRY(share::snapshot_list_into_stream(uow, q["list_id"].get<std::string>(), q["stream_id"].get<std::string>(),
                                                 hlc));
        }
        for (const auto& a : in.value("authors", nlohmann::json::array()))
            TRY(share::record_share_author(uow.connection(),
                                           {a["task_id"].get<std::string>(), a["user_id"].get<std::string>(),
                                            a.value("completed", false), text_or_none(a, "status_hlc")},
                                           "2026-01-01T00:00:00+00:00"));
        return {};
    });
}

// Stop entries the account's sync has seen once: "read" in the record of
// stopped lists, over any entry but a stop of this account's own (null).
DbResult<void> mark_seen_stops(const orvane::db::Database& db, const nlohmann::json& in) {
    const auto seen = in.value("seen_stops", nlohmann::json::array());
    if (seen.empty()) return {};
    const auto text = TRY(db.get_meta("share_stopped_lists"));
    auto record = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    if (!record.is_object()) record = nlohmann::json::object();
    for (const auto& id : seen) {
        const auto key = id.get<std::string>();
        if (!record.contains(key) || !record[key].is_null()) record[key] = "read";
    }
    return db.set_meta("share_stopped_lists", record.dump());
}

// Groups with their lists, by name; the ids of both by name.
orvane::db::DbResult<nlohmann::json> make_groups(const orvane::db::Database& db, const nlohmann::json& in) {
    nlohmann::json ids = nlohmann::json::object();
    for (const auto& g : in.value("groups", nlohmann::json::array())) {
        std::vector<orvane::base::Uuid> lists;
        for (const auto& name : g.value("lists", nlohmann::json::array())) {
            auto list = TRY(orvane::testing::make_list(db, name.get<std::string>(), "#3b82f6"));
            ids[name.get<std::string>()] = list.id.to_string();
            lists.push_back(list.id);
        }
        auto group = TRY(db.create_list_group(g["name"].get<std::string>(), lists));
        ids[g["name"].get<std::string>()] = group.id.to_string();
    }
    return ids;
}

}  // namespace

int main() {
    const std::string input(std::istreambuf_iterator<char>(std::cin), {});
    auto in = nlohmann::json::parse(input, nullptr, false);
    if (in.is_discarded()) return 2;
    auto env = orvane::boot::process_environment();
    auto folder = orvane::boot::resolve_data_dir(orvane::boot::platform_data_folder(env), std::nullopt, env);
    if (!folder) return 2;
    std::unique_ptr<orvane::base::Clock> clock = std::make_unique<orvane::base::SystemClock>();
    if (in.contains("at_ms"))
        clock = std::make_unique<orvane::base::ManualClock>(
            std::chrono::system_clock::time_point(std::chrono::milliseconds(in["at_ms"].get<std::int64_t>())));
    orvane::shell::WindowlessPort port;
    orvane::shell::VaultDriverOptions vault;
    vault.folder = folder;
    vault.bootstrap = orvane::shell::tool_device_protector();
    vault.clock = clock.get();
    orvane::shell::VaultDriver driver(port, std::move(vault));
    orvane::shell::InstallationOptions installation;
    installation.data_folder = folder->path;
    orvane::shell::AppState state(std::nullopt, *clock, orvane::base::Logger::null(), std::move(installation));
    state.data_folder.set(folder->path);
    driver.run_boot_attempt(state, folder->path);
    auto db = state.context().database();
    if (!db) {
        std::cerr << "share-feed: the database did not open\n";
        return 1;
    }
    auto made = make_groups(*db, in);
    if (!made) {
        std::cerr << "share-feed: " << orvane::db::to_string(made.error()) << "\n";
        return 1;
    }
    auto done = db->share_work([&](ShareWork& w) -> DbResult<bool> {
        TRY(feed(w, in));
        return true;
    });
    if (!done) {
        std::cerr << "share-feed: " << orvane::db::to_string(done.error()) << "\n";
        return 1;
    }
    if (auto queued = queue_and_author(*db, in); !queued) {
        std::cerr << "share-feed: " << orvane::db::to_string(queued.error()) << "\n";
        return 1;
    }
    if (auto seen = mark_seen_stops(*db, in); !seen) {
        std::cerr << "share-feed: " << orvane::db::to_string(seen.error()) << "\n";
        return 1;
    }
    state.runtime().shutdown();
    std::cout << made->dump() << "\n";
    return 0;
}
