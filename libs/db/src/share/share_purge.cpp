/*
 * Deletes a list or group with the rows that hang on it, and clears queued outbox rows, by plain
 * SQL on the connection. Order carries the list purge: dependent rows are found through subtasks
 * and tasks, so those two must still be filled when the rows that point to them go.
 */
#include "share/share_purge.hpp"

namespace orvane::db::share {

DbResult<void> purge_list_locally(Connection& conn, std::string_view list_id) {
    constexpr std::string_view kTasks = "SELECT id FROM tasks WHERE list_id = ?1";
    // Step clocks go first, since they are found by joining subtasks to tasks. With the subtasks
    // deleted, nothing would lead from the list to these clocks.
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'subtask' AND entity_id IN "
                     "(SELECT s.id FROM subtasks s JOIN tasks t ON t.id = s.task_id WHERE t.list_id = ?1)",
                     list_id));
    TRY(conn.execute("DELETE FROM subtasks WHERE task_id IN (" + std::string(kTasks) + ")", list_id));
    TRY(conn.execute("DELETE FROM task_tags WHERE task_id IN (" + std::string(kTasks) + ")", list_id));
    TRY(conn.execute("DELETE FROM personal_fields WHERE task_id IN (" + std::string(kTasks) + ")", list_id));
    TRY(conn.execute("DELETE FROM share_authors WHERE task_id IN (" + std::string(kTasks) + ")", list_id));
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'task' AND entity_id IN (" + std::string(kTasks) + ")",
                     list_id));
    // The statements above find their rows through tasks; from here on the list id alone is
    // enough.
    TRY(conn.execute("DELETE FROM tasks WHERE list_id = ?1", list_id));
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'list' AND entity_id = ?1", list_id));
    TRY(conn.execute("DELETE FROM list_members WHERE list_id = ?1", list_id));
    TRY(conn.execute("DELETE FROM lists WHERE id = ?1", list_id));
    return {};
}

// The lists of the group are not touched.
DbResult<void> purge_group_locally(Connection& conn, std::string_view group_id) {
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = 'list_group' AND entity_id = ?1", group_id));
    TRY(conn.execute("DELETE FROM list_groups WHERE id = ?1", group_id));
    return {};
}

DbResult<std::int64_t> delete_stream_outbox(Connection& conn, std::string_view stream_id) {
    return conn.execute("DELETE FROM outbox WHERE stream_id = ?1", stream_id);
}

// Rows with a null stream_id belong to no share stream and stay. For a stream that is ending, this
// takes effect once its share_state row is gone.
DbResult<void> drop_orphan_outbox(Connection& conn) {
    TRY(conn.execute("DELETE FROM outbox WHERE stream_id IS NOT NULL\n               "
                     "AND stream_id NOT IN (SELECT stream_id FROM share_state)"));
    return {};
}

}  // namespace orvane::db::share
