/*
 * Answers how lists stand to shared groups: whether a list's group is shared, whether a list has
 * left the group stream it was shared under, which lists should join a group's share, and which
 * lists of a shared group have no share of their own. The answers come from the local database and
 * nothing is written. The last two weigh placement clocks and creation times, so that recent
 * changes from elsewhere aren't misread.
 */
#include "orvane/sync/share_store/group_lists.hpp"

#include <algorithm>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::sync::share_store {

namespace {


// None when missing or unreadable.
std::optional<std::int64_t> millis_of(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    auto ts = domain::parse_rfc3339_timestamp(*text);
    if (!ts) return std::nullopt;
    return ts->unix_millis();
}

}  // namespace

// An unreadable id, a failed read, a missing list and a list without a group all give the same
// empty result, so callers can't tell an error from no group.
std::optional<std::string> group_of(const db::Database& db, std::string_view list_id) {
    auto id = base::Uuid::parse(list_id);
    if (!id) return std::nullopt;
    auto list = db.get_list(*id);
    if (!list || !*list || !(*list)->group_id) return std::nullopt;
    return (*list)->group_id->to_string();
}

db::DbResult<bool> list_in_shared_group(const db::Database& db, std::string_view list_id) {
    // A deleted list keeps its group: whether its share was the group's
    // decides how the share of a list deleted meanwhile ends.
    std::optional<std::string> group;
    bool shared = false;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        group = TRY(w.list_group_id(list_id));
        if (!group) return {};
        auto row = TRY(w.find_share_state_by_local(db::ShareKind::group, *group));
        shared = row && db::live(row->status);
        return {};
    }));
    if (!group) return false;
    // A group whose share is being set up has no row yet.
    return shared || db.held_group_shares().contains(*group);
}

// Speaks only of owned lists with a known group stream; a missing or private list gives false even
// if its group has changed.
db::DbResult<bool> list_left_group_stream(const db::Database& db, const db::ShareState& state,
                                          const std::optional<std::string>& group_stream_id) {
    if (state.kind != db::ShareKind::list || state.role != db::ShareRole::owner || !group_stream_id ||
        group_stream_id->empty())
        return false;
    auto id = base::Uuid::parse(state.local_id);
    if (!id) return false;
    auto list = TRY(db.get_list(*id));
    if (!list || list->is_private) return false;
    if (!list->group_id) return true;
    bool in_that_group = false;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto row = TRY(w.find_share_state_by_local(db::ShareKind::group, list->group_id->to_string()));
        // Streams are compared, not group ids. If the list's group is now shared under stream B
        // while the list is recorded under stream A, the list has left; so has one whose group has
        // no share state at all.
        in_that_group = row && row->stream_id == *group_stream_id;
        return {};
    }));
    return !in_that_group;
}

// A list the group's share can take is started on one of two grounds: it is queued, or this
// install itself put it in the group since the share was made. Lists marked as by agent need the
// queue.
db::DbResult<std::vector<std::string>> group_lists_to_start(const db::Database& db, const db::ShareState& group,
                                                            const std::set<std::string>& leave_out) {
    std::vector<std::string> out;
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        const auto node = TRY(w.install_node());
        const auto queued = TRY(w.load_list_id_set(db::kListsToStart));
        const auto by_agent = TRY(w.load_list_id_set(db::kListsByAgent));
        // An unknown creation time becomes 0, which lets the age test below pass for ordinary
        // clock values.
        const auto created = millis_of(TRY(w.share_created_at(group.stream_id))).value_or(0);
        auto ids = TRY(w.group_list_ids(group.local_id));
        for (auto& id : ids) {
            if (leave_out.contains(id) || !TRY(w.list_can_join_group_stream(id, group.stream_id))) continue;
            if (!queued.contains(id)) {
                if (by_agent.contains(id)) continue;
                auto placed = TRY(w.list_placement_clock(id));
                // With the share created at 5000, a placement by this node at 4999 is passed over
                // and one at 5000 is taken. A placement by another node never counts here.
                if (!placed || placed->node != node || placed->wall < created) continue;
            }
            out.push_back(std::move(id));
        }
        return {};
    }));
    return out;
}

db::DbResult<std::vector<std::string>> group_lists_not_shared(const db::Database& db, const db::ShareState& state,
                                                              std::int64_t now_ms) {
    std::vector<std::string> out;
    if (state.kind != db::ShareKind::group || state.role != db::ShareRole::owner || !db::live(state.status)) return out;
    auto lists = TRY(db.lists());
    TRY(db.share_read([&](db::ShareWork& w) -> db::DbResult<void> {
        auto created = millis_of(TRY(w.share_created_at(state.stream_id)));
        // While the group's share is new the answer is empty, as its lists may still be on their
        // way. An unknown creation time doesn't hold the answer back.
        if (created && now_ms - *created < kGroupSettlingMs) return {};
        // Another computer's new list stream, not linked here yet, may be one of these lists.
        for (const auto& s : TRY(w.list_share_states())) {
            if (s.kind != db::ShareKind::list || s.role != db::ShareRole::owner || s.local_id != s.stream_id ||
                !db::live(s.status))
                continue;
            auto at = millis_of(TRY(w.share_created_at(s.stream_id)));
            // One recent unlinked stream empties the whole answer, since nothing here tells which
            // list it belongs to. Without a readable time it counts as made at 0 and so as long
            // settled.
            if (now_ms - at.value_or(0) < kGroupSettlingMs) return {};
        }
        const auto stopped = TRY(w.load_stopped_share_lists());
        for (const auto& list : lists) {
            if (!list.group_id || list.group_id->to_string() != state.local_id || list.is_private) continue;
            const std::string id = list.id.to_string();
            auto own = TRY(w.find_share_state_by_local(db::ShareKind::list, id));
            if (own && db::live(own->status)) continue;
            // A list recorded as stopped is left out, so a share that was ended isn't reported as
            // missing.
            if (std::ranges::any_of(stopped, [&](const auto& e) { return e.first == id; })) continue;
            auto placed = TRY(w.list_placement_clock(id));
            // A list placed a moment ago gets the same settling time; one without a placement
            // clock is reported at once.
            if (placed && now_ms - placed->wall < kGroupSettlingMs) continue;
            out.push_back(id);
        }
        return {};
    }));
    return out;
}

}  // namespace orvane::sync::share_store
