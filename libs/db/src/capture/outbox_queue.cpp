/*
 * Counts the rows of the outbox table and rewrites their attempts column. The push query reads
 * only rows whose attempts lie below a bound, so these updates decide which operations a batch can
 * pick up. Op ids travel as one JSON array that json_each unpacks, which keeps the statement text
 * the same for a list of any length.
 */
#include "capture/outbox_queue.hpp"

#include <algorithm>

#include "json/json_columns.hpp"
#include "orvane/db/sync/push_ops.hpp"

namespace orvane::db {

DbResult<std::int64_t> count_outbox_ops(const DbHandle& db) {
    auto conn = TRY(db.connection());
    return std::max<std::int64_t>(0, TRY(conn->query_int64("SELECT COUNT(*) FROM outbox")));
}

DbResult<std::int64_t> bump_outbox_attempts(Connection& conn, const std::vector<std::string>& op_ids) {
    if (op_ids.empty()) return 0;
    return conn.execute("UPDATE outbox SET attempts = attempts + 1 WHERE op_id IN (SELECT value FROM json_each(?1))",
                        string_list_to_json(op_ids));
}

DbResult<std::int64_t> bump_outbox_attempts(const DbHandle& db, const std::vector<std::string>& op_ids) {
    auto conn = TRY(db.connection());
    return bump_outbox_attempts(*conn, op_ids);
}

DbResult<std::int64_t> park_outbox_ops(const DbHandle& db, const std::vector<std::string>& op_ids) {
    if (op_ids.empty()) return 0;
    auto conn = TRY(db.connection());
    // max leaves a count already past the limit alone: were the limit 5, 2 would become 5 and 7
    // would stay 7.
    return conn->execute("UPDATE outbox SET attempts = max(attempts, ?2) WHERE op_id IN (SELECT value FROM json_each(?1))",
                         string_list_to_json(op_ids), kPushAttemptLimit);
}

DbResult<std::int64_t> reset_outbox_attempts(const DbHandle& db) {
    auto conn = TRY(db.connection());
    return conn->execute("UPDATE outbox SET attempts = 0 WHERE attempts > 0");
}

}  // namespace orvane::db
