/*
 * Turns stored share state into live-channel data, in both directions. Outgoing, a page command
 * naming a list is matched to its active share and posted as an activity message carrying the
 * stream id. Incoming, a stream id and user id are turned back into the JSON that names the local
 * list and the member. The topic set is built from the same share rows. Nothing is cached here, so
 * each call reads the database afresh.
 */
#include "orvane/sync/engine/live_shares.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "orvane/db/db_error.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/sync/locked_failure.hpp"
#include "orvane/sync/realtime/live_channel.hpp"

namespace orvane::sync {

namespace {

using StateRows = std::vector<db::ShareState>;

// The callback can only return success or an error, so the rows leave through the captured local.
// An error from the listing comes back through share_read's own result.
db::DbResult<StateRows> share_states(const db::Database& db) {
    StateRows rows;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto got = w.list_share_states();
        if (!got) return std::unexpected(std::move(got).error());
        rows = std::move(*got);
        return {};
    });
    if (!read) return std::unexpected(std::move(read).error());
    return rows;
}

}  // namespace

std::set<std::string> live_topics_of(const db::Database& db, const std::string& user_id) {
    std::vector<std::pair<std::string, db::ShareStatus>> shares;
    // A failed read is not reported: the topics are then worked out from the user id and an empty
    // share list. Shares of every status are passed on.
    if (auto rows = share_states(db))
        for (const auto& s : *rows) shares.emplace_back(s.stream_id, s.status);
    return live::live_topic_set(user_id, shares);
}

std::optional<nlohmann::json> live_activity_payload(const db::Database& db, std::string_view stream_id,
                                                    std::string_view user_id, bool editing) {
    std::optional<nlohmann::json> payload;
    auto read = db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto state = w.get_share_state(stream_id);
        // A failed lookup and an unknown stream both end with no payload.
        if (!state || !*state) return {};
        auto members = w.list_share_members(stream_id);
        if (!members) return {};
        // Someone not among the stream's members gets no payload, even when the stream is known.
        auto who = std::ranges::find(*members, user_id, &db::ShareMember::user_id);
        if (who == members->end()) return {};
        payload = nlohmann::json{{"list_id", (*state)->local_id},
                                 {"kind", db::share_kind_text((*state)->kind)},
                                 {"user_id", who->user_id},
                                 {"name", who->display_name ? nlohmann::json(*who->display_name) : nlohmann::json()},
                                 {"activity", editing ? "editing" : "adding"}};
        return {};
    });
    if (!read) return std::nullopt;
    return payload;
}

ipc::Outcome<std::string> run_live_activity(const ipc::CommandArgs& args,
                                            const std::function<std::optional<db::Database>()>& database,
                                            const std::function<void(live::LiveMessage)>& post) {
    auto list_id = args.text("listId");
    if (!list_id) return std::unexpected(std::move(list_id).error());
    auto kind = args.text("kind");
    if (!kind) return std::unexpected(std::move(kind).error());
    // Any other kind is the page's slip, answered before the lock is looked at.
    if (*kind != "editing" && *kind != "adding") return std::string("null");
    auto db = database();
    if (!db) return std::unexpected(locked_failure());
    auto rows = share_states(*db);
    if (!rows) return std::unexpected(ipc::db_error_failure(rows.error()));
    // The kind is compared too, because a local id alone does not show that the share is a list.
    auto shared = std::ranges::find_if(*rows, [&](const db::ShareState& s) {
        return s.kind == db::ShareKind::list && s.local_id == *list_id && s.status == db::ShareStatus::active;
    });
    // "editing" posts true and "adding" posts false. A list without an active share posts nothing,
    // yet the page still gets "null".
    if (shared != rows->end()) post(live::message::Activity{shared->stream_id, *kind == "editing"});
    return std::string("null");
}

}  // namespace orvane::sync
