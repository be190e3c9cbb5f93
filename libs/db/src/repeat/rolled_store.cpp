/*
 * Carries rolled values from their JSON form back to the table columns, or onto a task in memory.
 * clear_rolled_fields writes the stored rolled values into their rows and then drops the records,
 * while task_at_clock_values applies the same records to a copy and leaves the database alone.
 * Undoing a completion works from a recorded change list instead and compares it with a snapshot
 * before it writes. Both functions that build an UPDATE check field names with task_field_check
 * and bind values through sql_value_of_json.
 */
#include "repeat/rolled_store.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "capture/change_recorder.hpp"
#include "capture/share_scope.hpp"
#include "orvane/domain/time/patterns.hpp"

namespace orvane::db::repeat_engine {
namespace {

using nlohmann::json;

// Anything but a string in this pattern gives none, so a recorded null empties the date on the
// copy built by task_at_clock_values.
std::optional<domain::CivilDate> rolled_date(const json& v) {
    if (!v.is_string()) return std::nullopt;
    auto d = domain::parse_date_with_pattern(v.get_ref<const std::string&>(), "%Y-%m-%d");
    return d ? std::optional(*d) : std::nullopt;
}

std::optional<domain::CivilDateTime> rolled_local(const json& v) {
    if (!v.is_string()) return std::nullopt;
    auto d = domain::parse_datetime_with_pattern(v.get_ref<const std::string&>(), "%Y-%m-%dT%H:%M:%S");
    return d ? std::optional(*d) : std::nullopt;
}

// The snapshot entry that holds rows of `kind`.
const SnapshotMap* rows_of(const TaskSnapshot& snap, Entity kind) {
    for (const auto& entry : snap)
        if (entry.kind == kind) return &entry.rows;
    return nullptr;
}

// A missing entry, row or field counts as not holding the value, so the caller leaves it alone.
bool snapshot_holds(const TaskSnapshot& snap, Entity kind, const std::string& id, const std::string& field,
                    const json& value) {
    const auto* rows = rows_of(snap, kind);
    if (!rows) return false;
    auto row = rows->find(id);
    if (row == rows->end() || !row->second.is_object()) return false;
    auto it = row->second.find(field);
    return it != row->second.end() && json_values_equal(*it, value);
}

}  // namespace

SqlValue sql_value_of_json(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return std::monostate{};
        case json::value_t::boolean: return static_cast<std::int64_t>(v.get<bool>() ? 1 : 0);
        case json::value_t::number_integer: return v.get<std::int64_t>();
        case json::value_t::number_unsigned: {
            const auto u = v.get<std::uint64_t>();
            // SQLite integers are signed 64-bit. 9223372036854775807 still fits;
            // 9223372036854775808 goes in as a real and may lose its low digits, where a cast
            // would have turned it negative.
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<double>(u);
            return static_cast<std::int64_t>(u);
        }
        case json::value_t::number_float: return v.get<double>();
        case json::value_t::string: return v.get<std::string>();
        // The replace handler puts a substitute character where a string is not valid UTF-8; the
        // default handler would throw here.
        default: return v.dump(-1, ' ', false, json::error_handler_t::replace);
    }
}

DbResult<void> restore_rolled_value(Connection& conn, std::string_view entity, std::string_view field,
                                    std::string_view entity_id, const json& value) {
    const auto kind = entity_from_name(entity);
    // The field name becomes part of the statement: only known columns pass.
    if (!kind || !task_field_check(*kind, field))
        return std::unexpected(DbError::validation("not a repeat field: " + std::string(entity) + "." +
                                                   std::string(field)));
    std::string sql = "UPDATE ";
    sql += entity_table(*kind);
    sql += " SET ";
    sql += field;
    sql += " = ?1 WHERE id = ?2";
    auto st = TRY(conn.prepare(sql));
    TRY(st.bind(1, sql_value_of_json(value)));
    TRY(st.bind(2, entity_id));
    TRY(st.run());
    return {};
}

DbResult<bool> clear_rolled_fields(Connection& conn, std::string_view task_id) {
    const auto rows = TRY(load_rolled_fields(conn, task_id));
    if (rows.empty()) return false;
    // One statement per row, not per field: each statement that writes fires
    // the change triggers and copies the pages it touches into SQLite's
    // statement journal. The rows come sorted, so a row's fields are together.
    for (auto at = rows.begin(); at != rows.end();) {
        // The predicate is false for the row at `at` itself, so end lies beyond it and the outer
        // loop moves forward on each turn.
        const auto end = std::find_if(at, rows.end(), [&](const RolledField& r) {
            return r.kind != at->kind || r.entity_id != at->entity_id;
        });
        // OR FAIL: no journal of the statement's own; the caller's savepoint
        // undoes a failure whole.
        std::string sql = "UPDATE OR FAIL ";
        sql += entity_table(at->kind);
        sql += " SET ";
        std::vector<SqlValue> values;
        for (auto it = at; it != end; ++it) {
            // The field name becomes part of the statement: only known columns pass.
            if (!task_field_check(it->kind, it->field))
                return std::unexpected(DbError::validation("not a repeat field: " + std::string(entity_name(it->kind)) +
                                                           "." + it->field));
            if (it != at) sql += ", ";
            sql += it->field;
            sql += " = ?";
            // The value is added first, so the size is its 1-based parameter number. Two fields f
            // and g give "SET f = ?1, g = ?2 WHERE id = ?3", with the row id bound last.
            values.push_back(sql_value_of_json(it->value));
            sql += std::to_string(values.size());
        }
        values.emplace_back(at->entity_id);
        sql += " WHERE id = ?";
        sql += std::to_string(values.size());
        auto st = TRY(conn.prepare(sql));
        TRY(st.bind_values(values));
        TRY(st.run());
        at = end;
    }
    // The records go last: an error above returns before this, so they are still there if a column
    // could not be written.
    TRY(conn.execute("DELETE FROM rolled_fields WHERE task_id = ?1", task_id));
    return true;
}

DbResult<TaskSnapshot> snapshot_task_rows(Connection& conn, std::string_view task_id) {
    TaskSnapshot snap;
    snap[0].kind = Entity::task;
    snap[0].rows = TRY(load_entity_json(conn, Entity::task, kById, task_id));
    snap[1].kind = Entity::subtask;
    snap[1].rows = TRY(load_entity_json(conn, Entity::subtask, kByTaskId, task_id));
    return snap;
}

// Only the five fields named below are taken from the records; the rest of the copy stays as
// passed in. With no records the copy equals the task.
DbResult<domain::Task> task_at_clock_values(Connection& conn, const domain::Task& task) {
    domain::Task copy = task;
    const auto rows = TRY(load_rolled_fields(conn, task.id.to_string()));
    for (const auto& r : rows) {
        if (r.field == "do_date") {
            copy.do_date = rolled_date(r.value);
        } else if (r.field == "due_local") {
            copy.due_local = rolled_local(r.value);
        } else if (r.field == "reminder_local") {
            copy.reminder_local = rolled_local(r.value);
        } else if (r.field == "series_mark") {
            // The mark is emptied first, so a recorded null or an unreadable mark leaves none
            // rather than the task's present one.
            copy.series_mark.reset();
            if (r.value.is_string())
                if (auto m = domain::series_mark_from_json(r.value.get_ref<const std::string&>())) copy.series_mark = *m;
        } else if (r.field == "day_mark") {
            copy.day_mark.reset();
            if (r.value.is_string())
                if (auto m = domain::day_mark_from_json(r.value.get_ref<const std::string&>())) copy.day_mark = *m;
        }
    }
    return copy;
}

DbResult<void> put_completion_changes_back(Connection& conn, std::string_view task_id, std::string_view changes_json,
                                           const DbEnv& env) {
    // An unreadable record answers success after the warning, so the caller's transaction can go
    // on.
    const auto changes = field_changes_from_json(changes_json);
    if (!changes) {
        env.log.with_target(std::string(kRepeatLogTarget))
            .warn("a completion's record can't be read; the task stays where it is");
        return {};
    }
    // Taken once, before the first write, so the checks in both passes compare with the rows as
    // they stood on entry and not with values put back here.
    const auto snap = TRY(snapshot_task_rows(conn, task_id));
    const auto role = TRY(task_share_role(conn, task_id));

    struct Pass {
        bool personal;
        bool shared;
    };
    // Outside a share a single pass covers both scopes, so one overwritten task field keeps the
    // whole completion in place. In a share the scopes are judged apart: if a personal task field
    // was changed since, the personal pass is dropped but the shared one can still be put back.
    std::vector<Pass> passes;
    if (!role) {
        passes.push_back({true, true});
    } else {
        passes.push_back({true, false});
        passes.push_back({false, true});
    }

    for (const auto& pass : passes) {
        struct Picked {
            // Points into the parsed change list, which outlives the passes.
            const Change* change;
            Entity kind;
        };
        std::vector<Picked> picked;
        for (const auto& c : *changes) {
            const auto kind = entity_from_name(c.e);
            if (!kind || !task_field_check(*kind, c.f)) continue;
            const auto scope = share_field_scope(*kind, c.f);
            if ((scope == ShareScope::personal && pass.personal) || (scope == ShareScope::shared && pass.shared))
                picked.push_back({&c, *kind});
        }
        // The task's own fields must all still hold what the completion wrote.
        bool holds = true;
        for (const auto& p : picked)
            if (p.kind == Entity::task && !snapshot_holds(snap, p.kind, p.change->id, p.change->f, p.change->is))
                holds = false;
        // Gives up this pass only; the other scope still gets its turn.
        if (!holds) continue;
        for (const auto& p : picked) {
            // For steps the guard works field by field: a step value changed since the completion
            // is kept, while its neighbours are still restored.
            if (!snapshot_holds(snap, p.kind, p.change->id, p.change->f, p.change->is)) continue;
            TRY(restore_rolled_value(conn, p.change->e, p.change->f, p.change->id, p.change->was));
        }
    }
    return {};
}

}  // namespace orvane::db::repeat_engine
