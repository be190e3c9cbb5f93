/*
 * Turns the difference between two snapshots of the same rows into field clocks and outbox
 * operations. The order matters: a caller snapshots the rows, does its write, then hands the
 * snapshots and one stamp from stamp_changes to emit_changes, which loads the rows again and
 * compares. record_change handles one change at a time and notes in a shared Batch which repeat
 * fields it wrote. Once all changes are through, settle_rolled_fields uses those notes to clear
 * rolled fields of the tasks touched.
 */
#include "capture/change_recorder.hpp"

#include <map>
#include <set>
#include <tuple>

#include "orvane/base/json/value.hpp"
#include "clock/clock_service.hpp"
#include "json/json_columns.hpp"

namespace orvane::db {
namespace {

using base::json::strict_equal;

// The pointer leads into `row`, so it holds only while the row lives unchanged. Null means there
// is no such member, which differs from a member holding JSON null.
const nlohmann::json* member(const Snapshot& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

DbResult<ChangeScope> scope_of(UnitOfWork& uow, Entity kind, const Snapshot& row) {
    if (!uow.sharing()) return ChangeScope{};
    return share_scope_of_change(uow.connection(), kind, row);
}

// Members a new row needn't announce: a null day_mark or series_mark and an is_private of 0. An
// is_private of 1 gets past this check, and so does a null in another member, such as due_date.
bool skip_new_member(std::string_view name, const nlohmann::json& v) {
    if ((name == "day_mark" || name == "series_mark") && v.is_null()) return true;
    return name == "is_private" && v.is_number_integer() && v.get<std::int64_t>() == 0;
}

bool null_or_zero(const nlohmann::json& v) {
    return v.is_null() || (v.is_number_integer() && v.get<std::int64_t>() == 0);
}

DbResult<void> send_whole_item(UnitOfWork& uow, Entity kind, const std::string& id, const Snapshot& row,
                               std::string_view stamp, const std::optional<std::string>& stream) {
    TRY(write_entity_op(uow, kind, id, row, stamp, stream));
    if (kind != Entity::task) return {};
    // A task takes its steps along, read as they stand now, so that a stream new to the task gets
    // both. All carry the one stamp.
    auto steps = TRY(load_entity_json(uow.connection(), Entity::subtask, kByTaskId, id));
    for (const auto& [step_id, step] : steps) TRY(write_entity_op(uow, Entity::subtask, step_id, step, stamp, stream));
    return {};
}

struct Batch {
    std::set<std::tuple<Entity, std::string, std::string>> written;
    std::map<std::string, bool> touched;  // task id -> a shared field was written
    std::int64_t count = 0;
};

// Withdrawal from the old stream, then whole items for the new one; gives the
// share stream that received them (none when nothing moved there).
DbResult<std::optional<std::string>> move_between_streams(UnitOfWork& uow, Entity kind, const std::string& id,
                                                          const Snapshot& before, const Snapshot& after,
                                                          const ChangeScope& scope_after, std::string_view stamp) {
    if (kind == Entity::tag) return std::optional<std::string>{};
    auto scope_before = TRY(share_scope_of_change(uow.connection(), kind, before));
    const auto old_stream = effective_stream(scope_before);
    const auto new_stream = effective_stream(scope_after);
    const auto old_id = old_stream ? std::optional(old_stream->id) : std::nullopt;
    const auto new_id = new_stream ? std::optional(new_stream->id) : std::nullopt;
    // Equal ids cover two cases: the row stayed in its stream, or it was in none before and after.
    // Example: a task going from stream A to stream B gets a withdrawal on A and whole items on B;
    // one coming from no stream gets only the whole items.
    if (old_id == new_id) return std::optional<std::string>{};
    if (old_stream) {
        // Checked before anything is written here, so a refused move leaves no withdrawal behind.
        if (old_stream->role != StreamRole::owner) {
            std::string msg = "only the owner can take a ";
            msg += entity_name(kind);
            msg += " out of a share";
            return std::unexpected(DbError::share_role(std::move(msg)));
        }
        OutboxOp withdrawn{id, std::string(stamp), snapshot_text(before, "sync_list_id"), std::string("withdrawn"),
                           true, kind};
        TRY(write_outbox_op(uow, withdrawn, old_stream->id));
        if (!new_stream) {
            // With no new stream the item goes out without a stream id, but only when its scope
            // names no stream or one this install owns. The result is none either way, so the
            // changed fields are still written as operations of their own.
            if (!scope_after.stream || scope_after.stream->role == StreamRole::owner)
                TRY(send_whole_item(uow, kind, id, after, stamp, std::nullopt));
            return std::optional<std::string>{};
        }
    }
    if (kind == Entity::task && uow.context().refresh_series) TRY(uow.context().refresh_series(uow, id));
    TRY(send_whole_item(uow, kind, id, after, stamp, new_stream->id));
    return std::optional<std::string>(new_stream->id);
}

DbResult<void> record_change(UnitOfWork& uow, EntityChange& change, std::string_view stamp, Batch& batch) {
    const Entity kind = change.kind;
    auto after = TRY(load_entity_json(uow.connection(), kind, change.filter, change.parameter));
    FieldChangeContext ctx{uow, kind, stamp, batch.count};

    for (const auto& [id, row] : change.before) {
        // A row missing from the reload counts as deleted. One "deleted" clock takes the place of
        // its field clocks, which the statement below drops. The scope comes from the old row, the
        // only one left.
        if (after.contains(id)) continue;
        auto scope = TRY(scope_of(uow, kind, row));
        TRY(write_field_change(ctx, id, snapshot_text(row, "sync_list_id"), "deleted", true, scope, std::nullopt));
        TRY(uow.connection().execute(
            "DELETE FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field <> ?3", entity_name(kind), id,
            "deleted"));
    }

    for (const auto& [id, row] : after) {
        auto prior = change.before.find(id);
        const bool is_new = prior == change.before.end();
        // A row that comes back under an old id must lose its "deleted" clock, or it would keep
        // clocks for both states.
        if (is_new)
            TRY(uow.connection().execute(
                "DELETE FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field = ?3", entity_name(kind),
                id, "deleted"));
        auto scope = TRY(scope_of(uow, kind, row));
        // Set when whole items went to a new stream. write_field_change then leaves out operations
        // for that stream, which would repeat what the item said, but still moves the clocks.
        std::optional<std::string> origin;
        if (!is_new && uow.sharing())
            origin = TRY(move_between_streams(uow, kind, id, prior->second, row, scope, stamp));

        const auto list_id = snapshot_text(row, "sync_list_id");
        bool wrote = false;
        bool tags_written = false;
        // Collects this row's clocks and operations so that flush writes them together. ctx
        // outlives it, so the pointer in ctx is cleared again before this row's turn ends.
        RowWrites held(kind, id, stamp);
        ctx.held = &held;
        // A lambda, so that a TRY inside it ends the field loop and not the method: the flush has
        // to run before the error is passed on.
        auto fields = [&]() -> DbResult<void> {
            for (auto it = row.begin(); it != row.end(); ++it) {
                const std::string& name = it.key();
                if (is_unsynced_key(name)) continue;
                if (is_new) {
                    if (skip_new_member(name, *it)) continue;
                } else if (const auto* old = member(prior->second, name); old && strict_equal(*old, *it)) {
                    continue;
                }
                TRY(write_field_change(ctx, id, list_id, name, *it, scope, origin));
                wrote = true;
                if (name == "tags") tags_written = true;
                // A new row's null or zero repeat fields don't count as written; on an existing
                // row, due_date going to null does.
                if (task_field_check(kind, name) && !(is_new && null_or_zero(*it))) {
                    const auto task_id = snapshot_text(row, kind == Entity::task ? "id" : "task_id");
                    if (task_id) {
                        // The lookup makes an entry even when the flag stays false, and that entry
                        // alone has the task's rolled fields looked at later. A flag once true
                        // stays true for the batch.
                        bool& flag = batch.touched[*task_id];
                        if (share_field_scope(kind, name) == ShareScope::shared) flag = true;
                    }
                    batch.written.emplace(kind, id, name);
                }
            }
            return {};
        }();
        ctx.held = nullptr;
        // A refused field still leaves what came before it written, as a
        // write per field would have.
        TRY(held.flush(uow));
        TRY(fields);
        if (!wrote) continue;
        const auto previous = snapshot_text(row, "hlc_timestamp").value_or("");
        TRY(advance_row_clock(uow.connection(), kind, id, previous, stamp));
        if (kind == Entity::task && tags_written)
            TRY(uow.connection().execute(
                "UPDATE task_tags SET hlc_timestamp = ?1 WHERE task_id = ?2 AND hlc_timestamp = ''", stamp, id));
    }
    return {};
}

DbResult<void> settle_rolled_fields(UnitOfWork& uow, const std::string& task_id, bool shared_written,
                                    std::string_view stamp, Batch& batch) {
    auto rolled = TRY(load_rolled_fields(uow.connection(), task_id));
    if (rolled.empty()) return {};
    // Shared fields settle when this batch wrote one of them or when the task has no share role.
    // Otherwise only the fields that aren't shared are settled, and the rest stay in
    // rolled_fields.
    bool settle_all = shared_written;
    if (!settle_all) settle_all = !TRY(task_share_role(uow.connection(), task_id)).has_value();
    for (auto& field : rolled) {
        if (!settle_all && share_field_scope(field.kind, field.field) == ShareScope::shared) continue;
        auto rows = TRY(load_entity_json(uow.connection(), field.kind, kById, field.entity_id));
        auto row = rows.find(field.entity_id);
        const nlohmann::json* current = row == rows.end() ? nullptr : member(row->second, field.field);
        // No new clock is needed when the row or member is gone, the value equals what its clock
        // stands for, or this batch already wrote the field. Example: a due_date rolled from 1 May
        // to 8 May and then set back to 1 May only has its rolled_fields row removed.
        const bool settled_already = !current || strict_equal(*current, field.value) ||
                                     batch.written.contains({field.kind, field.entity_id, field.field});
        if (!settled_already) {
            auto scope = TRY(scope_of(uow, field.kind, row->second));
            auto route = share_route::route(field.kind, field.field, scope.stream, scope.list_private,
                                            scope.is_private, scope.locked);
            // A refused route keeps the row in rolled_fields, so a later batch meets it again.
            // This is tested before the clock moves; for an edited field, route_target reports a
            // refusal as an error instead.
            if (std::holds_alternative<RouteRefused>(route)) continue;
            TRY(insert_field_clock(uow, field.kind, field.entity_id, field.field, stamp));
            if (uow.sync_capture()) {
                OutboxOp op{field.entity_id, std::string(stamp), snapshot_text(row->second, "sync_list_id"),
                            field.field, *current, field.kind};
                if (TRY(route_outbox_op(uow, std::move(op), scope, std::nullopt))) ++batch.count;
            }
        }
        TRY(uow.connection().execute("DELETE FROM rolled_fields WHERE entity = ?1 AND entity_id = ?2 AND field = ?3",
                                     entity_name(field.kind), field.entity_id, field.field));
    }
    return {};
}

}  // namespace

DbResult<EntityChange> snapshot_entity(UnitOfWork& uow, Entity kind, std::string_view filter,
                                       std::string_view parameter) {
    // The filter and parameter are kept to run the same query after the write, so the filter
    // should still match the rows then. With kLiveOfList, a task whose is_deleted went from 0 to 1
    // would drop out of the reload and be recorded as deleted.
    auto before = TRY(load_entity_json(uow.connection(), kind, filter, parameter));
    return EntityChange{std::string(parameter), std::string(filter), std::move(before), kind};
}

DbResult<std::array<EntityChange, 2>> capture_task_state(UnitOfWork& uow, std::string_view task_id) {
    auto task = TRY(snapshot_entity(uow, Entity::task, kById, task_id));
    auto steps = TRY(snapshot_entity(uow, Entity::subtask, kByTaskId, task_id));
    return std::array<EntityChange, 2>{std::move(task), std::move(steps)};
}

DbResult<std::string> stamp_changes(UnitOfWork& uow, const std::vector<EntityChange>& changes, std::int64_t now_ms) {
    std::vector<const Snapshot*> rows;
    for (const auto& c : changes)
        for (const auto& [id, row] : c.before) rows.push_back(&row);
    if (auto newest = newest_row_clock(rows)) return observe_hlc(uow.connection(), *newest, now_ms, uow.env());
    return tick_hlc(uow.connection(), now_ms, uow.env());
}

DbResult<std::int64_t> emit_changes(UnitOfWork& uow, std::vector<EntityChange> changes, std::string_view stamp) {
    Batch batch;
    for (auto& change : changes) TRY(record_change(uow, change, stamp, batch));
    // Runs after all changes are recorded: a step's write may set the flag or add to `written` for
    // a task recorded earlier, and settling sooner would miss that.
    for (const auto& [task_id, shared] : batch.touched) TRY(settle_rolled_fields(uow, task_id, shared, stamp, batch));
    return batch.count;
}

DbResult<std::int64_t> record_one_change(UnitOfWork& uow, EntityChange change, std::string_view stamp) {
    std::vector<EntityChange> one;
    one.push_back(std::move(change));
    return emit_changes(uow, std::move(one), stamp);
}

bool task_field_check(Entity kind, std::string_view field) {
    static constexpr std::string_view kTask[] = {
        "status", "do_date", "horizon", "day_mark", "due_date", "due_local", "time_zone", "series_mark",
        "reminder_at", "reminder_local", "scheduled_time", "roll_forward_count", "recurrence_rule_json",
        "reminder_lead_minutes", "missed_occurrence_date"};
    if (kind == Entity::task) return std::find(std::begin(kTask), std::end(kTask), field) != std::end(kTask);
    if (kind == Entity::subtask) return field == "is_completed" || field == "completed_at";
    return false;
}

DbResult<std::vector<RolledField>> load_rolled_fields(Connection& conn, std::string_view task_id) {
    auto st = TRY(conn.prepare(
        "SELECT entity, entity_id, field, value_json FROM rolled_fields\n"
        "WHERE task_id = ?1 ORDER BY entity DESC, entity_id, field"));
    TRY(st.bind_all(task_id));
    std::vector<RolledField> out;
    while (TRY(st.step())) {
        auto entity = TRY(st.text(0));
        auto kind = entity_from_name(entity);
        // A row of another kind or of a field no move rolls is another
        // build's: passed over, so that it never stops a repeat moving on.
        if (!kind || !task_field_check(*kind, TRY(st.text_view(2)))) continue;
        auto text = TRY(st.text(3));
        auto value = parse_json_column(text);
        if (!value) return std::unexpected(DbError::json("a rolled field's value is not JSON"));
        out.push_back(RolledField{TRY(st.text(1)), TRY(st.text(2)), std::move(*value), *kind});
    }
    return out;
}

DbResult<void> apply_rolled_fields(Connection& conn, Entity kind, std::string_view entity_id, Snapshot& row) {
    auto st = TRY(conn.prepare("SELECT field, value_json FROM rolled_fields WHERE entity = ?1 AND entity_id = ?2"));
    TRY(st.bind_all(entity_name(kind), entity_id));
    while (TRY(st.step())) {
        auto field = TRY(st.text(0));
        if (!task_field_check(kind, field)) continue;
        auto value = parse_json_column(TRY(st.text(1)));
        if (!value) return std::unexpected(DbError::json("a rolled field's value is not JSON"));
        // Replaces the member or adds it. `row` must be an object or null, as nlohmann's
        // operator[] with a name throws on other kinds.
        row[field] = std::move(*value);
    }
    return {};
}

DbResult<std::optional<StreamRole>> task_share_role(Connection& conn, std::string_view task_id) {
    using None = std::optional<StreamRole>;
    if (!TRY(sharing_active(conn))) return None{};
    auto enabled = TRY(conn.query_optional_text("SELECT value FROM meta WHERE key = ?1", "sync_enabled"));
    // A missing sync_enabled row counts as off, as does a text other than "1".
    if (enabled != std::optional<std::string>("1")) return None{};
    auto rows = TRY(load_entity_json(conn, Entity::task, kById, task_id));
    auto row = rows.find(std::string(task_id));
    if (row == rows.end()) return None{};
    auto scope = TRY(share_scope_of_change(conn, Entity::task, row->second));
    auto stream = effective_stream(scope);
    if (!stream) return None{};
    return None(stream->role);
}

std::optional<std::string> newest_row_clock(const std::vector<const Snapshot*>& rows) {
    std::optional<std::string> best;
    for (const auto* row : rows) {
        auto t = snapshot_text(*row, "hlc_timestamp");
        // Rows without a readable clock are passed over; between equal clocks the first one stays.
        if (!t || !domain::parse_hlc(*t)) continue;
        if (!best || domain::compare_hlc_text(*t, *best) > 0) best = std::move(t);
    }
    return best;
}

}  // namespace orvane::db
