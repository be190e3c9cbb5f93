/*
 * Treats a change to steps as a change of the task that owns them. Each operation captures the
 * task's state, edits the subtasks rows, and then hands the captured state to touch_task_row,
 * which moves the task's version and clock and emits the change. The capture has to come before
 * the edit, because afterwards the old state can't be read any more. Errors leave through TRY at
 * once, and the caller's unit of work decides what becomes of the statements already run.
 */
#include "store/step_writes.hpp"

#include <limits>

#include "clock/clock_service.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

// Moves the two entries one by one; building the vector from an initializer list would copy them.
std::vector<EntityChange> as_vector(std::array<EntityChange, 2>&& a) {
    std::vector<EntityChange> v;
    v.push_back(std::move(a[0]));
    v.push_back(std::move(a[1]));
    return v;
}

}  // namespace

DbResult<std::optional<std::string>> touch_task_row(UnitOfWork& uow, const base::Uuid& task_id,
                                                    std::array<EntityChange, 2> captured) {
    auto& conn = uow.connection();
    const auto stored = TRY(query_task(conn, task_id, uow.env()));
    // With no live task the captured state is dropped and nothing is emitted.
    if (!stored) return std::optional<std::string>{};
    const auto now = now_instant(uow.env());
    // The version stops at the top of its range instead of wrapping to 0; the bound value is also
    // capped at the signed 64-bit maximum, the largest integer SQLite stores.
    const std::uint64_t version =
        stored->version == std::numeric_limits<std::uint64_t>::max() ? stored->version : stored->version + 1;
    const std::string clock = TRY(observe_hlc(conn, stored->hlc_timestamp, now.unix_millis(), uow.env()));
    TRY(conn.execute("UPDATE tasks SET updated_at = ?1, version = ?2, hlc_timestamp = ?3 WHERE id = ?4",
                     stored_instant_text(now),
                     static_cast<std::int64_t>(std::min<std::uint64_t>(
                         version, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))),
                     clock, task_id.to_string()));
    // Runs after the UPDATE and with the same clock text, so the row and the emitted changes carry
    // one stamp.
    TRY(emit_changes(uow, as_vector(std::move(captured)), clock));
    return std::optional<std::string>(clock);
}

DbResult<void> delete_step(UnitOfWork& uow, const base::Uuid& step_id) {
    auto& conn = uow.connection();
    // The owner is looked up first, since the row about to go is what links the step to its task.
    const auto owner_text =
        TRY(conn.query_optional_text("SELECT task_id FROM subtasks WHERE id = ?1", step_id.to_string()));
    std::optional<base::Uuid> owner;
    if (owner_text) {
        // An owner id that can't be parsed leaves `owner` empty: the step is still deleted, but no
        // task is touched.
        if (auto u = base::Uuid::parse(*owner_text)) owner = *u;
    }
    std::optional<std::array<EntityChange, 2>> captured;
    if (owner) captured = TRY(capture_task_state(uow, owner->to_string()));
    TRY(conn.execute("DELETE FROM subtasks WHERE id = ?1", step_id.to_string()));
    if (owner) TRY(touch_task_row(uow, *owner, std::move(*captured)));
    return {};
}

DbResult<void> store_step_order(UnitOfWork& uow, const base::Uuid& task_id, std::span<const base::Uuid> step_ids) {
    auto& conn = uow.connection();
    auto captured = TRY(capture_task_state(uow, task_id.to_string()));
    auto st = TRY(conn.prepare("UPDATE subtasks SET order_index = ?1 WHERE id = ?2 AND task_id = ?3"));
    const std::string task = task_id.to_string();
    // Positions start at 0, so ids C, A, B get 0, 1, 2. Steps not listed keep their index, an id
    // of another task matches no row, and an id listed twice ends with its later position.
    for (std::size_t p = 0; p < step_ids.size(); ++p) {
        st.reset();
        TRY(st.bind_all(static_cast<std::int64_t>(p), step_ids[p].to_string(), task));
        TRY(st.run());
    }
    TRY(touch_task_row(uow, task_id, std::move(captured)));
    return {};
}

DbResult<void> replace_steps(UnitOfWork& uow, const base::Uuid& task_id, std::span<const domain::Subtask> steps) {
    auto& conn = uow.connection();
    // Checked before the DELETE, so a missing task is reported with its rows untouched.
    if (!TRY(query_task(conn, task_id, uow.env()))) return std::unexpected(task_not_found(task_id));
    auto captured = TRY(capture_task_state(uow, task_id.to_string()));
    // Clears the task's own ids first, so an id found in the loop below belongs to another task or
    // to an earlier entry of `steps`; either way the step gets a new id.
    TRY(conn.execute("DELETE FROM subtasks WHERE task_id = ?1", task_id.to_string()));
    for (auto s : steps) {
        s.task_id = task_id;
        // A step id that another task holds is never taken over from it.
        if (TRY(conn.query_optional_text("SELECT task_id FROM subtasks WHERE id = ?1", s.id.to_string())))
            s.id = *base::Uuid::new_v4();
        TRY(upsert_step_row(conn, s));
    }
    TRY(touch_task_row(uow, task_id, std::move(captured)));
    return {};
}

}  // namespace orvane::db
