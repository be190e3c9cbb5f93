#include "schema/read_indexes.hpp"

namespace orvane::db {

DbResult<void> ensure_read_indexes(Connection& conn) {
    // The expression is the feed's ORDER BY word for word: SQLite matches it as written.
    return conn.execute_batch(
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_display_order ON tasks ("
        "CASE status WHEN 'active' THEN 0 WHEN 'completed' THEN 1 WHEN 'let_go' THEN 2 ELSE 3 END, "
        "is_pinned DESC, order_key, created_at, id) WHERE is_deleted = 0;"
        "CREATE INDEX IF NOT EXISTS idx_tasks_live_newest ON tasks (created_at DESC, id DESC) WHERE is_deleted = 0;");
}

}  // namespace orvane::db
