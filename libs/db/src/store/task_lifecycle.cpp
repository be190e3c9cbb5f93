/*
 * Moves a stored task between active, completed, let go and deleted, and keeps its completion_log
 * rows in step. A status change or deletion reads the task, captures its state before the first
 * write, stamps a new time, clock and version, writes the row, and last hands the capture to
 * emit_changes. A repeat that has a next occurrence is not closed by completion: it moves to the
 * new day, and the difference between its snapshots is saved as JSON on the log row. Reopening on
 * the same day deletes that row and plays the JSON back, so completing and reopening must change
 * together.
 */
#include "store/task_lifecycle.hpp"

#include <limits>

#include "orvane/base/clock_zone.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "repeat/task_repeats.hpp"
#include "store/task_queries.hpp"
#include "store/sweep_repo.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/zones.hpp"
#include "store/row_values.hpp"

namespace orvane::db {

using domain::CivilDate;
using domain::Task;
using domain::TaskStatus;

namespace {

// Moves the two elements out one at a time, since building the vector from an initializer list
// would copy them.
std::vector<EntityChange> as_vector(std::array<EntityChange, 2>&& a) {
    std::vector<EntityChange> v;
    v.push_back(std::move(a[0]));
    v.push_back(std::move(a[1]));
    return v;
}

// Stays at the maximum instead of wrapping to 0, which would make the newest version look like the
// oldest.
std::uint64_t bumped(std::uint64_t v) { return v == std::numeric_limits<std::uint64_t>::max() ? v : v + 1; }

// A zone name that is not found counts as no name, so the task falls back to the computer's zone,
// which may be null for UTC.
const date::time_zone* zone_of(const Task& t, const date::time_zone* computer) {
    if (t.time_zone) {
        if (const auto* z = base::find_time_zone(*t.time_zone)) return z;
    }
    return computer;
}

// Today in the task's own zone when it names a known one, else the computer's today.
CivilDate task_today(const Task& t, domain::Timestamp now, CivilDate computer_today) {
    if (t.time_zone) {
        if (const auto* z = base::find_time_zone(*t.time_zone)) return domain::civil_in_zone(now, z).date;
    }
    return computer_today;
}

// The day depends on the zone: 20:00 UTC on 3 May is 05:00 on 4 May in Tokyo. Text that does not
// parse as an instant is on no day, so callers treat such a log row as not from today.
bool is_on_day(const std::string& text, const date::time_zone* zone, CivilDate day) {
    auto at = parse_stored_instant(text);
    return at && domain::civil_in_zone(*at, zone).date == day;
}

// julianday compares the moments even when the texts are written in different forms; the text
// itself then settles ties. A time SQLite cannot read gives null, which sorts last in descending
// order.
constexpr std::string_view kNewestOfStatus =
    "SELECT id, completed_at, changes_json FROM completion_log WHERE task_id = ?1 AND status = ?2 "
    "ORDER BY julianday(completed_at) DESC, completed_at DESC LIMIT 1";
constexpr std::string_view kNewestAny =
    "SELECT id, completed_at, changes_json FROM completion_log WHERE task_id = ?1 "
    "ORDER BY julianday(completed_at) DESC, completed_at DESC LIMIT 1";

// `changes` is null unless the completion moved a repeat on; reopening uses that to decide whether
// there is anything to play back.
struct LogRow {
    std::string id;
    std::string completed_at;
    std::optional<std::string> changes;
};

// `status` must be given exactly when the SQL has a ?2: with kNewestOfStatus, not with kNewestAny.
// No matching row is an empty optional, not an error.
DbResult<std::optional<LogRow>> newest_log_row(Connection& conn, std::string_view sql, const std::string& task_id,
                                               std::optional<std::string> status) {
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind(1, task_id));
    if (status) TRY(st.bind(2, *status));
    if (!TRY(st.step())) return std::optional<LogRow>{};
    LogRow r{TRY(st.text(0)), TRY(st.text(1)), TRY(st.optional_text(2))};
    return std::optional<LogRow>(std::move(r));
}

DbResult<base::Uuid> new_id() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::internal("no random source for a log entry id"));
    return *id;
}

// Copies the title, list and estimates as the task holds them at the call. Actual minutes and the
// reflection note are left empty for the caller to fill in before the insert.
domain::CompletionLogEntry entry_of(const Task& t, base::Uuid id, TaskStatus status, domain::Timestamp at) {
    domain::CompletionLogEntry e;
    e.id = id;
    e.task_id = t.id;
    e.list_id = t.list_id;
    e.title = t.title;
    e.status = status;
    e.completed_at = at;
    e.estimated_minutes = t.estimated_minutes;
    e.emotional_weight = t.emotional_weight;
    return e;
}

// The enum's value is the index into its words, so their order must match the enumerators.
std::string status_word(TaskStatus s) { return std::string(domain::EnumWords<TaskStatus>::words[static_cast<int>(s)]); }

}  // namespace

DbResult<void> insert_completion_entry(Connection& conn, const domain::CompletionLogEntry& e) {
    auto st = TRY(conn.prepare(
        "INSERT INTO completion_log (id, task_id, list_id, title, status, completed_at, estimated_minutes, "
        "actual_minutes, emotional_weight, reflection_note) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"));
    const auto opt_int = [](const std::optional<std::uint32_t>& v) -> SqlValue {
        if (!v) return std::monostate{};
        return static_cast<std::int64_t>(*v);
    };
    // Order matters: the values are bound by position to ?1 through ?10. An empty SqlValue is
    // stored as null.
    const SqlValue values[] = {
        e.id.to_string(),
        e.task_id.to_string(),
        e.list_id ? SqlValue(e.list_id->to_string()) : SqlValue{},
        e.title,
        status_word(e.status),
        instant_text(e.completed_at),
        opt_int(e.estimated_minutes),
        opt_int(e.actual_minutes),
        e.emotional_weight
            ? SqlValue(std::string(domain::EnumWords<domain::EmotionalWeight>::words[static_cast<int>(*e.emotional_weight)]))
            : SqlValue{},
        e.reflection_note ? SqlValue(*e.reflection_note) : SqlValue{},
    };
    TRY(st.bind_values(values));
    TRY(st.run());
    return {};
}

DbResult<Task> mark_task_completed(UnitOfWork& uow, const base::Uuid& task_id, const CompletionInput& in) {
    auto& conn = uow.connection();
    const DbEnv& env = uow.env();
    auto stored = TRY(query_task(conn, task_id, env));
    if (!stored) return std::unexpected(task_not_found(task_id));
    Task task = std::move(*stored);
    // Completing twice must not write a second history row.
    if (task.status == TaskStatus::completed) return task;

    const std::string id = task_id.to_string();
    const auto* zone = zone_of(task, in.zone);
    const CivilDate today = task_today(task, in.now, in.today);
    // A repeat goes back to active after completion, so the status check above cannot catch a
    // second completion on the same day; its newest completed log row does. Reopening deletes that
    // row, which lets the task be completed again that day.
    if (task.recurrence_rule) {
        const auto newest = TRY(newest_log_row(conn, kNewestOfStatus, id, std::string("completed")));
        if (newest && is_on_day(newest->completed_at, zone, today)) return task;
    }
    // Taken after the early returns, so an unchanged task emits nothing, and before the first
    // write, so it still holds the earlier state.
    auto captured = as_vector(TRY(capture_task_state(uow, id)));

    auto entry = entry_of(task, TRY(new_id()), TaskStatus::completed, in.now);
    // A negative count is dropped rather than cast, since -1 would become 4294967295 minutes.
    if (in.actual_minutes && *in.actual_minutes >= 0) entry.actual_minutes = static_cast<std::uint32_t>(*in.actual_minutes);
    entry.reflection_note = in.reflection_note;
    TRY(insert_completion_entry(conn, entry));

    // `new_day` decides the outcome: set, the repeat moves on and stays active; empty, the task is
    // closed below like one without a rule, which also happens when the rule gives no further
    // date.
    std::optional<CivilDate> new_day;
    std::optional<CivilDate> passed;
    bool catch_up = false;
    MarkBasis basis;
    if (task.recurrence_rule) {
        basis = TRY(stored_mark_basis(conn, task));
        // An occurrence found here takes precedence over computing the next one, and marks this
        // completion as a catch-up.
        if (auto ahead = series_occurrence_ahead(basis, today)) {
            new_day = ahead;
            catch_up = true;
        } else {
            const auto step = domain::next_occurrence(*task.recurrence_rule, basis.series_occurrence, today);
            if (const auto* n = std::get_if<domain::ScheduleStep::Next>(&step.value)) {
                // A rolled step also names the occurrence it passed over, kept for the missed date
                // below.
                new_day = n->date;
            } else if (const auto* r = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) {
                new_day = r->date;
                passed = r->from;
            }
        }
    }

    const std::string clock = TRY(observe_hlc(conn, task.hlc_timestamp, in.now.unix_millis(), env));
    if (new_day) {
        // Read from the database before the row is updated; the matching snapshot after the update
        // gives the difference that reopening needs.
        const auto before = TRY(snapshot_task_with_steps(conn, id));
        // Steps stay ticked in a catch-up with no missed date recorded; otherwise the new
        // occurrence starts with them all open. This must be read before the missed date is
        // cleared below.
        const bool keep_steps = catch_up && !task.recurrence_metadata.missed_occurrence_date;
        if (!keep_steps) {
            for (auto& s : task.subtasks) {
                s.is_completed = false;
                s.completed_at.reset();
            }
        }
        // A catch-up settles the missed date. Otherwise the passed occurrence is recorded when the
        // task was planned before it or not planned at all: with 5 May passed, a do date of 3 May
        // records 5 May, while a do date of 5 May clears the field.
        if (catch_up) task.recurrence_metadata.missed_occurrence_date.reset();
        else if (passed && (!task.do_date || *task.do_date < *passed))
            task.recurrence_metadata.missed_occurrence_date = passed;
        else
            task.recurrence_metadata.missed_occurrence_date.reset();
        move_task_to_occurrence(basis, task, *new_day, catch_up, in.zone, in.today, env.log);
        task.status = TaskStatus::active;
        task.completed_at.reset();
        // Without a name the earlier one stays, unlike the closing path below, which overwrites it
        // even with null.
        if (in.completed_by) task.completed_by = in.completed_by;
        task.updated_at = in.now;
        task.version = bumped(task.version);
        task.hlc_timestamp = clock;
        TRY(update_task_row(conn, task, env));
        const auto after = TRY(snapshot_task_with_steps(conn, id));
        const auto record = changes_to_json(diff_task_snapshots(before, after));
        // The log row was inserted without changes_json, because the difference exists only once
        // the task row has been updated.
        TRY(conn.execute("UPDATE completion_log SET changes_json = ?1 WHERE id = ?2", record, entry.id.to_string()));
        TRY(emit_changes(uow, std::move(captured), clock));
        return task;
    }

    task.status = TaskStatus::completed;
    task.completed_at = in.now;
    task.completed_by = in.completed_by;
    task.updated_at = in.now;
    task.version = bumped(task.version);
    task.hlc_timestamp = clock;
    // Open steps get the same instant as the task's own completed_at; reopening finds them by that
    // equality. Steps already done keep their earlier time and so stay done after a reopen.
    for (auto& s : task.subtasks) {
        if (s.is_completed) continue;
        s.is_completed = true;
        s.completed_at = in.now;
    }
    TRY(update_task_row(conn, task, env));
    TRY(emit_changes(uow, std::move(captured), clock));
    return task;
}

DbResult<Task> restore_finished_task(UnitOfWork& uow, const base::Uuid& task_id, CivilDate today,
                                     const date::time_zone* computer_zone) {
    auto& conn = uow.connection();
    const DbEnv& env = uow.env();
    auto stored = TRY(query_task(conn, task_id, env));
    if (!stored) return std::unexpected(task_not_found(task_id));
    Task task = std::move(*stored);
    const std::string id = task_id.to_string();
    auto captured = as_vector(TRY(capture_task_state(uow, id)));
    const auto now = now_instant(env);

    const date::time_zone* zone = computer_zone;
    // For a repeat the caller's `today` is replaced by the day in the task's zone, the same zone
    // completion uses for its same-day check.
    if (task.recurrence_rule) {
        zone = zone_of(task, computer_zone);
        today = domain::civil_in_zone(now, zone).date;
    }
    // Reopens the steps that the completion itself closed. With a step ticked at 09:00 and the
    // task completed at 10:00, those stamped 10:00 open again and the 09:00 one stays done.
    if (task.completed_at) {
        for (auto& s : task.subtasks) {
            if (s.is_completed && s.completed_at == task.completed_at) {
                s.is_completed = false;
                s.completed_at.reset();
            }
        }
    }
    // An active task without a rule has no completion to undo, so its history is left alone. A
    // newest row from an earlier day is kept too, as real history, though the task still becomes
    // active.
    if (task.recurrence_rule || task.status != TaskStatus::active) {
        const auto newest = TRY(newest_log_row(conn, kNewestAny, id, std::nullopt));
        if (newest && is_on_day(newest->completed_at, zone, today)) {
            TRY(conn.execute("DELETE FROM completion_log WHERE id = ?1", newest->id));
            // An active status here means the completion moved the repeat on instead of closing
            // it. The playback writes to the database, so the task is read again; updating the row
            // from the old copy would put the new occurrence back.
            if (newest->changes && task.status == TaskStatus::active) {
                TRY(restore_completion_changes(conn, id, *newest->changes, env));
                auto again = TRY(query_task(conn, task_id, env));
                if (!again) return std::unexpected(task_not_found(task_id));
                task = std::move(*again);
            }
        }
    }
    // Set after any re-read, which replaces the whole task, so that these fields and the version
    // bump are part of the final write.
    task.status = TaskStatus::active;
    task.completed_at.reset();
    task.let_go_at.reset();
    task.updated_at = now;
    task.version = bumped(task.version);
    task.hlc_timestamp = TRY(observe_hlc(conn, task.hlc_timestamp, now.unix_millis(), env));
    TRY(update_task_row(conn, task, env));
    TRY(emit_changes(uow, std::move(captured), task.hlc_timestamp));
    return task;
}

// A repeat is let go as a whole: no next occurrence is looked for. The reflection note is stored
// with a new log row, so it is not used for a task that was already completed.
DbResult<Task> let_go_of_task(UnitOfWork& uow, const base::Uuid& task_id,
                              const std::optional<std::string>& reflection_note) {
    auto& conn = uow.connection();
    const DbEnv& env = uow.env();
    auto stored = TRY(query_task(conn, task_id, env));
    if (!stored) return std::unexpected(task_not_found(task_id));
    Task task = std::move(*stored);
    // Letting go twice must not write a second history row either.
    if (task.status == TaskStatus::let_go) return task;
    const std::string id = task_id.to_string();
    auto captured = as_vector(TRY(capture_task_state(uow, id)));
    const auto now = now_instant(env);
    // A completed task already has its history row; letting it go writes no second one.
    const bool was_completed = task.status == TaskStatus::completed;
    task.status = TaskStatus::let_go;
    task.let_go_at = now;
    task.updated_at = now;
    task.version = bumped(task.version);
    task.hlc_timestamp = TRY(observe_hlc(conn, task.hlc_timestamp, now.unix_millis(), env));
    if (!was_completed) {
        // The log row's completed_at holds the moment of letting go, the same instant as
        // let_go_at.
        auto entry = entry_of(task, TRY(new_id()), TaskStatus::let_go, now);
        entry.reflection_note = reflection_note;
        TRY(insert_completion_entry(conn, entry));
    }
    TRY(update_task_row(conn, task, env));
    TRY(emit_changes(uow, std::move(captured), task.hlc_timestamp));
    return task;
}

namespace {

// Changes the flag, time, clock and version directly in the table and leaves `task` as it was, so
// a caller that needs the new values must read the row again.
DbResult<void> set_deleted(UnitOfWork& uow, const Task& task, bool deleted) {
    auto& conn = uow.connection();
    const std::string id = task.id.to_string();
    auto captured = as_vector(TRY(capture_task_state(uow, id)));
    const auto now = now_instant(uow.env());
    const std::string clock = TRY(observe_hlc(conn, task.hlc_timestamp, now.unix_millis(), uow.env()));
    TRY(conn.execute("UPDATE tasks SET is_deleted = ?4, updated_at = ?1, hlc_timestamp = ?2, version = version + 1 "
                     "WHERE id = ?3",
                     instant_text(now), clock, id, static_cast<std::int64_t>(deleted ? 1 : 0)));
    // Done for a deletion alone; undeleting does not bring the cleared conflicts back.
    if (deleted) TRY(clear_task_conflicts(conn, id));
    TRY(emit_changes(uow, std::move(captured), clock));
    return {};
}

}  // namespace

DbResult<void> soft_delete_task(UnitOfWork& uow, const base::Uuid& task_id) {
    // This lookup also finds deleted rows, so the flag is checked here: deleting twice reports not
    // found and does not bump the version again.
    auto stored = TRY(query_task_any(uow.connection(), task_id, uow.env()));
    if (!stored || stored->is_deleted) return std::unexpected(task_not_found(task_id));
    return set_deleted(uow, *stored, true);
}

DbResult<Task> restore_deleted_task(UnitOfWork& uow, const base::Uuid& task_id) {
    auto stored = TRY(query_task_any(uow.connection(), task_id, uow.env()));
    if (!stored || !stored->is_deleted)
        return std::unexpected(DbError::not_found("No deleted task with id " + task_id.to_string()));
    TRY(set_deleted(uow, *stored, false));
    // Read again because `stored` still carries the deleted flag and the old version and clock.
    auto back = TRY(query_task(uow.connection(), task_id, uow.env()));
    if (!back) return std::unexpected(task_not_found(task_id));
    return std::move(*back);
}

}  // namespace orvane::db
