/*
 * Runs store operations for a caller that holds just the DbHandle. Writes go through
 * in_own_unit_of_work, whose callback receives the unit and passes back the store function's
 * result. Reads go through with_pooled_connection, whose callback receives a bare connection, and
 * hand db.uow.env to the row readers that need it. Nothing is kept between calls except SQL texts
 * in function statics, which are built on first use and then shared by all threads.
 */
#include "store/store_entry_points.hpp"

#include <algorithm>
#include <limits>

#include "orvane/base/clock_zone.hpp"
#include "store/task_lifecycle.hpp"
#include "store/task_load_all.hpp"
#include "store/task_queries.hpp"
#include "store/task_reads.hpp"
#include "store/task_rows.hpp"
#include "store/task_writes.hpp"
#include "feed/task_changes.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {
namespace {

// Puts the shared column list in front of a caller's WHERE and ORDER BY, so the task queries here
// select the same columns in the same order for the shared row readers.
std::string task_select(std::string_view where_and_order) {
    std::string sql = "SELECT ";
    sql += TASK_COLUMNS;
    sql += " FROM tasks ";
    sql += where_and_order;
    return sql;
}

}  // namespace

DbResult<void> let_go_task_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                          const std::optional<std::string>& reflection_note) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) -> DbResult<void> {
        // The value let_go_of_task gives on success is dropped; an error still comes back through
        // TRY.
        TRY(let_go_of_task(uow, task_id, reflection_note));
        return {};
    });
}

DbResult<domain::Task> restore_task_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                                   domain::CivilDate today) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) {
        return restore_finished_task(uow, task_id, today, computer_zone(db));
    });
}

DbResult<void> delete_task_in_transaction(const DbHandle& db, const base::Uuid& task_id) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) { return soft_delete_task(uow, task_id); });
}

DbResult<std::optional<domain::Task>> load_task_pooled(const DbHandle& db, const base::Uuid& task_id) {
    return with_pooled_connection(db, [&](Connection& c) { return query_task(c, task_id, db.uow.env); });
}

DbResult<std::vector<domain::Task>> load_today_tasks_pooled(const DbHandle& db, domain::CivilDate today) {
    return with_pooled_connection(db, [&](Connection& c) {
        // The date fills ?1 in kTodayTasksWhere. A task in the 'today' horizon matches whatever
        // its do_date is; an 'upcoming' one matches once its do_date is today or earlier, and not
        // at all while it has none.
        const SqlValue params[] = {domain::format_civil_date(today)};
        static const std::string sql = task_select(kTodayTasksWhere);
        return load_tasks(c, sql, params, db.uow.env);
    });
}

DbResult<std::vector<domain::Task>> load_live_tasks_pooled(const DbHandle& db) {
    return with_pooled_connection(db, [&](Connection& c) { return load_live_tasks(c, db.uow.env); });
}

DbResult<CompletedInPlace> load_live_tasks_open_first_pooled(const DbHandle& db, const OpenTasksTaker& open) {
    return with_pooled_connection(db, [&](Connection& c) { return load_live_tasks_open_first(c, db.uow.env, open); });
}

DbResult<std::vector<domain::Task>> list_tasks_with_reminders(const DbHandle& db) {
    return with_pooled_connection(db, [&](Connection& c) -> DbResult<std::vector<domain::Task>> {
        // The reminder is the sort key, or the deadline where there is no reminder. julianday
        // compares moments even when the texts carry different offsets, and the plain text then
        // settles ties. A text julianday can't read gives NULL, which SQLite sorts first.
        auto st = TRY(c.prepare(task_select(
            "WHERE status = 'active' AND is_deleted = 0 AND (reminder_at IS NOT NULL OR due_date IS NOT NULL) "
            "ORDER BY julianday(COALESCE(reminder_at, due_date)) ASC, COALESCE(reminder_at, due_date) ASC")));
        return read_task_rows(st, db.uow.env);
    });
}

DbResult<std::vector<domain::Task>> list_active_tasks_with_reminder(const DbHandle& db) {
    return with_pooled_connection(db, [&](Connection& c) -> DbResult<std::vector<domain::Task>> {
        // Unlike list_tasks_with_reminders, a deadline alone doesn't qualify here, and the order
        // is the display order instead of the reminder time.
        static const std::string sql = task_select(
            "WHERE status = 'active' AND is_deleted = 0 AND reminder_at IS NOT NULL " + std::string(kTaskDisplayOrder));
        auto st = TRY(c.prepare(sql));
        return read_task_rows(st, db.uow.env);
    });
}

DbResult<std::vector<base::Uuid>> list_locked_task_ids(const DbHandle& db) {
    return with_pooled_connection(
        db, [](Connection& c) { return query_id_list(c, "SELECT id FROM tasks WHERE is_deleted = 0 AND is_locked = 1"); });
}

DbResult<std::vector<domain::CompletionLogEntry>> list_completion_log(const DbHandle& db, std::uint64_t limit) {
    return with_pooled_connection(db, [&](Connection& c) -> DbResult<std::vector<domain::CompletionLogEntry>> {
        auto st = TRY(c.prepare(kCompletionLogSql));
        // Capped because SQLite takes a negative LIMIT as no limit: the largest unsigned value,
        // cast directly, would become -1. A limit of 0 gives an empty list.
        const auto bound = limit > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                               ? std::numeric_limits<std::int64_t>::max()
                               : static_cast<std::int64_t>(limit);
        TRY(st.bind_all(bound));
        return read_rows(st, db.uow.env, "completion log entry", read_completion_log_row);
    });
}

}  // namespace orvane::db
