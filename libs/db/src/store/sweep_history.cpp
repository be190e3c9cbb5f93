/*
 * Reads stored sweeps and undoes the newest one still open. load_latest_sweeps rebuilds each
 * snapshot from its JSON and lays the row's undo flag over it. revert_newest_unreverted_sweep
 * first finds an id on one connection, then runs the revert from the sweep repository on another.
 */
#include "store/sweep_history.hpp"

#include <limits>

#include "store/sweep_repo.hpp"

namespace orvane::db {

DbResult<std::vector<FreshStartSnapshot>> load_latest_sweeps(const DbHandle& db, std::uint64_t count) {
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Capped at the signed maximum, as a count that turned negative would lift the LIMIT.
    const auto limit = static_cast<std::int64_t>(count > kMax ? kMax : count);
    return with_pooled_connection(db, [&](Connection& conn) -> DbResult<std::vector<FreshStartSnapshot>> {
        auto st = TRY(conn.prepare(
            "SELECT snapshot_json, is_reverted FROM fresh_start_sweeps ORDER BY swept_at DESC LIMIT ?1"));
        TRY(st.bind(1, limit));
        std::vector<FreshStartSnapshot> out;
        while (TRY(st.step())) {
            auto snapshot = fresh_start_snapshot_from_json(TRY(st.text(0)));
            // One snapshot that can't be parsed fails the whole read.
            if (!snapshot) return std::unexpected(DbError::json(snapshot.error().message));
            // A revert updates the column and leaves the JSON as it was written, so the flag
            // inside the JSON can be out of date.
            snapshot->is_reverted = TRY(st.int64(1)) != 0;
            out.push_back(std::move(*snapshot));
        }
        return out;
    });
}

DbResult<std::optional<std::uint32_t>> revert_newest_unreverted_sweep(const DbHandle& db) {
    // Another caller may revert the same sweep between this search and the revert;
    // revert_fresh_start_sweep checks the flag again and then answers with its invalid-state
    // error.
    auto found = TRY(with_pooled_connection(db, [](Connection& conn) -> DbResult<std::optional<std::string>> {
        return conn.query_optional_text("SELECT id\nFROM fresh_start_sweeps\nWHERE is_reverted = 0\n"
                                        "ORDER BY swept_at DESC\nLIMIT 1");
    }));
    if (!found) return std::optional<std::uint32_t>{};
    auto id = base::Uuid::parse(*found);
    if (!id) return std::unexpected(DbError::uuid("the newest sweep's id is not a UUID: " + *found));
    // The search's connection is back in the pool; the revert takes its own.
    auto conn = TRY(db.pool->get());
    return std::optional<std::uint32_t>(TRY(revert_fresh_start_sweep(*conn, db.uow, *id)));
}

}  // namespace orvane::db
