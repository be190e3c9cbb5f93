#include "orvane/db/store/agent_work.hpp"

#include <limits>

#include "agent/agent_work_impl.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

// One step of a live task, captured as the task's row and that one step's
// row: a task with hundreds of steps costs no more than one with none.
DbResult<void> AgentWork::save_step(const domain::Subtask& step) {
    if (!impl_->uow) return std::unexpected(DbError::internal("an agent read can't write"));
    auto& uow = *impl_->uow;
    auto& conn = uow.connection();
    const auto task_id = step.task_id.to_string();
    std::uint64_t version = 0;
    std::string task_clock;
    {
        auto st = TRY(conn.prepare("SELECT version, hlc_timestamp FROM tasks WHERE id = ?1 AND is_deleted = 0"));
        TRY(st.bind_all(task_id));
        if (!TRY(st.step())) return std::unexpected(task_not_found(step.task_id));
        version = static_cast<std::uint64_t>(std::max<std::int64_t>(TRY(st.int64(0)), 0));
        task_clock = TRY(st.text(1));
    }
    std::vector<EntityChange> captured;
    captured.push_back(TRY(snapshot_entity(uow, Entity::task, kById, task_id)));
    captured.push_back(TRY(snapshot_entity(uow, Entity::subtask, kById, step.id.to_string())));
    const auto written = TRY(upsert_step_row(conn, step));
    if (written != step.id)  // the id was another task's: capture the row it went to
        captured.back() = TRY(snapshot_entity(uow, Entity::subtask, kById, written.to_string()));
    const auto now = now_instant(uow.env());
    const auto clock = TRY(observe_hlc(conn, task_clock, now.unix_millis(), uow.env()));
    constexpr auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    TRY(conn.execute("UPDATE tasks SET updated_at = ?1, version = ?2, hlc_timestamp = ?3 WHERE id = ?4",
                     stored_instant_text(now), static_cast<std::int64_t>(std::min(version + 1, top)), clock, task_id));
    TRY(emit_changes(uow, std::move(captured), clock));
    return {};
}

}  // namespace orvane::db
