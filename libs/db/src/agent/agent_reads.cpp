/*
 * Keeps a running count of an agent's reads as one activity row per client and day: the row's
 * count is raised in place, and a new row is recorded only when none exists yet.
 */
#include "orvane/db/store/agent_work.hpp"

#include <algorithm>
#include <limits>

#include "agent/agent_activity.hpp"
#include "agent/agent_work_impl.hpp"

namespace orvane::db {

DbResult<void> AgentWork::add_read_count(std::string_view client_id, std::string_view day, std::uint64_t count,
                                         domain::Timestamp now) {
    // Counting is itself a write, so it needs a unit of work even though it is about reads.
    if (!impl_->uow) return std::unexpected(DbError::internal("an agent read can't write"));
    // SQLite integers are signed 64-bit, so both the added count and the sum stop here. Comparing
    // the stored count with top minus n avoids overflow: 10 plus 5 gives 15, while top - 3 plus 5
    // gives top.
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    const auto n = static_cast<std::int64_t>(std::min<std::uint64_t>(count, top));
    // The sum stays a whole number at the top rather than turning into a real.
    const auto changed = TRY(impl_->conn->execute(
        "UPDATE api_activity SET undo_json = json_object('count', CASE WHEN "
        "COALESCE(json_extract(undo_json, '$.count'), 0) > ?1 - ?2 THEN ?1 "
        "ELSE COALESCE(json_extract(undo_json, '$.count'), 0) + ?2 END), at = ?3 "
        "WHERE id = (SELECT MAX(id) FROM api_activity WHERE client_id = ?4 AND action = 'read' AND entity_id = ?5)",
        top, n, activity_instant_text(now), std::string(client_id), std::string(day)));
    // With no matching row the inner MAX(id) is NULL, the update changes nothing, and the insert
    // below follows.
    if (changed > 0) return {};
    NewApiActivity row;
    row.client_id = std::string(client_id);
    row.action = "read";
    row.entity = "task";
    // The day goes in the entity id, where the update above looks for it; along with client and
    // action it is what makes the next call find this row.
    row.entity_id = std::string(day);
    row.result_code = "OK";
    row.undo_json = "{\"count\":" + std::to_string(n) + "}";
    row.at = now;
    TRY(record_agent_activity(*impl_->conn, row));
    return {};
}

}  // namespace orvane::db
