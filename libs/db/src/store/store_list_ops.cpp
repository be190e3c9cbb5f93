/*
 * Reads tags, lists and list members and passes list writes on to the list repository. The reads
 * prepare their SQL on a pooled connection or call a repository query there; the two writes each
 * run in a unit of work of their own. Member reads come in two layers: query_list_members works on
 * a connection already held, and store_list_members borrows one from the pool and calls it.
 */
#include "store/store_list_ops.hpp"

#include "store/list_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

DbResult<std::vector<domain::Tag>> store_list_tags(const DbHandle& db) {
    return with_pooled_connection(db, [](Connection& conn) -> DbResult<std::vector<domain::Tag>> {
        // NOCASE folds only the ASCII letters, so "work" and "Work" sort as equals while accented
        // capitals stay apart from their small forms.
        auto st = TRY(conn.prepare("SELECT id, name, color_hex, is_system, created_at FROM tags "
                                   "ORDER BY name COLLATE NOCASE ASC"));
        // A row that can't be read ends the whole call with its error; unlike the member read
        // below, this loop skips nothing.
        std::vector<domain::Tag> out;
        while (TRY(st.step())) out.push_back(TRY(tag_from_row(st)));
        return out;
    });
}

DbResult<std::vector<domain::List>> store_list_active_lists(const DbHandle& db) {
    return with_pooled_connection(db, [](Connection& conn) -> DbResult<std::vector<domain::List>> {
        // Lists with the same order key fall back to creation time, which keeps their order steady
        // between calls.
        static const std::string sql = "SELECT " + std::string(LIST_COLUMNS) +
                                       " FROM lists WHERE is_deleted = 0 AND is_archived = 0 "
                                       "ORDER BY order_key ASC, created_at ASC";
        auto st = TRY(conn.prepare(sql));
        std::vector<domain::List> out;
        while (TRY(st.step())) out.push_back(TRY(read_list_row(st)));
        return out;
    });
}

DbResult<std::vector<domain::List>> store_list_lists(const DbHandle& db) {
    return with_pooled_connection(db, [](Connection& conn) { return query_lists(conn); });
}

DbResult<std::optional<domain::List>> store_get_list(const DbHandle& db, const base::Uuid& id) {
    return with_pooled_connection(db, [&](Connection& conn) { return get_list(conn, id); });
}

DbResult<domain::List> store_update_list(const DbHandle& db, const domain::List& list) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) { return store_list_update(uow, list); });
}

DbResult<void> delete_list_in_transaction(const DbHandle& db, const base::Uuid& list_id, bool delete_row) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) -> DbResult<void> {
        // The Inbox id is passed in as the list that receives the tasks. What the repository
        // returns on success is dropped, so the caller learns only whether it worked.
        TRY(soft_delete_list(uow, list_id, inbox_list_id(), now_instant(uow.env()), delete_row));
        return {};
    });
}

DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> query_list_members(
    Connection& conn, std::span<const base::Uuid> list_ids, const DbEnv& env) {
    using Members = std::vector<std::pair<base::Uuid, domain::ListMember>>;
    // No lists means no members, so the query is not even prepared.
    if (list_ids.empty()) return Members{};
    auto st = TRY(conn.prepare("SELECT list_id, user_id, display_name, avatar_color, role, joined_at\n"
                               "FROM list_members\n"
                               "WHERE list_id IN (SELECT value FROM json_each(?1))\n"
                               "ORDER BY list_id ASC, joined_at ASC, display_name ASC"));
    // All ids travel as one JSON array that json_each turns into rows. The SQL text therefore
    // stays the same for 1 id or 1,000 and doesn't meet SQLite's limit on parameters. An id given
    // twice doesn't double its members, because IN only tests membership.
    TRY(st.bind(1, uuid_array_json(list_ids)));
    return read_rows(st, env, "list member", read_list_member_row);
}

DbResult<std::vector<std::pair<base::Uuid, domain::ListMember>>> store_list_members(
    const DbHandle& db, std::span<const base::Uuid> list_ids) {
    using Members = std::vector<std::pair<base::Uuid, domain::ListMember>>;
    // Tested here as well, so that an empty request doesn't take a connection from the pool.
    if (list_ids.empty()) return Members{};
    return with_pooled_connection(db, [&](Connection& conn) -> DbResult<Members> {
        return query_list_members(conn, list_ids, db.uow.env);
    });
}

}  // namespace orvane::db
