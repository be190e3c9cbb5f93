#include "orvane/db/repeat/task_repeats.hpp"

#include "orvane/db/change_recorder.hpp"
#include "orvane/db/entity_snapshot.hpp"
#include "orvane/db/json_columns.hpp"
#include "orvane/db/share_scope.hpp"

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
                             const date::time_zone* default_zone, CivilDate today) {
    MarkBasis fresh;
    fresh.series_occurrence = fresh.day_occurrence = fresh.deadline_base = fresh.reminder_base = target;
    fresh.role = basis.role;
    repeat_engine::move_day_to_occurrence(task, target, basis.reminder_base, today, default_zone);
    repeat_engine::make_day_mark(fresh, task);
    if (keep_series) return;
    repeat_engine::move_deadline_to_occurrence(task, target, basis.deadline_base, default_zone);
    task.series_mark = repeat_engine::make_series_mark(fresh, task);
}

DbResult<repeat_engine::TaskSnapshot> snapshot_task_with_steps(Connection& conn, std::string_view task_id) {
    repeat_engine::TaskSnapshot snap;
    snap[0].kind = Entity::task;
    snap[0].rows = TRY(load_entity_json(conn, Entity::task, kById, task_id));
    snap[1].kind = Entity::subtask;
    snap[1].rows = TRY(load_entity_json(conn, Entity::subtask, kByTaskId, task_id));
    return snap;
}

std::vector<Change> diff_task_snapshots(const repeat_engine::TaskSnapshot& before,
                                                            const repeat_engine::TaskSnapshot& after) {
    return repeat_engine::rolled_changes_between(before, after);
}

namespace {

DbResult<nlohmann::json> current_value(Connection& conn, std::string_view table, const std::string& field,
                                       const std::string& id) {
    auto st = TRY(conn.prepare("SELECT " + field + " FROM " + std::string(table) + " WHERE id = ?1"));
    TRY(st.bind(1, id));
    if (!TRY(st.step())) return nlohmann::json();  // gone
    if (st.is_null(0)) return nlohmann::json(nullptr);
    switch (st.storage_class(0)) {
        case 1: return nlohmann::json(TRY(st.int64(0)));
        case 2: return nlohmann::json(TRY(st.real(0)));
        default: return nlohmann::json(TRY(st.text(0)));
    }
}

DbResult<void> write_value(Connection& conn, std::string_view table, const std::string& field, const std::string& id,
                           const nlohmann::json& v) {
    SqlValue value;
    if (v.is_string()) value = v.get<std::string>();
    else if (v.is_number_integer()) value = v.get<std::int64_t>();
    else if (v.is_number_float()) value = v.get<double>();
    else if (v.is_boolean()) value = static_cast<std::int64_t>(v.get<bool>());
    auto st = TRY(conn.prepare("UPDATE " + std::string(table) + " SET " + field + " = ?1 WHERE id = ?2"));
    const SqlValue params[] = {value, id};
    TRY(st.bind_values(params));
    TRY(st.run());
    return {};
}

}  // namespace

DbResult<void> restore_completion_changes(Connection& conn, std::string_view task_id, std::string_view record,
                                          const DbEnv& env) {
    auto changes = repeat_engine::field_changes_from_json(record);
    if (!changes) {
        env.log.with_target(std::string(kRepeatTarget))
            .warn("a completion's record can't be read; the task stays where it is");
        return {};
    }
    // Only repeat fields are ever written back: the field name goes into SQL.
    std::vector<const Change*> usable;
    for (const auto& c : *changes) {
        const auto kind = c.e == "task" ? std::optional(Entity::task)
                                        : c.e == "subtask" ? std::optional(Entity::subtask) : std::nullopt;
        if (kind && task_field_check(*kind, c.f)) usable.push_back(&c);
    }
    for (const auto* c : usable) {
        if (c->e != "task" || c->id != task_id) continue;
        const auto now = TRY(current_value(conn, "tasks", c->f, c->id));
        if (!repeat_engine::json_values_equal(now, c->is)) return {};  // the task moved on since
    }
    for (const auto* c : usable) {
        const std::string_view table = c->e == "task" ? "tasks" : "subtasks";
        if (c->e == "task" && c->id != task_id) continue;
        const auto now = TRY(current_value(conn, table, c->f, c->id));
        if (!repeat_engine::json_values_equal(now, c->is)) continue;
        TRY(write_value(conn, table, c->f, c->id, c->was));
    }
    return {};
}

}  // namespace orvane::db

namespace orvane::db {

DbResult<std::vector<base::Uuid>> list_missed_repeats(Connection&, const Moment&) { return std::vector<base::Uuid>{}; }
DbResult<std::vector<base::Uuid>> list_owned_share_repeats(Connection&, const Moment&) {
    return std::vector<base::Uuid>{};
}
DbResult<void> settle_owner_series(UnitOfWork&, const base::Uuid&, const Moment*, bool) { return {}; }
DbResult<bool> bring_series_up_to_date(UnitOfWork&, const base::Uuid&, const Moment&) { return false; }

}  // namespace orvane::db

#include "orvane/db/clock_service.hpp"
#include "orvane/db/repositories/task_writes.hpp"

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
    const auto role = TRY(task_share_role(conn, next.id.to_string()));
    if (!next.recurrence_rule) {
        if (previous.recurrence_rule && role != ShareRole::viewer) {
            next.series_mark.reset();
            next.day_mark.reset();
        }
        return {};
    }
    MarkBasis basis;
    if (!repeats_alike(previous.recurrence_rule, next.recurrence_rule)) {
        basis.series_occurrence = next.do_date;
        if (!basis.series_occurrence && role && next.due_local) basis.series_occurrence = next.due_local->date;
        basis.deadline_base = basis.series_occurrence;
        basis.day_occurrence = basis.reminder_base = next.do_date;
        basis.role = role;
    } else {
        basis = mark_basis_of_task(previous, role);
    }
    repeat_engine::make_day_mark(basis, next);
    if (role != ShareRole::viewer) next.series_mark = repeat_engine::make_series_mark(basis, next);
    return {};
}

DbResult<std::optional<domain::SeriesMark>> owner_put_off_mark(UnitOfWork& uow, const base::Uuid& task_id) {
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
