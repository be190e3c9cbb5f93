/*
 * Stores list groups and the group_id by which lists belong to them, and keeps the sync record of
 * both in step. Each write checks its input first, then snapshots the rows it will touch, obtains
 * one stamp, runs its SQL and hands the snapshots on under that stamp. The snapshots hold the
 * state before the write, so they must come before the SQL. Deleting a group that is shared also
 * saves its stream in a meta set, which outlives a restore and is how the later share questions
 * are answered. The store entry points at the end wrap the same functions with a connection or
 * unit of work of their own.
 */
#include "store/group_repo.hpp"

#include "orvane/base/unicode.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "capture/outbox.hpp"
#include "json/json_columns.hpp"
#include "settings/meta_store.hpp"
#include "share/group_follow.hpp"
#include "store/list_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/name_key.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::ListGroup;

DbError list_group_not_found(const base::Uuid& id) {
    return DbError::not_found("List group with id " + id.to_string() + " not found");
}

namespace {

DbResult<void> follow_group_sharing_of_lists(UnitOfWork& uow, const std::vector<std::string>& ids) {
    return share::follow_group_sharing(uow, ids);
}

// The ids travel as one JSON array in a single parameter, which json_each unpacks in SQL, so the
// statement text stays the same for any number of lists. No ids give "[]", which matches no row.
std::string ids_json(const std::vector<std::string>& ids) { return nlohmann::json(ids).dump(); }

// The streams of the group shares this computer saw deleted while live: a
// restore before the share pass ends them leaves the group unshared.
constexpr std::string_view kDeletedGroupStreams = "share_deleted_group_streams";

// Gives a stream only when this account owns the group's share and the share is active or still
// waiting for its key. A group shared by someone else, or whose share has another status, gives no
// value, and callers treat it as not shared by this account.
DbResult<std::optional<std::string>> live_owned_group_stream(Connection& conn, std::string_view group_id) {
    return conn.query_optional_text("SELECT stream_id FROM share_state WHERE kind = 'group' AND local_id = ?1 AND "
                                    "role = 'owner' AND status IN ('active', 'pending_key')",
                                    group_id);
}

// Reads the group back from the database, so callers run it after their UPDATE: what goes out is
// the deleted or restored row, under the same stamp as the change itself.
DbResult<void> send_whole_to_account(UnitOfWork& uow, std::string_view group_id, std::string_view stamp) {
    for (const auto& [id, row] : TRY(load_entity_json(uow.connection(), Entity::list_group, kById, group_id)))
        TRY(write_entity_op(uow, Entity::list_group, id, row, stamp, std::nullopt));
    return {};
}

// Deleting a group this account shares ends the share; its delete goes to the
// account's own stream at once too, so that the account's other computers
// hold it before they see the share stopped (the group stream's copy may
// never reach them then).
DbResult<void> end_share_of_deleted_group(UnitOfWork& uow, const std::string& group_id, std::string_view stamp) {
    auto& conn = uow.connection();
    const auto stream = TRY(live_owned_group_stream(conn, group_id));
    // Nothing is remembered for a group without a live share of this account's own; the ordinary
    // change record is enough there.
    if (!stream) return {};
    // The set is rebuilt rather than added to: the new stream, plus those saved earlier whose
    // share is still live. With A and B saved, A ended since and C being deleted now, the result
    // is B and C, so ended shares drop out instead of piling up.
    std::set<std::string> streams{*stream};
    for (auto& s : TRY(share::load_list_id_set(conn, kDeletedGroupStreams)))
        if (TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM share_state WHERE stream_id = ?1 AND "
                                 "status IN ('active', 'pending_key'))",
                                 s)) != 0)
            streams.insert(std::move(s));
    TRY(set_meta(conn, kDeletedGroupStreams, string_set_to_json(streams)));
    return send_whole_to_account(uow, group_id, stamp);
}

DbResult<std::string> stamp_of(UnitOfWork& uow, const std::vector<EntityChange>& changes, domain::Timestamp now) {
    return stamp_changes(uow, changes, now.unix_millis());
}

// Passing no group takes the lists out of theirs. The statement does not look at is_deleted, so
// callers must pass only ids they have just found live.
DbResult<void> set_group_of(Connection& conn, const std::vector<std::string>& ids, const std::optional<std::string>& group,
                            const std::string& now) {
    if (ids.empty()) return {};
    TRY(conn.execute("UPDATE lists SET group_id = ?1, updated_at = ?2 WHERE id IN (SELECT value FROM json_each(?3))",
                     group, now, ids_json(ids)));
    return {};
}

}  // namespace

// Columns are read by position, so this order and that of LIST_GROUP_COLUMNS must change together.
DbResult<ListGroup> read_list_group_row(const Statement& st) {
    ListGroup g;
    const auto id = TRY(st.text(0));
    g.name = TRY(st.text(1));
    g.order_key = TRY(st.text(2));
    const auto created = TRY(st.text(3));
    const auto updated = TRY(st.text(4));
    g.hlc_timestamp = TRY(st.text(5));
    g.is_deleted = TRY(st.int64(6)) != 0;
    // One malformed id fails this row alone with a conversion error; query_list_groups can then
    // pass over the row and still return the others.
    auto u = base::Uuid::parse(id);
    if (!u) return std::unexpected(DbError::sql_layer(SqlDetail::conversion, "group id is not a UUID", 0));
    g.id = *u;
    g.created_at = TRY(read_timestamp_column(3, created));
    g.updated_at = TRY(read_timestamp_column(4, updated));
    return g;
}

// A group marked deleted counts as absent here, the same as an id that was never stored. Code that
// needs the deleted row, such as restore_list_group, has to query the table itself.
DbResult<std::optional<ListGroup>> get_list_group(Connection& conn, const base::Uuid& id) {
    auto st = TRY(conn.prepare("SELECT " + std::string(LIST_GROUP_COLUMNS) +
                               " FROM list_groups WHERE id = ?1 AND is_deleted = 0"));
    TRY(st.bind(1, id.to_string()));
    if (!TRY(st.step())) return std::optional<ListGroup>{};
    return std::optional<ListGroup>(TRY(read_list_group_row(st)));
}

// Groups with the same order key fall back on creation time and then on id, so the order is fully
// settled and does not shift between calls.
DbResult<std::vector<ListGroup>> query_list_groups(Connection& conn, const DbEnv& env) {
    auto st = TRY(conn.prepare("SELECT " + std::string(LIST_GROUP_COLUMNS) +
                               " FROM list_groups WHERE is_deleted = 0 ORDER BY order_key ASC, created_at ASC, id ASC"));
    return read_rows(st, env, "list group", read_list_group_row);
}

// False for a deleted group as well, which lets callers treat a list that still points at one as
// if it were free.
DbResult<bool> list_group_exists(Connection& conn, std::string_view group_id) {
    const auto n = TRY(conn.query_int64("SELECT COUNT(*) FROM list_groups WHERE id = ?1 AND is_deleted = 0",
                                        std::string(group_id)));
    return n > 0;
}

// Success means the name is free. Keys are computed by name_key in C++ and not in SQL, so all live
// groups are read and compared one by one; deleted groups do not hold on to their names.
DbResult<void> find_list_group_by_name(Connection& conn, std::string_view name, const std::optional<base::Uuid>& except,
                                       const DbEnv& env) {
    const auto key = domain::name_key(name);
    for (const auto& g : TRY(query_list_groups(conn, env))) {
        // Rename and restore pass their own group here, or it could clash with itself.
        if (except && g.id == *except) continue;
        if (domain::name_key(g.name) == key) return std::unexpected(DbError::name_taken(g.name, g.id.to_string()));
    }
    return {};
}

// Checks the whole selection before the caller writes anything: one Inbox id, or one list that is
// missing or deleted, fails the call for all of them.
DbResult<std::vector<std::pair<base::Uuid, std::optional<std::string>>>> current_groups_of_lists(
    Connection& conn, std::span<const base::Uuid> list_ids) {
    std::vector<std::pair<base::Uuid, std::optional<std::string>>> out;
    for (const auto& id : list_ids) {
        bool seen = false;
        // Repeats are dropped by a linear scan, which also keeps the caller's order. Given A, B, A
        // the result holds A and B, so later counts do not count A twice.
        for (const auto& [known, _] : out) seen = seen || known == id;
        if (seen) continue;
        if (id == inbox_list_id()) return std::unexpected(DbError::invalid_state("Inbox can't be in a list group"));
        auto st = TRY(conn.prepare("SELECT group_id FROM lists WHERE id = ?1 AND is_deleted = 0"));
        TRY(st.bind(1, id.to_string()));
        if (!TRY(st.step())) return std::unexpected(list_not_found(id));
        out.emplace_back(id, TRY(st.optional_text(0)));
    }
    return out;
}

// Without a group_id the lists are taken out of their groups. The result counts the lists whose
// membership was really changed, not the ids passed in.
DbResult<std::uint32_t> set_lists_group(UnitOfWork& uow, std::span<const base::Uuid> list_ids,
                                        const std::optional<base::Uuid>& group_id) {
    auto& conn = uow.connection();
    std::optional<std::string> target;
    if (group_id) {
        // Only a live group can be a target, so no list is newly attached to a deleted one.
        if (!TRY(get_list_group(conn, *group_id))) return std::unexpected(list_group_not_found(*group_id));
        target = group_id->to_string();
    }
    std::vector<std::string> changed;
    for (const auto& [id, held] : TRY(current_groups_of_lists(conn, list_ids))) {
        // With target G, a list without a group moves, one in live group H moves, and one already
        // in G stays. Without a target, only a list in a live group moves; one whose group is
        // deleted is left as it is, since it already counts as ungrouped.
        bool moves;
        if (!held) moves = target.has_value();
        else if (TRY(list_group_exists(conn, *held))) moves = !(target && *target == *held);
        else moves = target.has_value();
        if (moves) changed.push_back(id.to_string());
    }
    // Returning before the stamp is taken means a request that changes nothing leaves updated_at
    // and the change record untouched.
    if (changed.empty()) return 0u;
    const auto now = now_instant(uow.env());
    std::vector<EntityChange> changes;
    changes.push_back(TRY(snapshot_entity(uow, Entity::list, kByIdList, ids_json(changed))));
    const auto stamp = TRY(stamp_of(uow, changes, now));
    TRY(set_group_of(conn, changed, target, instant_text(now)));
    TRY(follow_group_sharing_of_lists(uow, changed));
    TRY(emit_changes(uow, std::move(changes), stamp));
    return static_cast<std::uint32_t>(changed.size());
}

// Creates a group and moves the given lists into it, even out of other live groups. The name and
// all lists are checked before the first write.
DbResult<ListGroup> insert_list_group(UnitOfWork& uow, std::string_view raw_name, std::span<const base::Uuid> list_ids) {
    auto& conn = uow.connection();
    // The trimmed name is the one that is checked and stored, so a name of white space alone is
    // refused as empty.
    const std::string name(base::trim_white_space(raw_name));
    if (name.empty()) return std::unexpected(DbError::validation("List group name cannot be empty"));
    TRY(find_list_group_by_name(conn, name, std::nullopt, uow.env()));
    std::vector<std::string> ids;
    std::vector<base::Uuid> uuids;
    for (const auto& [id, _] : TRY(current_groups_of_lists(conn, list_ids))) {
        ids.push_back(id.to_string());
        uuids.push_back(id);
    }
    // The group takes the smallest order key among its lists, so it sorts where the first of them
    // stood: lists with keys "b" and "d" give the group "b". Only a group made without lists, or
    // whose lists yield no key, gets the next free one.
    std::optional<std::string> key;
    if (!ids.empty()) {
        key = TRY(conn.query_optional_text(
            "SELECT order_key FROM lists WHERE id IN (SELECT value FROM json_each(?1)) "
            "ORDER BY order_key ASC, created_at ASC LIMIT 1",
            ids_json(ids)));
    }
    if (!key) key = TRY(next_order_key(conn));
    const auto now = now_instant(uow.env());
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random source for a group id"));
    std::vector<EntityChange> changes;
    // No row has this id yet, so the snapshot is empty and the change reads as a creation.
    changes.push_back(TRY(snapshot_entity(uow, Entity::list_group, kById, id->to_string())));
    changes.push_back(TRY(snapshot_entity(uow, Entity::list, kByIdList, ids_json(ids))));
    const auto stamp = TRY(stamp_of(uow, changes, now));
    const std::string when = instant_text(now);
    // Parameter 4 is used twice, so created_at and updated_at start out equal.
    TRY(conn.execute("INSERT INTO list_groups (id, name, order_key, created_at, updated_at, hlc_timestamp, is_deleted) "
                     "VALUES (?1, ?2, ?3, ?4, ?4, ?5, 0)",
                     id->to_string(), name, *key, when, stamp));
    TRY(set_group_of(conn, ids, id->to_string(), when));
    TRY(follow_group_sharing_of_lists(uow, ids));
    TRY(emit_changes(uow, std::move(changes), stamp));
    // The row is read back so that the caller gets what the database holds, parsed the same way as
    // in any later read.
    auto back = TRY(get_list_group(conn, *id));
    if (!back) return std::unexpected(list_group_not_found(*id));
    return std::move(*back);
}

DbResult<ListGroup> rename_list_group_row(UnitOfWork& uow, const base::Uuid& group_id, std::string_view raw_name) {
    auto& conn = uow.connection();
    const std::string name(base::trim_white_space(raw_name));
    if (name.empty()) return std::unexpected(DbError::validation("List group name cannot be empty"));
    auto stored = TRY(get_list_group(conn, group_id));
    if (!stored) return std::unexpected(list_group_not_found(group_id));
    // Only a name that names_equal tells apart from the stored one has to be free. A mere
    // respelling skips the lookup, so another group that already shares the key cannot block it.
    if (!domain::names_equal(stored->name, name)) TRY(find_list_group_by_name(conn, name, group_id, uow.env()));
    // An exactly equal name returns the stored group without a new stamp, updated_at or change
    // record. This comes after the trim, so added outer spaces alone change nothing either.
    if (stored->name == name) return std::move(*stored);
    const auto now = now_instant(uow.env());
    auto change = TRY(snapshot_entity(uow, Entity::list_group, kById, group_id.to_string()));
    // A stored stamp is shown to the hybrid logical clock so that the new one takes it into
    // account. A blank stamp offers nothing to observe, so the clock just ticks from the current
    // time.
    const bool blank = base::trim_ascii_space(stored->hlc_timestamp).empty();
    const auto stamp = blank ? TRY(tick_hlc(conn, now.unix_millis(), uow.env()))
                             : TRY(observe_hlc(conn, stored->hlc_timestamp, now.unix_millis(), uow.env()));
    TRY(conn.execute("UPDATE list_groups SET name = ?1, updated_at = ?2, hlc_timestamp = ?3 WHERE id = ?4", name,
                     instant_text(now), stamp, group_id.to_string()));
    TRY(record_one_change(uow, std::move(change), stamp));
    auto back = TRY(get_list_group(conn, group_id));
    if (!back) return std::unexpected(list_group_not_found(group_id));
    return std::move(*back);
}

// Marks the group deleted and frees its lists, which themselves stay. The row is kept with its
// name, and that is what restore_list_group works from.
DbResult<void> remove_list_group(UnitOfWork& uow, const base::Uuid& group_id) {
    auto& conn = uow.connection();
    if (!TRY(get_list_group(conn, group_id))) return std::unexpected(list_group_not_found(group_id));
    // The members are collected first because set_group_of clears the very column they are found
    // by. Deleted lists are left out and keep their old group_id.
    std::vector<std::string> ids;
    {
        auto st = TRY(conn.prepare("SELECT id FROM lists WHERE group_id = ?1 AND is_deleted = 0"));
        TRY(st.bind(1, group_id.to_string()));
        while (TRY(st.step())) ids.push_back(TRY(st.text(0)));
    }
    const auto now = now_instant(uow.env());
    std::vector<EntityChange> changes;
    changes.push_back(TRY(snapshot_entity(uow, Entity::list_group, kById, group_id.to_string())));
    changes.push_back(TRY(snapshot_entity(uow, Entity::list, kByIdList, ids_json(ids))));
    const auto stamp = TRY(stamp_of(uow, changes, now));
    const std::string when = instant_text(now);
    TRY(conn.execute("UPDATE list_groups SET is_deleted = 1, deleted_at = ?1, updated_at = ?1, hlc_timestamp = ?2 "
                     "WHERE id = ?3",
                     when, stamp, group_id.to_string()));
    TRY(set_group_of(conn, ids, std::nullopt, when));
    TRY(follow_group_sharing_of_lists(uow, ids));
    TRY(emit_changes(uow, std::move(changes), stamp));
    // Runs last because it sends the group as it now stands in the table, which must already be
    // the deleted row.
    TRY(end_share_of_deleted_group(uow, group_id.to_string(), stamp));
    return {};
}

// Answers for one given stream, in two steps: first whether the group itself is gone, which holds
// for any stream, then whether this stream was saved when the group was deleted.
DbResult<bool> group_share_ends(Connection& conn, const base::Uuid& group_id, std::string_view stream_id) {
    const std::string gid = group_id.to_string();
    // The field_clocks entry covers a group whose row has been purged, when list_groups can no
    // longer tell that it was deleted.
    if (TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM list_groups WHERE id = ?1 AND is_deleted <> 0) OR "
                             "EXISTS (SELECT 1 FROM field_clocks WHERE entity = 'list_group' AND entity_id = ?1 "
                             "AND field = 'deleted')",
                             gid)) != 0)
        return true;
    // The set holds streams and not groups. If a group was deleted while stream S was live and
    // then restored, S is still found here, while a new share of the same group under stream T is
    // not.
    return TRY(share::load_list_id_set(conn, kDeletedGroupStreams)).contains(std::string(stream_id));
}

// Starts from the group and looks up its current live stream. Without one the answer is false,
// even if an older stream of the group is still in the set.
DbResult<bool> group_share_ending(Connection& conn, std::string_view group_id) {
    const auto stream = TRY(live_owned_group_stream(conn, group_id));
    return stream && TRY(share::load_list_id_set(conn, kDeletedGroupStreams)).contains(*stream);
}

// Brings back a deleted group along with those of the given lists that are still free to join it.
// Returns the group and how many lists rejoined, which may be fewer than were passed.
DbResult<std::pair<ListGroup, std::uint32_t>> restore_list_group(UnitOfWork& uow, const base::Uuid& group_id,
                                                                  std::span<const base::Uuid> list_ids) {
    auto& conn = uow.connection();
    const std::string gid = group_id.to_string();
    std::string name;
    {
        // Read directly because get_list_group hides deleted rows. An unknown id and a group that
        // is still live give two different errors.
        auto st = TRY(conn.prepare("SELECT name, is_deleted FROM list_groups WHERE id = ?1"));
        TRY(st.bind(1, gid));
        if (!TRY(st.step())) return std::unexpected(list_group_not_found(group_id));
        name = TRY(st.text(0));
        if (TRY(st.int64(1)) == 0) return std::unexpected(DbError::invalid_state("The list group is not deleted"));
    }
    // The name was free for others while the group was deleted, so it may be taken by now; the
    // restore then fails rather than leave two live groups with one name.
    TRY(find_list_group_by_name(conn, name, group_id, uow.env()));
    std::vector<std::string> back;
    // Unlike current_groups_of_lists, this skips what does not fit instead of failing: the Inbox,
    // repeats, and lists deleted since. One lost list therefore does not prevent the restore.
    for (const auto& id : list_ids) {
        const std::string text = id.to_string();
        if (id == inbox_list_id()) continue;
        if (std::find(back.begin(), back.end(), text) != back.end()) continue;
        auto st = TRY(conn.prepare("SELECT group_id FROM lists WHERE id = ?1 AND is_deleted = 0"));
        TRY(st.bind(1, text));
        if (!TRY(st.step())) continue;
        const auto held = TRY(st.optional_text(0));
        // A list that has been put into another live group since stays there. One without a group,
        // still pointing at this group, or pointing at a deleted one comes back.
        if (held && *held != gid && TRY(list_group_exists(conn, *held))) continue;
        back.push_back(text);
    }
    const auto now = now_instant(uow.env());
    std::vector<EntityChange> changes;
    changes.push_back(TRY(snapshot_entity(uow, Entity::list_group, kById, gid)));
    changes.push_back(TRY(snapshot_entity(uow, Entity::list, kByIdList, ids_json(back))));
    const auto stamp = TRY(stamp_of(uow, changes, now));
    const std::string when = instant_text(now);
    // Clearing deleted_at along with the flag leaves no trace of the deletion on the row; the
    // saved stream is what still tells that a share has to end.
    TRY(conn.execute("UPDATE list_groups SET is_deleted = 0, deleted_at = NULL, updated_at = ?1, hlc_timestamp = ?2 "
                     "WHERE id = ?3",
                     when, stamp, gid));
    TRY(set_group_of(conn, back, gid, when));
    TRY(follow_group_sharing_of_lists(uow, back));
    TRY(emit_changes(uow, std::move(changes), stamp));
    // Its share ends all the same: the account's other computers hear of the
    // restore as they heard of the delete.
    if (TRY(group_share_ending(conn, gid))) TRY(send_whole_to_account(uow, gid, stamp));
    auto group = TRY(get_list_group(conn, group_id));
    if (!group) return std::unexpected(list_group_not_found(group_id));
    return std::pair{std::move(*group), static_cast<std::uint32_t>(back.size())};
}

// Only reads, so a pooled connection is enough and no unit of work is opened.
DbResult<std::vector<ListGroup>> store_list_list_groups(const DbHandle& db) {
    return with_pooled_connection(db, [&](Connection& c) { return query_list_groups(c, db.uow.env); });
}

DbResult<std::uint32_t> store_set_lists_group(const DbHandle& db, std::span<const base::Uuid> list_ids,
                                              const std::optional<base::Uuid>& group_id) {
    return in_own_unit_of_work(db, [&](UnitOfWork& u) { return set_lists_group(u, list_ids, group_id); });
}

DbResult<ListGroup> store_create_list_group(const DbHandle& db, std::string_view name,
                                            std::span<const base::Uuid> list_ids) {
    // The name check, the insert and the list moves share one unit of work and are committed
    // together.
    return in_own_unit_of_work(db, [&](UnitOfWork& u) { return insert_list_group(u, name, list_ids); });
}

DbResult<void> store_remove_list_group(const DbHandle& db, const base::Uuid& group_id) {
    return in_own_unit_of_work(db, [&](UnitOfWork& u) { return remove_list_group(u, group_id); });
}

DbResult<ListGroup> store_rename_list_group(const DbHandle& db, const base::Uuid& group_id, std::string_view name) {
    return in_own_unit_of_work(db, [&](UnitOfWork& u) { return rename_list_group_row(u, group_id, name); });
}

}  // namespace orvane::db
