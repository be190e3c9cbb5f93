#include "schema/planner_statistics.hpp"

#include <array>
#include <string>
#include <string_view>

namespace orvane::db {
namespace {

// Rows sampled per index: a large file is analysed in a moment, and the
// estimates are as good for choosing an index.
constexpr std::string_view kLimit = "PRAGMA analysis_limit = 1000;";

// The tables the views, the full load and the feed read by index.
constexpr std::array<std::string_view, 4> kWatched = {"tasks", "subtasks", "task_tags", "completion_log"};

DbResult<bool> statistics_stale(Connection& conn) {
    if (!TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                              "'sqlite_stat1')")))
        return TRY(conn.query_int64("SELECT EXISTS (SELECT 1 FROM tasks)")) != 0;
    for (const auto table : kWatched) {
        const std::string name(table);
        // The largest rowid bounds the rows from above at the cost of one
        // step down the tree; the first number of an index's statistics is
        // the rows it counted.
        const auto rows = TRY(conn.query_int64("SELECT coalesce(max(rowid), 0) FROM " + name));
        if (rows == 0) continue;
        const auto counted = TRY(conn.query_int64(
            "SELECT coalesce(max(CAST(stat AS INTEGER)), -1) FROM sqlite_stat1 WHERE tbl = ?1 AND idx IS NOT NULL",
            name));
        if (counted < 0 || rows >= 10 * (counted + 1)) return true;
    }
    return false;
}

}  // namespace

DbResult<void> optimize_at_open(Connection& conn) {
    TRY(conn.execute_batch(std::string(kLimit) + "PRAGMA optimize = 0x10002;"));
    if (TRY(statistics_stale(conn))) TRY(conn.execute_batch("ANALYZE;"));
    return {};
}

DbResult<void> optimize_after_bulk_change(Connection& conn) {
    return conn.execute_batch(std::string(kLimit) + "PRAGMA optimize;");
}

}  // namespace orvane::db
