/*
 * Answers what changed after a given sequence number by running several reads inside one read
 * transaction, so that the tasks, the removed ids, the full id list and the returned number all
 * describe the same state.
 */
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"
#include "feed/task_changes.hpp"
#include "core/transaction.hpp"

namespace orvane::db::task_changes {

DbResult<TaskChangesAnswer> since(const DbHandle& db, std::int64_t since) {
    auto conn = TRY(db.connection());
    Connection& c = conn.get();
    return detail::in_read_transaction(c, [&]() -> DbResult<TaskChangesAnswer> {
        const auto latest = TRY(latest_task_change_seq(c));
        // A caller at 12 while the table ends at 9 holds a number this database never reached, so
        // no difference can be computed. Equal numbers go on and still return the full id list.
        if (latest < since) return TaskChangesAhead{};
        TaskChangesSince out;
        std::string sql = "SELECT ";
        sql += TASK_COLUMNS;
        sql += " FROM tasks WHERE is_deleted = 0 AND id IN (SELECT task_id FROM task_changes WHERE seq > ?1) ";
        sql += kTaskDisplayOrder;
        const SqlValue params[] = {since};
        out.tasks = TRY(load_tasks(c, sql, params));
        out.removed = TRY(removed_task_ids_since(c, since));
        out.ids = TRY(query_id_list(c, std::string("SELECT id FROM tasks WHERE is_deleted = 0 ") +
                                           std::string(kTaskDisplayOrder)));
        out.seq = latest;
        return out;
    });
}

}  // namespace orvane::db::task_changes
