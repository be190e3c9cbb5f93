/*
 * Reads and writes the lists table. The functions that take just a Connection run plain queries
 * and record nothing; those that create, change or delete a list take a UnitOfWork and add the
 * steps a change needs: check, stamp and snapshot, write, then record the change under that stamp.
 * query_lists and get_list leave out soft-deleted rows, and the name lookups build on them.
 * Nothing here commits.
 */
#include "store/list_repo.hpp"

#include <algorithm>
#include <limits>

#include "orvane/base/unicode.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "capture/outbox.hpp"
#include "store/order_key.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"
#include "settings/settings_store.hpp"
#include "orvane/domain/name_key.hpp"
#include "orvane/domain/word_enum.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::List;

DbError list_not_found(const base::Uuid& id) {
    return DbError::not_found("List with id " + id.to_string() + " not found");
}

namespace {

DbError conversion(std::string what, int col) {
    return DbError::sql_layer(SqlDetail::conversion, std::move(what), col);
}

DbResult<base::Uuid> uuid_at(const std::string& text, int col) {
    auto u = base::Uuid::parse(text);
    if (!u) return std::unexpected(conversion("not a UUID", col));
    return *u;
}

DbResult<domain::Timestamp> instant_at(const std::string& text, int col) {
    auto t = parse_stored_instant(text);
    if (!t) return std::unexpected(conversion("not an instant", col));
    return *t;
}

// Keys that give a list no place of its own; surrounding spaces don't count, so " m " is one too.
// insert_list() swaps them for a key after the largest one, while update_list_row() stores the key
// it is given.
bool is_placeholder_key(std::string_view key) {
    const auto t = base::trim_ascii_space(key);
    return t.empty() || t == "0|hzzzzz:" || t == "m";
}

bool blank(std::string_view s) { return base::trim_white_space(s).empty(); }

// A clock that came with the list is observed, so the new stamp follows it even if this machine's
// time is behind; with a blank clock a plain tick is enough.
DbResult<std::string> stamp_for(UnitOfWork& uow, const std::string& clock) {
    const auto ms = now_millis(uow.env());
    if (!blank(clock)) return observe_hlc(uow.connection(), clock, ms, uow.env());
    return tick_hlc(uow.connection(), ms, uow.env());
}

// The id settles ties between equal creation times, so the same list comes first on each run,
// whatever order the rows were read in.
void sort_oldest_first(std::vector<List>& lists) {
    std::stable_sort(lists.begin(), lists.end(), [](const List& a, const List& b) {
        if (a.created_at != b.created_at) return a.created_at < b.created_at;
        return a.id.bytes() < b.id.bytes();
    });
}

std::string kind_word(domain::ListKind k) { return k == domain::ListKind::shared ? "shared" : "personal"; }

}  // namespace

// The numbers are positions in LIST_COLUMNS; changing that list means changing them here, along
// with the column numbers passed to uuid_at and instant_at.
DbResult<List> read_list_row(const Statement& st) {
    List l;
    const auto id = TRY(st.text(0));
    l.name = TRY(st.text(1));
    l.color_hex = TRY(st.text(2));
    l.icon_slug = TRY(st.optional_text(3));
    l.kind = TRY(st.text(4)) == "shared" ? domain::ListKind::shared : domain::ListKind::personal;
    const auto owner = TRY(st.text(5));
    l.is_archived = TRY(st.int64(6)) != 0;
    l.order_key = TRY(st.text(7));
    const auto created = TRY(st.text(8));
    const auto updated = TRY(st.text(9));
    l.hlc_timestamp = TRY(st.text(10));
    const auto group = TRY(st.optional_text(11));
    l.is_private = TRY(st.int64(12)) != 0;
    l.id = TRY(uuid_at(id, 0));
    l.owner_id = TRY(uuid_at(owner, 5));
    l.created_at = TRY(instant_at(created, 8));
    l.updated_at = TRY(instant_at(updated, 9));
    // A group id that can't be parsed leaves the list without a group, while a bad id, owner or
    // instant fails the whole row.
    if (group) {
        if (auto g = base::Uuid::parse(*group)) l.group_id = *g;
    }
    return l;
}

DbResult<std::pair<base::Uuid, domain::ListMember>> read_list_member_row(const Statement& st) {
    const auto list = TRY(st.text(0));
    domain::ListMember m;
    m.user_id = TRY(st.text(1));
    m.display_name = TRY(st.text(2));
    m.avatar_color = TRY(st.text(3));
    const auto role = TRY(st.text(4));
    const auto joined = TRY(st.text(5));
    // The column defaults to "member", the word for anyone who is not owner or viewer.
    m.role = domain::enum_from_text<domain::MemberRole>(role).value_or(domain::MemberRole::member);
    const auto id = TRY(uuid_at(list, 0));
    m.list_id = id;
    m.joined_at = TRY(instant_at(joined, 5));
    return std::pair{id, std::move(m)};
}

DbResult<std::vector<List>> query_lists(Connection& conn) {
    auto st = TRY(conn.prepare("SELECT " + std::string(LIST_COLUMNS) +
                               " FROM lists WHERE is_deleted = 0 ORDER BY order_key ASC, created_at ASC"));
    std::vector<List> out;
    while (TRY(st.step())) out.push_back(TRY(read_list_row(st)));
    return out;
}

DbResult<std::optional<List>> get_list(Connection& conn, const base::Uuid& id) {
    auto st = TRY(conn.prepare("SELECT " + std::string(LIST_COLUMNS) + " FROM lists WHERE is_deleted = 0 AND id = ?1"));
    TRY(st.bind(1, id.to_string()));
    if (!TRY(st.step())) return std::optional<List>{};
    return std::optional<List>(TRY(read_list_row(st)));
}

// The key is worked out in code, not SQL, so this reads each live list and compares. More than one
// can match, and the oldest comes first.
DbResult<std::vector<List>> find_list_by_name(Connection& conn, std::string_view name) {
    const auto key = domain::name_key(name);
    std::vector<List> out;
    for (auto& l : TRY(query_lists(conn)))
        if (domain::name_key(l.name) == key) out.push_back(std::move(l));
    sort_oldest_first(out);
    return out;
}

DbResult<std::map<std::string, base::Uuid>> list_ids_by_name(Connection& conn) {
    auto lists = TRY(query_lists(conn));
    sort_oldest_first(lists);
    std::map<std::string, base::Uuid> out;
    // emplace leaves an existing key alone, so after the sort the oldest list owns the name: with
    // one Work made on Monday and a second on Tuesday, the name leads to Monday's.
    for (const auto& l : lists) out.emplace(domain::name_key(l.name), l.id);
    return out;
}

// except is the list being renamed, which must not clash with itself. The error names the oldest
// other list that holds the name.
DbResult<void> ensure_list_name_free(Connection& conn, std::string_view name, const std::optional<base::Uuid>& except) {
    for (const auto& l : TRY(find_list_by_name(conn, name))) {
        if (except && l.id == *except) continue;
        return std::unexpected(DbError::name_taken(l.name, l.id.to_string()));
    }
    return {};
}

// Lists and list groups share one run of keys, so the largest is taken over both tables. With no
// live list or group, MAX gives null and order_key_after() gets no key to follow. Deleted rows
// don't count.
DbResult<std::string> next_order_key(Connection& conn) {
    const auto largest = TRY(conn.query_optional_text(
        "SELECT MAX(k) FROM (SELECT order_key AS k FROM lists WHERE is_deleted = 0 "
        "UNION ALL SELECT order_key AS k FROM list_groups WHERE is_deleted = 0)"));
    return order_key_after(largest ? std::optional<std::string_view>(*largest) : std::nullopt);
}

DbResult<void> insert_list(Connection& conn, const List& l) {
    const std::string key = is_placeholder_key(l.order_key) ? TRY(next_order_key(conn)) : l.order_key;
    TRY(conn.execute(
        "INSERT INTO lists (id, name, color_hex, icon_slug, kind, owner_id, is_archived, order_key, created_at, "
        "updated_at, hlc_timestamp, is_deleted, group_id, is_private) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, 0, ?12, ?13)",
        l.id.to_string(), l.name, l.color_hex, l.icon_slug, kind_word(l.kind), l.owner_id.to_string(),
        static_cast<std::int64_t>(l.is_archived), key, instant_text(l.created_at), instant_text(l.updated_at),
        l.hlc_timestamp, l.group_id ? std::optional(l.group_id->to_string()) : std::nullopt,
        static_cast<std::int64_t>(l.is_private)));
    return {};
}

// group_id and created_at aren't written, so a different value in l has no effect. No row changed
// means the list is missing or soft-deleted, and both give not found.
DbResult<void> update_list_row(Connection& conn, const List& l) {
    const auto n = TRY(conn.execute(
        "UPDATE lists SET name = ?2, color_hex = ?3, icon_slug = ?4, kind = ?5, owner_id = ?6, is_archived = ?7, "
        "order_key = ?8, updated_at = ?9, hlc_timestamp = ?10, is_private = ?11 WHERE id = ?1 AND is_deleted = 0",
        l.id.to_string(), l.name, l.color_hex, l.icon_slug, kind_word(l.kind), l.owner_id.to_string(),
        static_cast<std::int64_t>(l.is_archived), l.order_key, instant_text(l.updated_at), l.hlc_timestamp,
        static_cast<std::int64_t>(l.is_private)));
    if (n == 0) return std::unexpected(list_not_found(l.id));
    return {};
}

DbResult<List> create_named_list(UnitOfWork& uow, std::string_view name, std::string_view color) {
    auto& conn = uow.connection();
    TRY(ensure_list_name_free(conn, name));
    const auto now = now_instant(uow.env());
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random source for a list id"));
    List l;
    l.id = *id;
    l.name = std::string(name);
    l.color_hex = blank(color) ? std::string(kDefaultListColor) : std::string(color);
    l.owner_id = TRY(local_user_id(conn, uow.env()));
    l.order_key = TRY(next_order_key(conn));
    l.hlc_timestamp = TRY(tick_hlc(conn, now.unix_millis(), uow.env()));
    l.created_at = l.updated_at = now;
    // The id is new, so there is no row to find yet; the snapshot still has to come before the
    // insert, or the list would look as if it had been there already.
    auto change = TRY(snapshot_entity(uow, Entity::list, kById, l.id.to_string()));
    TRY(insert_list(conn, l));
    TRY(record_one_change(uow, std::move(change), l.hlc_timestamp));
    return l;
}

DbResult<List> create_list_record(UnitOfWork& uow, const List& given) {
    auto& conn = uow.connection();
    const std::string id = given.id.to_string();
    // Reads the row without the is_deleted filter, since get_list() would hide a deleted list and
    // the insert would then run into its id.
    auto st = TRY(conn.prepare("SELECT is_deleted <> 0 FROM lists WHERE id = ?1"));
    TRY(st.bind(1, id));
    if (TRY(st.step())) {
        if (TRY(st.int64(0)) != 0)
            return std::unexpected(
                DbError::invalid_state("List " + id + " was deleted, so it can't be saved; make a new list instead"));
        return std::unexpected(DbError::invalid_state("List " + id + " already exists; update it instead"));
    }
    TRY(ensure_list_name_free(conn, given.name));
    List l = given;
    l.hlc_timestamp = TRY(stamp_for(uow, l.hlc_timestamp));
    auto change = TRY(snapshot_entity(uow, Entity::list, kById, id));
    TRY(insert_list(conn, l));
    TRY(record_one_change(uow, std::move(change), l.hlc_timestamp));
    // Read back from the table because insert_list() may have replaced a placeholder order key
    // that l still holds.
    auto back = TRY(get_list(conn, l.id));
    if (!back) return std::unexpected(list_not_found(l.id));
    return std::move(*back);
}

DbResult<List> store_list_update(UnitOfWork& uow, const List& given) {
    auto& conn = uow.connection();
    const auto stored = TRY(get_list(conn, given.id));
    // The name is checked only if it changes, so a list that already shares its name with another
    // can still get a new colour. If the list isn't stored, the check is skipped and
    // update_list_row() gives not found.
    if (stored && !domain::names_equal(stored->name, given.name)) TRY(ensure_list_name_free(conn, given.name, given.id));
    List l = given;
    l.hlc_timestamp = TRY(stamp_for(uow, l.hlc_timestamp));
    auto change = TRY(snapshot_entity(uow, Entity::list, kById, l.id.to_string()));
    TRY(update_list_row(conn, l));
    std::vector<EntityChange> changes;
    changes.push_back(std::move(change));
    TRY(emit_changes(uow, std::move(changes), l.hlc_timestamp));
    // The caller gets what is stored: group_id and created_at come from the table, not from given.
    auto back = TRY(get_list(conn, l.id));
    if (!back) return std::unexpected(list_not_found(l.id));
    return std::move(*back);
}

DbResult<std::uint32_t> move_list_tasks(UnitOfWork& uow, const base::Uuid& from, const base::Uuid& to,
                                        domain::Timestamp now) {
    auto& conn = uow.connection();
    // Collected in full before the first UPDATE, as changing list_id while the SELECT on list_id
    // is still stepping could skip or repeat rows.
    std::vector<std::pair<std::string, std::string>> tasks;
    {
        auto st = TRY(conn.prepare("SELECT id, hlc_timestamp FROM tasks WHERE list_id = ?1"));
        TRY(st.bind(1, from.to_string()));
        while (TRY(st.step())) tasks.emplace_back(TRY(st.text(0)), TRY(st.text(1)));
    }
    const std::string when = instant_text(now);
    for (const auto& [id, clock] : tasks) {
        auto change = TRY(snapshot_entity(uow, Entity::task, kById, id));
        // Each task has its own clock, so each gets its own stamp and change; one stamp for all
        // could fall behind a task whose clock is further ahead.
        const auto stamp = TRY(observe_hlc(conn, clock, now.unix_millis(), uow.env()));
        TRY(conn.execute("UPDATE tasks SET list_id = ?1, updated_at = ?2, hlc_timestamp = ?3, version = version + 1 "
                         "WHERE id = ?4",
                         to.to_string(), when, stamp, id));
        std::vector<EntityChange> changes;
        changes.push_back(std::move(change));
        TRY(emit_changes(uow, std::move(changes), stamp));
    }
    return static_cast<std::uint32_t>(std::min<std::size_t>(tasks.size(), std::numeric_limits<std::uint32_t>::max()));
}

namespace {

// Deleting a list this account shares ends the share; its delete goes to the
// account's own stream at once too, so that the account's other computers
// hold it before they see the share stopped (or they would send the list
// back into personal sync as it was).
DbResult<void> send_shared_delete_to_account(UnitOfWork& uow, const std::string& list_id, std::string_view stamp) {
    auto& conn = uow.connection();
    const bool shared = TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM share_state WHERE kind = 'list' AND "
                                             "local_id = ?1 AND role = 'owner' AND status IN ('active', 'pending_key'))",
                                             list_id)) != 0;
    if (!shared) return {};
    // After a soft delete the row loaded here already carries is_deleted = 1 and the new stamp,
    // which is why this must run after the UPDATE.
    for (const auto& [id, row] : TRY(load_entity_json(conn, Entity::list, kById, list_id)))
        TRY(write_entity_op(uow, Entity::list, id, row, stamp, std::nullopt));
    return {};
}

}  // namespace

DbResult<std::uint32_t> soft_delete_list(UnitOfWork& uow, const base::Uuid& list_id, const base::Uuid& to_list,
                                         domain::Timestamp now, bool delete_row) {
    // Both guards run before anything is written; moving tasks into the list being deleted would
    // leave them with no live list.
    if (list_id == inbox_list_id())
        return std::unexpected(DbError::invalid_state("Inbox can't be deleted: it holds every task that has no other list"));
    if (to_list == list_id)
        return std::unexpected(DbError::invalid_state("A list's tasks can't move into the list being deleted"));
    auto& conn = uow.connection();
    const auto clock = TRY(conn.query_optional_text("SELECT hlc_timestamp FROM lists WHERE id = ?1", list_id.to_string()));
    // Deleting a list that was never stored must not report success.
    if (!clock) return std::unexpected(list_not_found(list_id));
    // Tasks move first, so that none still refers to the list when its row goes. to_list must be a
    // live list: its id is written as given.
    const auto moved = TRY(move_list_tasks(uow, list_id, to_list, now));
    // Observes the list's own stored clock, so the stamp of the delete follows the last change to
    // the list.
    const auto stamp = TRY(observe_hlc(conn, *clock, now.unix_millis(), uow.env()));
    auto change = TRY(snapshot_entity(uow, Entity::list, kById, list_id.to_string()));
    const std::string when = instant_text(now);
    // delete_row takes the row out for good; otherwise it stays as a tombstone with the stamp, and
    // create_list_record() will refuse its id from then on.
    if (delete_row)
        TRY(conn.execute("DELETE FROM lists WHERE id = ?1", list_id.to_string()));
    else
        TRY(conn.execute("UPDATE lists SET is_deleted = 1, updated_at = ?1, deleted_at = ?1, hlc_timestamp = ?2 WHERE id = ?3",
                         when, stamp, list_id.to_string()));
    TRY(record_one_change(uow, std::move(change), stamp));
    TRY(send_shared_delete_to_account(uow, list_id.to_string(), stamp));
    return moved;
}

}  // namespace orvane::db
