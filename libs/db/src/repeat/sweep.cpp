#include "repeat/sweep.hpp"

#include <algorithm>
#include <limits>
#include <span>

#include "capture/change_recorder.hpp"
#include "capture/share_scope.hpp"
#include "clock/clock_service.hpp"
#include "repeat/field_changes.hpp"
#include "repeat/occurrence.hpp"
#include "repeat/rollable_reads.hpp"
#include "repeat/rolled_store.hpp"
#include "repeat/series_store.hpp"
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/domain/word_enum.hpp"
#include "clock/now_text.hpp"

namespace orvane::db::repeat_engine {
namespace {

using domain::Task;

// Bookkeeping columns whose clocks a move never pins.
constexpr std::string_view kUnpinned =
    R"(["updated_at","owner_id","deleted_at","version","hlc_timestamp","device_id","sync_list_id","series_mark","day_mark"])";

std::optional<std::string> date_text(const std::optional<domain::CivilDate>& d) {
    if (!d) return std::nullopt;
    return domain::format_civil_date(*d);
}
std::optional<std::string> instant_text(const std::optional<domain::Timestamp>& t) {
    if (!t) return std::nullopt;
    return domain::format_timestamp_rfc3339(*t);
}
std::optional<std::string> local_text(const std::optional<domain::CivilDateTime>& t) {
    if (!t) return std::nullopt;
    return domain::format_local_datetime(*t);
}

bool same_open_step(const domain::Subtask& a, const domain::Subtask& b) {
    return a.id == b.id && a.task_id == b.task_id && a.title == b.title && a.source == b.source &&
           a.order_index == b.order_index && a.created_at == b.created_at && a.completed_at == b.completed_at &&
           !b.is_completed;
}

// Rows of rolled values a statement binds: far below SQLite's limit of
// bound values, for a task with thousands of steps.
constexpr std::size_t kRolledRowsPerInsert = 256;

// How a move ended. `undo`: it put rolled values back, then found nothing to
// move, so what it wrote must be undone.
enum class Moved { yes, no, undo };

// What every move of one pass asks the schema or the share state once: the
// fields whose clocks a move pins (JSON, in column order), the reads of the
// rollable columns of a task and of its steps, and whether anything is shared.
struct PassSchema {
    std::string pinned;
    // The same fields, sorted.
    std::vector<std::string> pinned_sorted;
    RollableRead task_read;
    RollableRead step_read;
    bool shared = true;
};

DbResult<PassSchema> pass_schema(Connection& conn) {
    PassSchema out;
    auto st = TRY(conn.prepare("SELECT name FROM (SELECT name FROM pragma_table_info('tasks') UNION ALL SELECT "
                               "'tags') WHERE name <> 'id' AND name NOT IN (SELECT value FROM json_each(?1))"));
    TRY(st.bind_all(kUnpinned));
    auto names = nlohmann::json::array();
    while (TRY(st.step())) {
        names.push_back(TRY(st.text(0)));
        out.pinned_sorted.push_back(names.back().get<std::string>());
    }
    out.pinned = names.dump();
    std::sort(out.pinned_sorted.begin(), out.pinned_sorted.end());
    out.task_read = TRY(rollable_read(conn, Entity::task, "id = ?1"));
    out.step_read = TRY(rollable_read(conn, Entity::subtask, "task_id = ?1"));
    out.shared = TRY(sharing_active(conn));
    return out;
}

// Whether every field the move pins has a clock row already: a move after
// the first then finds them all in one read of the task's clock rows, not
// one look-up a field.
DbResult<bool> all_pinned(Connection& conn, const PassSchema& schema, std::string_view task_id) {
    auto st = TRY(conn.prepare("SELECT field FROM field_clocks WHERE entity = 'task' AND entity_id = ?1"));
    TRY(st.bind_all(task_id));
    std::vector<std::string> have;
    while (TRY(st.step())) have.emplace_back(TRY(st.text_view(0)));
    std::sort(have.begin(), have.end());
    return std::includes(have.begin(), have.end(), schema.pinned_sorted.begin(), schema.pinned_sorted.end());
}

// The rollable fields of the task's row and its steps' rows: all that the
// rolled changes are made of.
struct RollableRows {
    StoredRows task;
    StoredRows steps;
};

DbResult<RollableRows> rollable_rows(Connection& conn, const PassSchema& schema, std::string_view task_id) {
    return RollableRows{TRY(read_rollable(conn, schema.task_read, task_id)),
                        TRY(read_rollable(conn, schema.step_read, task_id))};
}

// The move itself; any error or undo leaves the savepoint to the caller.
DbResult<Moved> move_one(Connection& conn, const Task& as_was, const RepeatClock& clock, const DbEnv& env,
                         const PassSchema& schema) {
    const auto id = as_was.id.to_string();
    // The task as its clocks stand.
    Task at_clocks = as_was;
    const bool put_back = TRY(clear_rolled_fields(conn, id));
    const Moved unmoved = put_back ? Moved::undo : Moved::no;
    if (put_back) {
        auto again = TRY(query_task(conn, as_was.id, env));
        if (!again) return unmoved;
        at_clocks = std::move(*again);
    }
    if (!at_clocks.recurrence_rule || at_clocks.status != domain::TaskStatus::active ||
        !std::holds_alternative<domain::RecurrenceMode::FixedSchedule>(at_clocks.recurrence_rule->mode.value))
        return unmoved;
    // With no share no task has a role: no query per task to learn so.
    TaskRole role;
    if (schema.shared) role = TRY(task_share_role(conn, id));
    auto answer = task_on_occurrence_now(at_clocks, series_position(at_clocks, role), clock, env.log);
    if (!answer) return unmoved;
    Task moved = std::move(*answer);
    moved.hlc_timestamp = as_was.hlc_timestamp;
    moved.updated_at = as_was.updated_at;
    moved.version = as_was.version;
    if (moved == as_was) return unmoved;

    const auto before = TRY(rollable_rows(conn, schema, id));
    // Every field keeps the clock it stood at before the row's clock moves.
    const auto parsed = domain::parse_hlc(at_clocks.hlc_timestamp);
    const std::string pin = parsed ? domain::write_hlc(*parsed) : std::string("0:0000");
    if (!TRY(all_pinned(conn, schema, id)))
        TRY(conn.execute("INSERT OR IGNORE INTO field_clocks (entity, entity_id, field, hlc) "
                         "SELECT 'task', ?1, value, ?2 FROM json_each(?3)",
                         id, pin, schema.pinned));
    const auto clock_text = TRY(observe_hlc(conn, as_was.hlc_timestamp, detail::now_millis(env.clock), env));
    constexpr auto kMaxVersion = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const auto version = static_cast<std::int64_t>(as_was.version >= kMaxVersion ? kMaxVersion : as_was.version + 1);
    // OR FAIL: a statement that may abort copies every page it touches into
    // a journal of its own first; a failure here undoes the whole savepoint
    // anyway, so what FAIL leaves behind never stays.
    auto st = TRY(conn.prepare(
        "UPDATE OR FAIL tasks SET do_date = ?1, horizon = ?2, due_date = ?3, due_local = ?4, reminder_at = ?5, "
        "reminder_local = ?6, missed_occurrence_date = ?7, roll_forward_count = ?8, updated_at = ?9, version = ?10, "
        "hlc_timestamp = ?11, series_mark = ?13, day_mark = ?14 WHERE id = ?12"));
    TRY(st.bind(1, date_text(moved.do_date)));
    TRY(st.bind(2, domain::enum_text(moved.horizon)));
    TRY(st.bind(3, instant_text(moved.due_date)));
    TRY(st.bind(4, local_text(moved.due_local)));
    TRY(st.bind(5, instant_text(moved.reminder_at)));
    TRY(st.bind(6, local_text(moved.reminder_local)));
    TRY(st.bind(7, date_text(moved.recurrence_metadata.missed_occurrence_date)));
    TRY(st.bind(8, static_cast<std::int64_t>(moved.recurrence_metadata.roll_forward_count)));
    TRY(st.bind(9, detail::stored_now_text(env.clock)));
    TRY(st.bind(10, version));
    TRY(st.bind(11, clock_text));
    TRY(st.bind(12, id));
    TRY(st.bind(13, domain::series_mark_to_json(moved.series_mark)));
    TRY(st.bind(14, domain::day_mark_to_json(moved.day_mark)));
    TRY(st.run());
    // Reopen the steps the new occurrence starts with open, in one statement:
    // each statement that writes copies the pages it touches into SQLite's
    // statement journal.
    auto reopen = nlohmann::json::array();
    for (const auto& s : moved.subtasks) {
        if (s.is_completed) continue;
        const bool unchanged = std::any_of(at_clocks.subtasks.begin(), at_clocks.subtasks.end(),
                                           [&](const domain::Subtask& old) { return same_open_step(s, old); });
        if (!unchanged) reopen.push_back(s.id.to_string());
    }
    if (!reopen.empty())
        TRY(conn.execute("UPDATE OR FAIL subtasks SET is_completed = 0, completed_at = NULL WHERE task_id = ?2 AND "
                         "id IN (SELECT value FROM json_each(?1)) AND (is_completed <> 0 OR completed_at IS NOT NULL)",
                         reopen.dump(), id));
    const auto after = TRY(rollable_rows(conn, schema, id));
    // The rolled values go in as few statements as SQLite's limit on bound
    // values allows, in the order they were found, each row's values bound
    // as they are.
    std::vector<Change> rolled;
    append_rolled_changes(schema.task_read, before.task, after.task, rolled);
    append_rolled_changes(schema.step_read, before.steps, after.steps, rolled);
    for (std::size_t at = 0; at < rolled.size(); at += kRolledRowsPerInsert) {
        const auto chunk = std::span(rolled).subspan(at, std::min(kRolledRowsPerInsert, rolled.size() - at));
        std::string sql =
            "INSERT OR REPLACE INTO rolled_fields (task_id, entity, entity_id, field, value_json) VALUES ";
        std::vector<SqlValue> values{SqlValue(id)};
        values.reserve(1 + chunk.size() * 4);
        for (const auto& c : chunk) {
            if (values.size() > 1) sql += ", ";
            sql += "(?1";
            for (int k = 0; k < 4; ++k) {
                sql += ", ?";
                sql += std::to_string(values.size() + k + 1);
            }
            sql += ')';
            values.emplace_back(c.e);
            values.emplace_back(c.id);
            values.emplace_back(c.f);
            values.emplace_back(c.was.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
        auto put = TRY(conn.prepare(sql));
        TRY(put.bind_values(values));
        TRY(put.run());
    }
    return Moved::yes;
}

void warn_not_moved(const DbEnv& env, const DbError& e) {
    env.log.with_target(std::string(kRepeatLogTarget))
        .warn("a missed repeat could not be moved on", {base::LogField("kind", std::string(db_error_kind(e)))});
}

}  // namespace

DbResult<SeriesPosition> series_position_of_task(Connection& conn, const Task& task) {
    const auto role = TRY(task_share_role(conn, task.id.to_string()));
    return series_position(task, role);
}

DbResult<std::optional<Task>> task_on_current_occurrence(Connection& conn, const Task& task,
                                                         const RepeatClock& clock) {
    if (!task.recurrence_rule || task.status != domain::TaskStatus::active ||
        !std::holds_alternative<domain::RecurrenceMode::FixedSchedule>(task.recurrence_rule->mode.value))
        return std::optional<Task>{};
    const auto position = TRY(series_position_of_task(conn, task));
    // Only asks whether it would move: the move itself logs what it meets.
    return task_on_occurrence_now(task, position, clock, base::Logger::null());
}

namespace {

// As series_is_due, for a task whose role in a share the caller knows.
DbResult<bool> due_in_role(Connection& conn, const Task& task, const RepeatClock& clock, TaskRole role) {
    if (task.recurrence_rule && task.status == domain::TaskStatus::active &&
        std::holds_alternative<domain::RecurrenceMode::FixedSchedule>(task.recurrence_rule->mode.value) &&
        task_on_occurrence_now(task, series_position(task, role), clock, base::Logger::null()))
        return true;
    return task.do_date && *task.do_date < local_date_in_task_zone(clock, task) &&
           !TRY(load_rolled_fields(conn, task.id.to_string())).empty();
}

}  // namespace

DbResult<bool> series_is_due(Connection& conn, const Task& task, const RepeatClock& clock) {
    if (TRY(task_on_current_occurrence(conn, task, clock))) return true;
    return task.do_date && *task.do_date < local_date_in_task_zone(clock, task) &&
           !TRY(load_rolled_fields(conn, task.id.to_string())).empty();
}

DbResult<std::vector<Task>> list_tasks_to_bring_up_to_date(Connection& conn, const RepeatClock& clock,
                                                           const DbEnv& env) {
    // Any zone's today is within a day of the computer's.
    const auto horizon = domain::add_days(clock.today, 2).value_or(clock.today);
    static const std::string in_share_sql =
        "SELECT " + std::string(TASK_COLUMNS) +
        " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND "
        "(do_date < ?1 OR series_mark IS NOT NULL OR (missed_occurrence_date IS NOT NULL AND EXISTS "
        "(SELECT 1 FROM subtasks s WHERE s.task_id = tasks.id AND s.is_completed <> 0)))";
    // With no share, a task in the computer's zone with neither mark, no
    // missed day with a step done and its day not yet passed stays where it
    // is: on a day after a sweep that is nearly every task, and reading each
    // whole to learn so is what costs. Two index searches bring the rest: the
    // days already passed, and the few tasks with a mark, a missed day or a
    // zone. The indexes are named: without statistics SQLite would rather
    // walk every open task by status. A file that lacks them (they are made
    // at open) is read without.
    const auto alone = [](bool named) {
        const auto by = [named](std::string_view index) {
            return named ? " INDEXED BY " + std::string(index) : std::string();
        };
        return "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE rowid IN (SELECT rowid FROM tasks" +
               by("idx_tasks_open_repeats") +
               " WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND do_date < ?2 "
               "UNION ALL SELECT rowid FROM tasks" +
               by("idx_tasks_open_repeats_kept") +
               " WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND (series_mark IS "
               "NOT NULL OR missed_occurrence_date IS NOT NULL OR time_zone IS NOT NULL OR day_mark IS NOT NULL)) AND "
               "(series_mark IS NOT NULL OR (missed_occurrence_date IS NOT NULL AND EXISTS (SELECT 1 FROM subtasks s "
               "WHERE s.task_id = tasks.id AND s.is_completed <> 0)) OR (do_date < ?1 AND (do_date < ?2 OR "
               "time_zone IS NOT NULL OR day_mark IS NOT NULL)))";
    };
    static const std::string alone_named_sql = alone(true);
    static const std::string alone_sql = alone(false);
    const bool shared = TRY(sharing_active(conn));
    const SqlValue params[] = {domain::format_civil_date(horizon), domain::format_civil_date(clock.today)};
    const std::string* sql = &in_share_sql;
    if (!shared) sql = conn.prepare(alone_named_sql) ? &alone_named_sql : &alone_sql;
    auto tasks = TRY(load_tasks(conn, *sql, std::span(params, shared ? 1 : 2), env));
    std::vector<Task> due;
    for (auto& t : tasks) {
        // With no share no task has a role: no query per task to learn so.
        if (shared ? TRY(series_is_due(conn, t, clock)) : TRY(due_in_role(conn, t, clock, std::nullopt)))
            due.push_back(std::move(t));
    }
    return due;
}

DbResult<std::vector<base::Uuid>> list_series_to_bring_up_to_date(Connection& conn, const RepeatClock& clock,
                                                                  const DbEnv& env) {
    const auto tasks = TRY(list_tasks_to_bring_up_to_date(conn, clock, env));
    std::vector<base::Uuid> ids;
    ids.reserve(tasks.size());
    for (const auto& t : tasks) ids.push_back(t.id);
    return ids;
}

namespace {

// One task in a savepoint of its own; true when it moved. An error is logged
// and undone, as is all a move that did not happen wrote.
bool move_alone(Connection& conn, const Task& as_was, const RepeatClock& clock, const DbEnv& env,
                const PassSchema& schema) {
    if (auto begun = conn.execute_batch("SAVEPOINT bring_up_to_date"); !begun) {
        warn_not_moved(env, begun.error());
        return false;
    }
    auto moved = move_one(conn, as_was, clock, env, schema);
    if (moved && *moved == Moved::yes) {
        if (auto released = conn.execute_batch("RELEASE bring_up_to_date"); released) return true;
        else moved = std::unexpected(released.error());
    }
    auto undone = conn.execute_batch("ROLLBACK TO bring_up_to_date; RELEASE bring_up_to_date");
    if (!undone) {
        warn_not_moved(env, undone.error());
    } else if (!moved) {
        warn_not_moved(env, moved.error());
    }
    return false;
}

// Moves a run of tasks under one savepoint: SQLite then copies each page the
// run touches into its statement journal once for the run, not once per
// task. Answers how many moved; none when one failed or must be undone, and
// the run is then left as it was.
std::optional<std::size_t> move_run(Connection& conn, std::span<const Task> run, const RepeatClock& clock,
                                    const DbEnv& env, const PassSchema& schema) {
    if (!conn.execute_batch("SAVEPOINT bring_run_up_to_date")) return std::nullopt;
    std::size_t moved = 0;
    bool whole = true;
    for (const auto& task : run) {
        const auto one = move_one(conn, task, clock, env, schema);
        if (!one || *one == Moved::undo) {
            whole = false;
            break;
        }
        if (*one == Moved::yes) ++moved;
    }
    if (whole && conn.execute_batch("RELEASE bring_run_up_to_date")) return moved;
    if (auto undone = conn.execute_batch("ROLLBACK TO bring_run_up_to_date; RELEASE bring_run_up_to_date"); !undone)
        warn_not_moved(env, undone.error());
    return std::nullopt;
}

}  // namespace

bool bring_series_up_to_date(Connection& conn, const base::Uuid& task_id, const RepeatClock& clock,
                             const DbEnv& env) {
    auto as_was = query_task(conn, task_id, env);
    if (!as_was) {
        warn_not_moved(env, as_was.error());
        return false;
    }
    if (!*as_was) return false;
    return bring_tasks_up_to_date(conn, std::span(&**as_was, 1), clock, env) == 1;
}

std::size_t bring_tasks_up_to_date(Connection& conn, std::span<const Task> due, const RepeatClock& clock,
                                   const DbEnv& env) {
    if (due.empty()) return 0;
    const auto schema = pass_schema(conn);
    if (!schema) {
        warn_not_moved(env, schema.error());
        return 0;
    }
    std::size_t moved = 0;
    for (std::size_t at = 0; at < due.size(); at += kSweepRun) {
        const auto run = due.subspan(at, std::min(kSweepRun, due.size() - at));
        if (run.size() > 1)
            if (const auto n = move_run(conn, run, clock, env, *schema)) {
                moved += *n;
                continue;
            }
        // One at a time, so that only the task that fails stays behind.
        for (const auto& task : run)
            if (move_alone(conn, task, clock, env, *schema)) ++moved;
    }
    return moved;
}

RepeatClock repeat_clock_at(domain::Timestamp now, const date::time_zone* zone) {
    const auto local = domain::civil_in_zone(now, zone);
    return RepeatClock{local, local.date, zone};
}

DbResult<std::size_t> run_repeat_sweep(const DbHandle& db, const RepeatClock& clock) {
    auto conn = TRY(db.pool->get());
    const auto due = TRY(list_series_to_bring_up_to_date(*conn, clock, db.uow.env));
    if (due.empty() && TRY(list_owned_share_repeats(*conn, clock, db.uow.env)).empty()) return std::size_t{0};
    auto uow = TRY(begin_unit_of_work(*conn, db.uow));
    for (const auto& id : TRY(list_owned_share_repeats(uow.connection(), clock, db.uow.env)))
        TRY(refresh_owner_put_off(uow, id, clock, false));
    // The scan runs again under the write lock: another writer may have moved them.
    const auto tasks = TRY(list_tasks_to_bring_up_to_date(uow.connection(), clock, db.uow.env));
    const auto moved = bring_tasks_up_to_date(uow.connection(), tasks, clock, db.uow.env);
    TRY(commit_unit_of_work(std::move(uow)));
    return moved;
}

}  // namespace orvane::db::repeat_engine
