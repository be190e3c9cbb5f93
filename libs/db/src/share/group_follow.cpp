/*
 * Keeps the marks that decide how a list follows its group's share: two sets of list ids stored as
 * JSON in meta, a map of stopped lists, and the is_private flag with its field clock. The sets are
 * read whole, changed in memory and written back, so they need the caller's transaction to keep
 * updates from being lost. The map remembers the is_private clock from the moment of the stop, and
 * comparing it with the present clock shows whether privacy was set again since.
 */
#include "share/group_follow.hpp"

#include "capture/change_recorder.hpp"
#include "capture/outbox.hpp"
#include "json/json_columns.hpp"
#include "orvane/db/share/share_work.hpp"
#include "settings/meta_store.hpp"
#include "share/share_notices.hpp"
#include "share/share_states.hpp"
#include "store/row_values.hpp"
#include "store/task_writes.hpp"

namespace orvane::db::share {
namespace {

// The change works on a copy, and meta is written only when the result differs: adding an id that
// is already there costs no write.
template <class Change>
DbResult<void> change_set(Connection& conn, std::string_view key, Change change) {
    const auto loaded = TRY(load_list_id_set(conn, key));
    auto set = loaded;
    change(set);
    if (set == loaded) return {};
    return set_meta(conn, key, string_set_to_json(set));
}

DbResult<void> add_agent_list(Connection& conn, std::string_view list_id) {
    return change_set(conn, kListsByAgent, [&](std::set<std::string>& s) { s.emplace(list_id); });
}

// The list change stamped now, with the row as it is before the write.
struct StampedList {
    EntityChange change;
    std::string stamp;
    domain::Timestamp now;
};
// Call this before updating the row, because the snapshot must hold the old values. The same
// instant feeds the stamp and, in set_list_private_recorded, updated_at.
DbResult<StampedList> stamp_list(UnitOfWork& uow, std::string_view list_id) {
    const auto now = now_instant(uow.env());
    auto change = TRY(snapshot_entity(uow, Entity::list, kById, list_id));
    auto stamp = TRY(stamp_changes(uow, {change}, now.unix_millis()));
    return StampedList{std::move(change), std::move(stamp), now};
}

DbResult<void> clear_stop_and_old_share(Connection& conn, std::string_view list_id) {
    TRY(remove_stopped_share_list(conn, list_id));
    TRY(remove_finished_share(conn, ShareKind::list, list_id));
    return {};
}

}  // namespace

// Missing text, bad JSON and a value that isn't an array all read as an empty set. A single entry
// that isn't a string empties the whole result: ["a", 1] gives no ids, not just "a".
DbResult<std::set<std::string>> load_list_id_set(Connection& conn, std::string_view key) {
    std::set<std::string> out;
    const auto text = TRY(get_meta(conn, key));
    if (!text) return out;
    auto parsed = parse_json_column(*text);
    if (!parsed || !parsed->is_array()) return out;
    for (const auto& v : *parsed) {
        if (!v.is_string()) return std::set<std::string>{};
        out.insert(v.get<std::string>());
    }
    return out;
}

DbResult<void> forget_agent_list(Connection& conn, std::string_view list_id) {
    return change_set(conn, kListsByAgent, [&](std::set<std::string>& s) { s.erase(std::string(list_id)); });
}

DbResult<void> add_lists_to_start(Connection& conn, std::span<const std::string> list_ids) {
    return change_set(conn, kListsToStart, [&](std::set<std::string>& s) { s.insert(list_ids.begin(), list_ids.end()); });
}

// Moves the ids from the agent set to the start set. Ids that were not in the agent set are queued
// as well.
DbResult<void> queue_agent_lists_to_start(Connection& conn, std::span<const std::string> list_ids) {
    TRY(change_set(conn, kListsByAgent, [&](std::set<std::string>& s) {
        for (const auto& id : list_ids) s.erase(id);
    }));
    return add_lists_to_start(conn, list_ids);
}

// Drops queued lists that can no longer start. A list stays only while it exists undeleted and not
// private, its group has an owned share that is active or pending_key, and it has no share row of
// its own in any status. The ids to drop are gathered first and removed in one write.
DbResult<void> prune_lists_to_start(Connection& conn) {
    std::set<std::string> gone;
    for (const auto& id : TRY(load_list_id_set(conn, kListsToStart))) {
        const auto keeps = TRY(conn.query_int64(
            "SELECT EXISTS (\n"
            "               SELECT 1 FROM lists l JOIN share_state g ON g.kind = 'group' AND g.local_id = l.group_id\n"
            "                WHERE l.id = ?1 AND l.is_deleted = 0 AND l.is_private = 0 AND g.role = 'owner'\n"
            "                  AND g.status IN ('active', 'pending_key')\n"
            "                  AND NOT EXISTS (SELECT 1 FROM share_state s WHERE s.kind = 'list' AND s.local_id = "
            "l.id))",
            id));
        if (keeps == 0) gone.insert(id);
    }
    return change_set(conn, kListsToStart, [&](std::set<std::string>& s) {
        for (const auto& id : gone) s.erase(id);
    });
}

// Gives the later of the group_id and is_private clocks, compared as parsed clocks and not as
// text. Null or unreadable clocks are skipped, so the result is none when neither field has a
// usable one.
DbResult<std::optional<domain::Hlc>> list_placement_clock(Connection& conn, std::string_view list_id) {
    auto st = TRY(conn.prepare(
        "SELECT hlc FROM field_clocks\n"
        "          WHERE entity = 'list' AND entity_id = ?1 AND field IN ('group_id', 'is_private')"));
    TRY(st.bind_all(list_id));
    std::optional<domain::Hlc> newest;
    while (TRY(st.step())) {
        if (st.is_null(0)) continue;
        const auto parsed = domain::parse_hlc(TRY(st.text_view(0)));
        if (parsed && (!newest || domain::compare_hlc(*parsed, *newest) > 0)) newest = parsed;
    }
    return newest;
}

DbResult<std::optional<std::string>> list_private_clock(Connection& conn, std::string_view list_id) {
    return conn.query_optional_text(
        "SELECT hlc FROM field_clocks WHERE entity = 'list' AND entity_id = ?1 AND field = 'is_private'", list_id);
}

DbResult<std::optional<std::string>> list_group_id(Connection& conn, std::string_view list_id) {
    // The outer SELECT always yields one row, so a missing list and a list without a group look
    // the same: NULL.
    return conn.query_optional_text("SELECT (SELECT group_id FROM lists WHERE id = ?1)", list_id);
}

DbResult<bool> list_is_private(Connection& conn, std::string_view list_id) {
    auto st = TRY(conn.prepare("SELECT is_private FROM lists WHERE id = ?1"));
    TRY(st.bind_all(list_id));
    // A list that doesn't exist counts as not private.
    if (!TRY(st.step())) return false;
    return TRY(st.int64(0)) != 0;
}

// True only while the privacy set by a stop is still the current one. Say the stop saved clock A:
// if the list is later made public and then private again under clock B, the clocks differ and the
// privacy counts as a separate choice. A stop saved without a clock never matches.
DbResult<bool> still_private_since_stop(Connection& conn, std::string_view list_id) {
    const auto stopped = TRY(load_stopped_lists_map(conn));
    const auto it = stopped.find(std::string(list_id));
    if (it == stopped.end() || !it->second) return false;
    if (!TRY(list_is_private(conn, list_id))) return false;
    const auto clock = TRY(list_private_clock(conn, list_id));
    return clock && *clock == *it->second;
}

// The order matters: stamp and snapshot the old row, update it, then record the change against
// that snapshot.
DbResult<void> set_list_private_recorded(UnitOfWork& uow, std::string_view list_id, bool is_private) {
    auto s = TRY(stamp_list(uow, list_id));
    TRY(uow.connection().execute("UPDATE lists SET is_private = ?2, updated_at = ?3 WHERE id = ?1", list_id,
                                 std::int64_t{is_private ? 1 : 0}, instant_text(s.now)));
    TRY(record_one_change(uow, std::move(s.change), s.stamp));
    return {};
}

DbResult<void> stop_list_by_privacy(UnitOfWork& uow, std::string_view list_id) {
    auto& conn = uow.connection();
    if (!TRY(list_is_private(conn, list_id))) {
        TRY(set_list_private_recorded(uow, list_id, true));
        // Read after the recorded change, so the map keeps the clock that is current once the list
        // is private; an earlier read would never match later.
        const auto clock = TRY(list_private_clock(conn, list_id));
        const auto loaded = TRY(load_stopped_lists_map(conn));
        auto map = loaded;
        map[std::string(list_id)] = clock;
        return store_stopped_lists_map(conn, loaded, map);
    }
    // Already private: if that comes from an earlier stop, its mark stays. Otherwise the mark is
    // removed, so that a later share won't take this privacy for its own and lift it.
    if (TRY(still_private_since_stop(conn, list_id))) return {};
    return remove_stopped_share_list(conn, list_id);
}

DbResult<void> prepare_list_for_share(UnitOfWork& uow, std::string_view list_id) {
    auto& conn = uow.connection();
    // Must come before the clearing below, which removes the stop mark that this check reads.
    if (TRY(still_private_since_stop(conn, list_id))) TRY(set_list_private_recorded(uow, list_id, false));
    TRY(forget_agent_list(conn, list_id));
    return clear_stop_and_old_share(conn, list_id);
}

// With restamp, is_private also gets a fresh clock and a queued op with the value 0; the lists row
// itself isn't updated here.
DbResult<void> reset_list_share_marks(UnitOfWork& uow, std::string_view list_id, bool restamp) {
    auto& conn = uow.connection();
    TRY(forget_agent_list(conn, list_id));
    TRY(clear_stop_and_old_share(conn, list_id));
    if (!restamp) return {};
    auto s = TRY(stamp_list(uow, list_id));
    TRY(insert_field_clock(uow, Entity::list, list_id, "is_private", s.stamp));
    TRY(write_field_op(uow, Entity::list, list_id, "is_private", 0, s.stamp));
    return {};
}

// Each list is handled by who moved it. For a user's move, the agent mark goes, privacy left by a
// stop is lifted and old marks are cleared. For an agent's move, the list gets the agent mark
// unless its group has a live share owned here or, without a group, the list has a live share
// itself; privacy is never lifted.
DbResult<void> follow_group_sharing(UnitOfWork& uow, std::span<const std::string> list_ids) {
    auto& conn = uow.connection();
    const bool undoing = uow.context().undoing_agent_action;
    const auto& actor = uow.context().actor;
    // Undoing an agent's action takes the agent path whoever the actor is.
    const bool agent = undoing || (actor && actor->k == "agent");
    for (const auto& id : list_ids) {
        if (!agent) {
            TRY(forget_agent_list(conn, id));
            // A bare update without a stamp, because the caller records the lists' changes
            // afterwards. It has to run before the stop mark is cleared.
            if (TRY(still_private_since_stop(conn, id)))
                TRY(conn.execute("UPDATE lists SET is_private = 0 WHERE id = ?1", id));
            TRY(clear_stop_and_old_share(conn, id));
            continue;
        }
        const auto group = TRY(conn.query_optional_text("SELECT (SELECT group_id FROM lists WHERE id = ?1)", id));
        if (group) {
            const auto share = TRY(find_share_state_by_local(conn, ShareKind::group, *group));
            if (share && share->role == ShareRole::owner && live(share->status)) {
                // An undo leaves an existing agent mark as it is.
                if (!undoing) TRY(forget_agent_list(conn, id));
            } else {
                TRY(add_agent_list(conn, id));
            }
        } else {
            const auto share = TRY(find_share_state_by_local(conn, ShareKind::list, id));
            if (!share || !live(share->status)) TRY(add_agent_list(conn, id));
        }
        // An agent's move must not wipe a stop that still holds, so both this case and a plain
        // stop keep their marks.
        if (TRY(still_private_since_stop(conn, id))) continue;
        const auto stopped = TRY(load_stopped_lists_map(conn));
        if (const auto it = stopped.find(id); it != stopped.end() && is_plain_stop(it->second)) continue;
        TRY(clear_stop_and_old_share(conn, id));
    }
    return {};
}

}  // namespace orvane::db::share
