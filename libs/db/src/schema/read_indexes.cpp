#include "schema/read_indexes.hpp"

namespace orvane::db {

DbResult<void> ensure_read_indexes(Connection& conn) {
    // The expression is the feed's ORDER BY word for word: SQLite matches it as written.
    // status and is_deleted close the display order's index: with every
    // column the list reads in it, SQLite never visits the table (an
    // expression alone does not count as holding its column). The index it
    // replaces goes.
    return conn.execute_batch(
        "DROP INDEX IF EXISTS idx_tasks_live_display_order;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_display_ids ON tasks ("
        "CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 WHEN 'let_go' THEN 2 ELSE 3 END, "
        "is_pinned DESC, order_key, created_at, id, status, is_deleted) WHERE is_deleted = 0;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_newest ON tasks (created_at DESC, id DESC) WHERE is_deleted = 0;"
        // The repeat sweep's two searches: open repeats by day, and the few a
        // mark, a missed day or a zone of their own keeps in view whatever the day.
        "CREATE INDEX IF NOT EXISTS idx_tasks_open_repeats ON tasks (do_date) WHERE status = 'active' AND "
        "is_deleted = 0 AND recurrence_rule_json IS NOT NULL;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_open_repeats_kept ON tasks (do_date) WHERE status = 'active' AND "
        "is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND (series_mark IS NOT NULL OR "
        "missed_occurrence_date IS NOT NULL OR time_zone IS NOT NULL OR day_mark IS NOT NULL);"
        // The re-timing's look: the few open tasks with a time, their
        // fingerprint read from the index alone. The condition is the
        // re-timing's own, word for word.
        "CREATE INDEX IF NOT EXISTS idx_tasks_timed ON tasks (version, updated_at) WHERE is_deleted = 0 AND "
        "status = 'active' AND (due_date IS NOT NULL OR reminder_at IS NOT NULL OR reminder_lead_minutes IS NOT "
        "NULL);"
        // A pulled title or notes value looks up the task's open conflict
        // with its sender; without this every lookup reads all open conflicts.
        "CREATE INDEX IF NOT EXISTS idx_sync_conflicts_open ON sync_conflicts (task_id, remote_device_id) "
        "WHERE resolved = 0;");
}

}  // namespace orvane::db
