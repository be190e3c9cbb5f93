#include "repeat/task_repeats.hpp"

#include <algorithm>

#include "repeat/rolled_store.hpp"
#include "repeat/series_store.hpp"
#include "repeat/sweep.hpp"
#include "repeat/repeat_moves.hpp"
#include "orvane/domain/time/zones.hpp"

#include "capture/change_recorder.hpp"
#include "capture/entity_snapshot.hpp"
#include "json/json_columns.hpp"
#include "capture/share_scope.hpp"

namespace orvane::db {

using domain::CivilDate;
using domain::Task;

MarkBasis mark_basis_of_task(const Task& task, repeat_engine::TaskRole role) {
    return repeat_engine::series_position(task, role);
}

DbResult<MarkBasis> stored_mark_basis(Connection& conn, const Task& task) {
    const auto role = TRY(task_share_role(conn, task.id.to_string()));
    return mark_basis_of_task(task, role);
}

std::optional<CivilDate> series_occurrence_ahead(const MarkBasis& basis, CivilDate date) {
    if (!basis.role || !basis.series_occurrence || !basis.day_occurrence) return std::nullopt;
    if (*basis.day_occurrence < *basis.series_occurrence && date < *basis.series_occurrence)
        return basis.series_occurrence;
    return std::nullopt;
}

void move_task_to_occurrence(const MarkBasis& basis, Task& task, CivilDate target, bool keep_series,
                             const date::time_zone* default_zone, CivilDate today, const base::Logger& log) {
    MarkBasis fresh;
    fresh.series_occurrence = fresh.day_occurrence = fresh.deadline_base = fresh.reminder_base = target;
    fresh.role = basis.role;
    repeat_engine::move_day_to_occurrence(task, target, basis.reminder_base, today, default_zone, log);
    repeat_engine::make_day_mark(fresh, task);
    if (keep_series) return;
    repeat_engine::move_deadline_to_occurrence(task, target, basis.deadline_base, default_zone);
    task.series_mark = repeat_engine::make_series_mark(fresh, task);
}

DbResult<repeat_engine::TaskSnapshot> snapshot_task_with_steps(Connection& conn, std::string_view task_id) {
    return repeat_engine::snapshot_task_rows(conn, task_id);
}

std::vector<Change> diff_task_snapshots(const repeat_engine::TaskSnapshot& before,
                                                            const repeat_engine::TaskSnapshot& after) {
    return repeat_engine::rolled_changes_between(before, after);
}

DbResult<void> restore_completion_changes(Connection& conn, std::string_view task_id, std::string_view record,
                                          const DbEnv& env) {
    return repeat_engine::put_completion_changes_back(conn, task_id, record, env);
}

}  // namespace orvane::db

namespace orvane::db {

namespace {

repeat_engine::RepeatClock clock_of(const Moment& moment) {
    return repeat_engine::RepeatClock{domain::civil_in_zone(moment.instant, moment.zone), moment.date, moment.zone};
}

}  // namespace

DbResult<void> settle_owner_series(UnitOfWork& uow, const base::Uuid& task_id, const Moment* moment,
                                   bool edited_has_day) {
    std::optional<repeat_engine::RepeatClock> clock;
    if (moment) clock = clock_of(*moment);
    return repeat_engine::refresh_owner_put_off(uow, task_id, clock, edited_has_day);
}

}  // namespace orvane::db

#include "clock/clock_service.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

bool repeats_alike(const std::optional<domain::RecurrenceRule>& a, const std::optional<domain::RecurrenceRule>& b) {
    if (!a || !b) return false;
    return a->mode == b->mode;
}

std::optional<domain::CivilDateTime> absolute_reminder(const Task& task) {
    auto r = repeat_engine::local_reminder_of_task(task);
    if (!r) return r;
    if (auto t = domain::new_civil_time(r->time.hour(), r->time.minute(), r->time.second())) r->time = *t;
    return r;
}

DbResult<void> carry_repeat_marks(Connection& conn, const Task& previous, Task& next) {
    return repeat_engine::apply_series_fields_on_save(conn, previous, next);
}

DbResult<std::optional<domain::SeriesMark>> owner_put_off_mark(UnitOfWork& uow, const base::Uuid& task_id) {
    // The owner's save recomputes the put-off and sends it when it changed.
    TRY(repeat_engine::refresh_owner_put_off_on_save(uow, task_id));
    const auto mark = TRY(uow.connection().query_optional_text(
        "SELECT series_mark FROM tasks WHERE id = ?1 AND is_deleted = 0", task_id.to_string()));
    if (!mark) return std::optional<domain::SeriesMark>{};
    auto parsed = domain::series_mark_from_json(*mark);
    if (!parsed) return std::optional<domain::SeriesMark>{};
    return std::optional<domain::SeriesMark>(*parsed);
}

DbResult<std::optional<domain::SeriesMark>> write_series_mark(UnitOfWork& uow,
                                                              const std::optional<domain::SeriesMark>& mark,
                                                              const Task& stored, repeat_engine::TaskRole) {
    auto& conn = uow.connection();
    const std::string id = stored.id.to_string();
    auto change = TRY(snapshot_entity(uow, Entity::task, kById, id));
    const auto stamp = TRY(observe_hlc(conn, stored.hlc_timestamp, now_millis(uow.env()), uow.env()));
    const auto text = domain::series_mark_to_json(mark);
    TRY(conn.execute("UPDATE tasks SET series_mark = ?1, hlc_timestamp = ?2 WHERE id = ?3", text, stamp, id));
    TRY(conn.execute("DELETE FROM rolled_fields WHERE entity = 'task' AND entity_id = ?1 AND field = 'series_mark'", id));
    TRY(record_one_change(uow, std::move(change), stamp));
    return mark;
}

}  // namespace orvane::db
