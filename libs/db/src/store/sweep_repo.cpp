/*
 * Moves overdue tasks to Later and can put them back. A sweep collects the tasks and their old
 * horizon and do_date into a snapshot, moves them one by one through move_and_record, and stores
 * the snapshot as JSON in the same unit of work. A revert reads that snapshot and sends the tasks
 * not changed since through the same helper with their old values. An early error return leaves
 * before commit_unit_of_work is reached.
 */
#include "store/sweep_repo.hpp"

#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "capture/entity_snapshot.hpp"
#include "store/task_writes.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

namespace {

// Looks the word up by the enum's numeric value, so the word table has to keep the order of the
// enumerators.
std::string horizon_word(domain::Horizon h) {
    return std::string(domain::EnumWords<domain::Horizon>::words[static_cast<std::size_t>(h)]);
}

// One recorded change of a task's horizon and do_date. `set_sql` is pasted into the statement as
// an extra assignment, so it has to be fixed SQL text; the values go in as parameters.
DbResult<void> move_and_record(UnitOfWork& uow, const std::string& id, const std::string& clock,
                               domain::Timestamp now, std::string_view set_sql, const SqlValue& horizon,
                               const SqlValue& do_date) {
    auto& conn = uow.connection();
    // Taken before the UPDATE, because record_one_change needs the task's state from before the
    // move.
    auto change = TRY(snapshot_entity(uow, Entity::task, kById, id));
    const auto stamp = TRY(observe_hlc(conn, clock, now.unix_millis(), uow.env()));
    auto st = TRY(conn.prepare(std::string("UPDATE tasks SET horizon = ?1, do_date = ?2, ") + std::string(set_sql) +
                               ", updated_at = ?3, version = version + 1, hlc_timestamp = ?4 WHERE id = ?5"));
    const SqlValue params[] = {horizon, do_date, instant_text(now), stamp, id};
    TRY(st.bind_values(params));
    TRY(st.run());
    TRY(record_one_change(uow, std::move(change), stamp));
    return {};
}

}  // namespace

DbResult<FreshStartSnapshot> run_fresh_start_sweep(Connection& conn, const UowContext& ctx, domain::CivilDate today,
                                                   domain::Timestamp now) {
    auto uow = TRY(begin_unit_of_work(conn, ctx));
    auto sweep_id = base::Uuid::new_v4();
    if (!sweep_id) return std::unexpected(DbError::internal("no random source for a sweep id"));
    FreshStartSnapshot snap;
    snap.sweep_id = *sweep_id;
    snap.swept_at = now;
    // 172,800 seconds are 48 hours. A task due in 47 hours, or already past its deadline, stays
    // where it is; one due in 49 hours is moved. If no cutoff can be formed, a readable deadline
    // of whatever date keeps its task.
    const auto cutoff = domain::Timestamp::from_unix(now.unix_seconds() + 172'800, static_cast<std::uint32_t>(now.subsec_nanos()));
    {
        // Only a do_date before today counts as overdue: today itself doesn't, and a task without
        // a do_date fails the comparison. The block ends the statement before the updates start,
        // so the rows being read are not changed under it.
        auto st = TRY(conn.prepare(
            "SELECT id, horizon, do_date, due_date FROM tasks WHERE status = 'active' AND is_deleted = 0 "
            "AND horizon IN ('today', 'upcoming') AND do_date < ?1"));
        TRY(st.bind(1, domain::format_civil_date(today)));
        while (TRY(st.step())) {
            const auto id = TRY(st.text(0));
            const auto horizon = TRY(st.text(1));
            const auto do_date = TRY(st.optional_text(2));
            const auto due = TRY(st.optional_text(3));
            if (due) {
                // A close deadline keeps the task where the user put it.
                const auto at = parse_stored_instant(*due);
                // A deadline that can't be parsed doesn't hold the task back; it is swept as if it
                // had none.
                if (at && (!cutoff || *at <= *cutoff)) continue;
            }
            auto uuid = base::Uuid::parse(id);
            if (!uuid) {
                uow.env().log.with_target(std::string(kSweepRepoTarget))
                    .warn("skipping a task with an unreadable id in the fresh-start sweep");
                continue;
            }
            snap.swept_task_ids.push_back(*uuid);
            // The query admits two horizons, so whatever isn't "upcoming" is today. An unreadable
            // do_date is kept as none, and a revert would then leave the task without one.
            snap.previous_states.push_back(PreviousState{
                *uuid, horizon == "upcoming" ? domain::Horizon::upcoming : domain::Horizon::today,
                do_date ? parse_stored_date(*do_date) : std::nullopt});
        }
    }
    // No row is stored for an empty sweep, so the returned sweep_id can't be reverted later.
    if (snap.swept_task_ids.empty()) {
        TRY(commit_unit_of_work(std::move(uow)));
        return snap;
    }
    for (const auto& id : snap.swept_task_ids) {
        const std::string text = id.to_string();
        auto st = TRY(conn.prepare("SELECT hlc_timestamp FROM tasks WHERE id = ?1"));
        TRY(st.bind(1, text));
        if (!TRY(st.step())) return std::unexpected(DbError::no_rows());
        const auto clock = TRY(st.text(0));
        // The empty value clears do_date, and the deferral is counted once per sweep.
        TRY(move_and_record(uow, text, clock, now, "deferred_count = deferred_count + 1", std::string("later"),
                            std::monostate{}));
    }
    // Shares the unit with the moves, so the moved tasks and the record needed to undo them are
    // committed together.
    TRY(conn.execute("INSERT INTO fresh_start_sweeps (id, swept_at, snapshot_json, is_reverted) VALUES (?1, ?2, ?3, 0)",
                     snap.sweep_id.to_string(), instant_text(now), fresh_start_snapshot_to_json(snap)));
    TRY(commit_unit_of_work(std::move(uow)));
    return snap;
}

DbResult<std::uint32_t> revert_fresh_start_sweep(Connection& conn, const UowContext& ctx, const base::Uuid& sweep_id) {
    auto uow = TRY(begin_unit_of_work(conn, ctx));
    const std::string sid = sweep_id.to_string();
    std::string json;
    {
        auto st = TRY(conn.prepare("SELECT snapshot_json, is_reverted FROM fresh_start_sweeps WHERE id = ?1"));
        TRY(st.bind(1, sid));
        if (!TRY(st.step())) return std::unexpected(DbError::not_found("Sweep with id " + sid + " not found"));
        json = TRY(st.text(0));
        // A second revert is refused here, which keeps deferred_count from being lowered twice for
        // one sweep.
        if (TRY(st.int64(1)) != 0)
            return std::unexpected(DbError::invalid_state("Sweep " + sid + " has already been reverted"));
    }
    auto snap = fresh_start_snapshot_from_json(json);
    if (!snap) return std::unexpected(DbError::json("the sweep's snapshot can't be read"));
    const auto now = now_instant(uow.env());
    std::uint32_t count = 0;
    for (const auto& prev : snap->previous_states) {
        const std::string id = prev.task_id.to_string();
        auto st = TRY(conn.prepare("SELECT updated_at, hlc_timestamp FROM tasks WHERE id = ?1 AND is_deleted = 0"));
        TRY(st.bind(1, id));
        // A task deleted since the sweep is passed over and not counted.
        if (!TRY(st.step())) continue;
        // The sweep wrote its own moment into updated_at, so a time equal to swept_at means
        // untouched and a later one means edited. A time that can't be read counts as edited.
        const auto updated = parse_stored_instant(TRY(st.text(0)));
        const auto clock = TRY(st.text(1));
        // Changed since the sweep: the user's later choice stands.
        if (!updated || *updated > snap->swept_at) continue;
        // The old horizon and do_date return, but version and clock move forward, as this is a new
        // change and not a rollback. The deferral count drops by one and stops at 0.
        TRY(move_and_record(uow, id, clock, now,
                            "deferred_count = CASE WHEN deferred_count > 0 THEN deferred_count - 1 ELSE 0 END",
                            horizon_word(prev.horizon),
                            prev.do_date ? SqlValue(domain::format_civil_date(*prev.do_date)) : SqlValue{}));
        ++count;
    }
    // Set even when no task could be put back, so the sweep is used up either way.
    TRY(conn.execute("UPDATE fresh_start_sweeps SET is_reverted = 1 WHERE id = ?1", sid));
    TRY(commit_unit_of_work(std::move(uow)));
    return count;
}

// Runs directly on the given connection with no unit of work of its own, and gives 0 when the task
// has no conflicts.
DbResult<std::int64_t> clear_task_conflicts(Connection& conn, std::string_view task_id) {
    return conn.execute("DELETE FROM sync_conflicts WHERE task_id = ?1", std::string(task_id));
}

}  // namespace orvane::db
