/*
 * Keeps a repeating task's series mark in two versions: the agreed one, which goes with the field
 * clock, and the one in the task's row, which can be ahead after a local move. Both are stored
 * through write_series_mark; the refresh functions work out an agreed mark from
 * task_at_clock_values and pass it on together with the task as its row stands. The owner's
 * put-off functions also queue the agreed mark for sending, while refresh_task_series only writes
 * locally. apply_series_fields_on_save changes just the task in memory, whereas
 * refresh_owner_put_off_on_save reads the row back and so has to run after the save.
 */
#include "repeat/series_store.hpp"

#include <limits>

#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "capture/outbox.hpp"
#include "repeat/occurrence.hpp"
#include "repeat/rolled_store.hpp"
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"
#include "capture/share_scope.hpp"
#include "orvane/domain/hlc.hpp"
#include "orvane/domain/schedule.hpp"

namespace orvane::db::repeat_engine {
namespace {

using domain::SeriesMark;
using domain::Task;

std::string mark_text(const SeriesMark& mark) { return *domain::series_mark_to_json(mark); }

// Only the mode counts: a rule that differs in anything else is treated as the same one, and a
// save then carries the existing marks on instead of starting new ones.
bool same_rule(const domain::RecurrenceRule& a, const domain::RecurrenceRule& b) { return a.mode == b.mode; }

bool same_local(const std::optional<CivilDateTime>& a, const std::optional<CivilDateTime>& b) { return a == b; }

std::optional<CivilDate> date_of(const std::optional<CivilDateTime>& dt) {
    if (!dt) return std::nullopt;
    return dt->date;
}

}  // namespace

DbResult<void> write_series_mark(Connection& conn, const SeriesMark& agreed, const Task& task, TaskRole role,
                                 const DbEnv& env) {
    const auto id = task.id.to_string();
    // Read before the series_mark row is deleted below, since any rolled field, that one included,
    // tells that the task has moved on locally.
    const auto rolled = TRY(load_rolled_fields(conn, id));
    SeriesMark column = agreed;
    if (!rolled.empty()) {
        // Moved on locally: the column keeps the moved occurrence.
        if (task.series_mark) {
            column = *task.series_mark;
            column.put_off = agreed.put_off;
            // A put-off of an occurrence the local mark has already passed is dropped. With the
            // local mark on the 10th, a put-off on the 3rd goes and one on the 10th stays.
            if (column.put_off && column.put_off->on < task.series_mark->on) column.put_off.reset();
        } else if (auto own = make_series_mark(series_position(task, role), task)) {
            column = *own;
        }
    }
    TRY(conn.execute("UPDATE tasks SET series_mark = ?1 WHERE id = ?2", mark_text(column), id));
    // Clears the old row first, so the plain INSERT below meets no earlier one, and none is left
    // when column and agreed mark are equal.
    TRY(conn.execute("DELETE FROM rolled_fields WHERE entity = 'task' AND entity_id = ?1 AND field = ?2", id,
                     "series_mark"));
    if (column != agreed) {
        // The mark's text is wrapped as a JSON string, so value_json holds a quoted string and not
        // a nested object.
        const nlohmann::json as_column = mark_text(agreed);
        TRY(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                         "VALUES (?1, 'task', ?1, ?2, ?3)",
                         id, "series_mark", as_column.dump()));
    }
    const auto stored = TRY(conn.query_optional_text(
        "SELECT hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = ?2", id, "series_mark"));
    // With no stored clock, or one that does not parse, the count starts from a default Hlc.
    domain::Hlc next;
    if (stored)
        if (auto parsed = domain::parse_hlc(*stored)) next = *parsed;
    // Only the counter and the node change; the rest of the stamp stays as stored. At the largest
    // 32-bit value the counter stays there instead of wrapping to 0, which would sort as older.
    if (next.counter < std::numeric_limits<std::uint32_t>::max()) ++next.counter;
    next.node = TRY(hlc_node_id(conn, env));
    TRY(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', ?1, ?2, ?3) "
                     "ON CONFLICT (entity, entity_id, field) DO UPDATE SET hlc = excluded.hlc",
                     id, "series_mark", domain::write_hlc(next)));
    return {};
}

DbResult<void> write_and_send_series_mark(UnitOfWork& uow, const SeriesMark& agreed, const Task& task, TaskRole role) {
    auto& conn = uow.connection();
    TRY(write_series_mark(conn, agreed, task, role, uow.env()));
    const auto id = task.id.to_string();
    // Read back after the write so that the queued change carries the very stamp just stored. What
    // is sent is the agreed mark, never the locally moved one.
    const auto clock = TRY(conn.query_optional_text(
        "SELECT hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = 'series_mark'", id));
    TRY(write_field_op(uow, Entity::task, id, "series_mark", nlohmann::json(mark_text(agreed)),
                       clock.value_or("0:0000")));
    return {};
}

DbResult<void> refresh_task_series(UnitOfWork& uow, std::string_view task_id) {
    auto& conn = uow.connection();
    const auto id = base::Uuid::parse(task_id);
    if (!id) return {};
    const auto task = TRY(query_task(conn, *id, uow.env()));
    if (!task || !task->recurrence_rule) return {};
    const auto role = TRY(task_share_role(conn, task_id));
    // A task with no role, or one seen as a viewer, keeps its mark untouched.
    if (role != ShareRole::owner && role != ShareRole::collaborator) return {};
    auto at_clocks = TRY(task_at_clock_values(conn, *task));
    std::optional<SeriesMark> mark;
    if (at_clocks.series_mark || at_clocks.do_date) {
        mark = make_series_mark(series_position(at_clocks, role), at_clocks);
    } else {
        // Neither a mark nor a day to derive a position from: the fields are filled in at_clocks
        // itself, so the mark is read only after this call.
        fresh_series_fields(at_clocks, role);
        mark = at_clocks.series_mark;
    }
    // Passes the task as its row stands, not at_clocks, because write_series_mark needs the moved
    // occurrence to keep it in the column.
    if (mark) TRY(write_series_mark(conn, *mark, *task, role, uow.env()));
    return {};
}

DbResult<std::vector<base::Uuid>> list_owned_share_repeats(Connection& conn, const RepeatClock& clock,
                                                           const DbEnv& env) {
    std::vector<base::Uuid> ids;
    if (!TRY(sharing_active(conn))) return ids;
    static const std::string sql =
        "SELECT " + std::string(TASK_COLUMNS) +
        " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND "
        "(do_date IS NOT NULL OR due_local IS NOT NULL) AND list_id IN (SELECT local_id FROM share_state WHERE "
        "kind = 'list' AND role = 'owner' AND status = 'active')";
    const auto tasks = TRY(load_tasks(conn, sql, {}, env));
    for (const auto& t : tasks) {
        const auto at_clocks = TRY(task_at_clock_values(conn, t));
        // The cheaper test on values at hand comes before the role query. Today is taken in the
        // task's own zone, so two tasks can differ by a day.
        if (!owner_put_off_mark(at_clocks, local_date_in_task_zone(clock, t), false)) continue;
        if (TRY(task_share_role(conn, t.id.to_string())) == ShareRole::owner) ids.push_back(t.id);
    }
    return ids;
}

DbResult<void> refresh_owner_put_off(UnitOfWork& uow, const base::Uuid& task_id,
                                     const std::optional<RepeatClock>& clock, bool force) {
    auto& conn = uow.connection();
    const auto task = TRY(query_task(conn, task_id, uow.env()));
    if (!task || !task->recurrence_rule) return {};
    if (TRY(task_share_role(conn, task_id.to_string())) != ShareRole::owner) return {};
    const auto at_clocks = TRY(task_at_clock_values(conn, *task));
    // Stays empty when the caller gives no clock, and owner_put_off_mark then decides without a
    // day.
    std::optional<CivilDate> today;
    if (clock) today = local_date_in_task_zone(*clock, *task);
    if (auto mark = owner_put_off_mark(at_clocks, today, force))
        TRY(write_and_send_series_mark(uow, *mark, *task, ShareRole::owner));
    return {};
}

DbResult<void> refresh_owner_put_off_on_save(UnitOfWork& uow, const base::Uuid& task_id) {
    auto& conn = uow.connection();
    const auto task = TRY(query_task(conn, task_id, uow.env()));
    if (!task) return {};
    const auto role = TRY(task_share_role(conn, task_id.to_string()));
    const auto at_clocks = TRY(task_at_clock_values(conn, *task));
    if (!at_clocks.series_mark || role != ShareRole::owner || !task->recurrence_rule) return {};
    const auto position = series_position(*task, ShareRole::owner);
    std::optional<domain::PutOff> fresh;
    // A put-off exists only when the day lies after its occurrence and the series is not already
    // past that occurrence. Occurrence on the 3rd, day on the 5th, series on the 3rd gives 3rd to
    // 5th; with the series on the 10th, or the day on the 3rd itself, there is none.
    if (position.day_occurrence && task->do_date && *position.day_occurrence < *task->do_date &&
        (!position.series_occurrence || *position.series_occurrence <= *position.day_occurrence))
        fresh = domain::PutOff{*position.day_occurrence, *task->do_date};
    // An unchanged put-off ends here, so a save does not advance the clock or send anything. An
    // empty `fresh` against a stored put-off differs and clears it.
    if (fresh == at_clocks.series_mark->put_off) return {};
    auto mark = *at_clocks.series_mark;
    mark.put_off = fresh;
    return write_and_send_series_mark(uow, mark, *task, ShareRole::owner);
}

DbResult<void> apply_series_fields_on_save(Connection& conn, const Task& stored, Task& fresh) {
    const auto role = TRY(task_share_role(conn, fresh.id.to_string()));
    const bool shared = role.has_value();
    if (!fresh.recurrence_rule) {
        // No role at all also passes this test, so unshared tasks lose their marks with the rule;
        // a viewer's copy keeps them.
        if (role != ShareRole::viewer && stored.recurrence_rule) {
            fresh.series_mark.reset();
            fresh.day_mark.reset();
        }
        return {};
    }
    if (!stored.recurrence_rule || !same_rule(*stored.recurrence_rule, *fresh.recurrence_rule)) {
        MarkBasis b;
        b.role = role;
        b.series_occurrence = fresh.do_date;
        // In a share the deadline can stand in for a missing day. With no day and a deadline on
        // the 12th, series and deadline base become the 12th, while day occurrence and reminder
        // base stay empty.
        if (!b.series_occurrence && shared) b.series_occurrence = date_of(fresh.due_local);
        b.deadline_base = b.series_occurrence;
        b.day_occurrence = b.reminder_base = fresh.do_date;
        fresh.series_mark = make_series_mark(b, fresh);
        make_day_mark(b, fresh);
        return {};
    }

    auto p = series_position(stored, role);
    const bool day_changed = stored.do_date != fresh.do_date;
    if (day_changed) {
        p.day_occurrence = fresh.do_date ? occurrence_of_moved_day(*fresh.recurrence_rule, stored, p, fresh.do_date)
                                         : std::nullopt;
        // Unshared, the series follows the moved day. In a share it stays where it was, and the
        // owner's move is expressed as a put-off, worked out from the updated position.
        if (!shared) p.series_occurrence = p.day_occurrence;
        if (role == ShareRole::owner) p.put_off = owner_put_off(p, fresh.do_date);
    }
    const auto old_reminder = local_reminder_of_task(stored);
    const auto new_reminder = local_reminder_of_task(fresh);
    const bool deadline_changed = !same_local(stored.due_local, fresh.due_local);
    // With day, deadline and reminder all as before, the marks already in `fresh` stand.
    if (!day_changed && !deadline_changed && old_reminder == new_reminder) return {};

    // Bases are dates, so a reminder moved from 9:00 to 10:00 on the same day leaves its base
    // alone.
    if (date_of(old_reminder) != date_of(new_reminder))
        p.reminder_base = carried_date(p.reminder_base, date_of(old_reminder), date_of(new_reminder), fresh.do_date);
    if (date_of(stored.due_local) != date_of(fresh.due_local)) {
        // Must come before `d` is chosen, which reads the series occurrence.
        if (!p.series_occurrence && shared && fresh.due_local) p.series_occurrence = fresh.due_local->date;
        std::optional<CivilDate> d = fresh.do_date;
        // The deadline is carried against the day the share sees: for a series on the 3rd put off
        // to the 5th that is the 5th, without a put-off the 3rd. Unshared, it is the task's own
        // day.
        if (shared)
            d = (p.put_off && p.put_off->on == p.series_occurrence) ? std::optional(p.put_off->until)
                                                                    : p.series_occurrence;
        p.deadline_base = carried_date(p.deadline_base, date_of(stored.due_local), date_of(fresh.due_local), d);
    }
    make_day_mark(p, fresh);
    // In a share, moving just the day or reminder leaves the series mark as it is; it is rebuilt
    // only for a changed deadline, by someone other than a viewer, where a mark was stored.
    if (!shared || (role != ShareRole::viewer && deadline_changed && stored.series_mark))
        fresh.series_mark = make_series_mark(p, fresh);
    return {};
}

}  // namespace orvane::db::repeat_engine
