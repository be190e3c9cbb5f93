/*
 * Skips a repeating task to its next occurrence inside the caller's unit of work: it reads the
 * task, captures its state, chooses the new day, moves the values, writes the row and then emits
 * the changes. The capture has to come before the write, as the emitted changes are built from it.
 * Two helpers settle what day it is for the task, whose zone may differ from the computer's.
 */
#include "repeat/repeat_moves.hpp"

#include <limits>

#include "orvane/base/clock_zone.hpp"
#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "repeat/task_repeats.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/schedule.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::db {

using domain::CivilDate;
using domain::Task;

CivilDate local_date_in_task_zone(const Moment& moment, const Task& task) {
    if (task.time_zone) {
        // An id that the tz database doesn't know falls through to the moment's own date.
        if (const auto* z = base::find_time_zone(*task.time_zone)) return domain::civil_in_zone(moment.instant, z).date;
    }
    return moment.date;
}

// Carries the current time of day onto the given date: 23:30 now becomes 23:30 on that date. If
// that local time gives no instant, the instant stays now.
Moment at_current_time_on_date(CivilDate date, const date::time_zone* zone, domain::Timestamp now) {
    Moment m{zone, now, date};
    const auto local = domain::civil_in_zone(now, zone);
    if (local.date == date) return m;
    const auto r = domain::resolve_local(domain::CivilDateTime{date, local.time}, zone);
    if (r.first) m.instant = *r.first;
    return m;
}

DbResult<Task> skip_repeat_cycle(UnitOfWork& uow, const base::Uuid& task_id, CivilDate computer_today,
                                 const date::time_zone* zone) {
    auto& conn = uow.connection();
    const DbEnv& env = uow.env();
    auto stored = TRY(query_task(conn, task_id, env));
    if (!stored) return std::unexpected(task_not_found(task_id));
    Task task = std::move(*stored);
    const std::string id = task_id.to_string();
    auto captured = TRY(capture_task_state(uow, id));
    if (!task.recurrence_rule)
        return std::unexpected(DbError::invalid_state("Task " + id + " does not have a recurrence rule"));
    const auto basis = TRY(stored_mark_basis(conn, task));
    const auto now = now_instant(env);
    const CivilDate today = local_date_in_task_zone(at_current_time_on_date(computer_today, zone, now), task);
    // The later of the task's day and today: skipping on 12 June a task set for 20 June looks on
    // from the 20th.
    CivilDate reference = task.do_date && *task.do_date > today ? *task.do_date : today;

    std::optional<CivilDate> new_day;
    bool catch_up = false;
    // A series whose occurrence already lies ahead needs no schedule step; the task just catches
    // up with it.
    if (auto ahead = series_occurrence_ahead(basis, today)) {
        new_day = ahead;
        catch_up = true;
    } else {
        const auto& rule = *task.recurrence_rule;
        domain::ScheduleStep step;
        if (std::holds_alternative<domain::RecurrenceMode::AfterCompletion>(rule.mode.value)) {
            step = domain::next_occurrence(rule, reference, reference);
        } else {
            if (basis.series_occurrence && *basis.series_occurrence > reference) reference = *basis.series_occurrence;
            step = domain::next_occurrence(rule, basis.series_occurrence, reference);
        }
        if (const auto* n = std::get_if<domain::ScheduleStep::Next>(&step.value)) new_day = n->date;
        else if (const auto* r = std::get_if<domain::ScheduleStep::Rolled>(&step.value)) new_day = r->date;
    }
    if (!new_day)
        return std::unexpected(DbError::invalid_state("Recurrence rule for task " + id +
                                                      " has no future occurrences after " +
                                                      domain::format_civil_date(computer_today)));
    // Steps stay as they are only when catching up with no missed occurrence on record, so this
    // test must run before that record is cleared below.
    if (!(catch_up && !task.recurrence_metadata.missed_occurrence_date)) {
        for (auto& s : task.subtasks) {
            s.is_completed = false;
            s.completed_at.reset();
        }
    }
    move_task_to_occurrence(basis, task, *new_day, catch_up, zone, computer_today, env.log);
    task.recurrence_metadata.missed_occurrence_date.reset();
    task.updated_at = now;
    // Stops at the maximum instead of wrapping to 0.
    if (task.version != std::numeric_limits<std::uint64_t>::max()) ++task.version;
    task.hlc_timestamp = TRY(observe_hlc(conn, task.hlc_timestamp, now.unix_millis(), env));
    TRY(update_task_row(conn, task, env));
    std::vector<EntityChange> changes;
    changes.push_back(std::move(captured[0]));
    changes.push_back(std::move(captured[1]));
    // Uses the timestamp just stored in the row, so the row and its changes agree.
    TRY(emit_changes(uow, std::move(changes), task.hlc_timestamp));
    return task;
}

}  // namespace orvane::db
