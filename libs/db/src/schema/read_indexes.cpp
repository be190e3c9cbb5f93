#include "schema/read_indexes.hpp"

namespace orvane::db {

DbResult<void> ensure_read_indexes(Connection& conn) {
    // The expression is the feed's ORDER BY word for word: SQLite matches it as written.
    return conn.execute_batch(
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_display_order ON tasks ("
        "CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 WHEN 'let_go' THEN 2 ELSE 3 END, "
        "is_pinned DESC, order_key, created_at, id) WHERE is_deleted = 0;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_newest ON tasks (created_at DESC, id DESC) WHERE is_deleted = 0;"
        // The repeat sweep's two searches: open repeats by day, and the few a
        // mark, a missed day or a zone of their own keeps in view whatever the day.
        "CREATE INDEX IF NOT EXISTS idx_tasks_open_repeats ON tasks (do_date) WHERE status = 'active' AND "
        "is_deleted = 0 AND recurrence_rule_json IS NOT NULL;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_open_repeats_kept ON tasks (do_date) WHERE status = 'active' AND "
        "is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND (series_mark IS NOT NULL OR "
        "missed_occurrence_date IS NOT NULL OR time_zone IS NOT NULL OR day_mark IS NOT NULL);");
}

}  // namespace orvane::db
