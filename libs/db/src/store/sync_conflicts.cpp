/*
 * Lists open sync conflicts and settles one by a named strategy. resolve_sync_conflict loads the
 * conflict and its task in one unit of work and closes the conflict unapplied if the task is gone
 * or has moved on. Otherwise it rewrites the task, makes a copy of it, or leaves it alone.
 * announce_settled then compares the task before and after, and sends out the conflicting fields
 * that the write didn't already cover. Marking the conflict resolved and committing come last, so
 * a failure on the way doesn't reach the commit.
 */
#include "store/sync_conflicts.hpp"

#include <array>
#include <limits>
#include <tuple>

#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "json/json_columns.hpp"
#include "settings/meta_store.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/hlc.hpp"

namespace orvane::db {
namespace {

// The words ending in local_text write the local side where their counterparts write the remote
// one: keep_local_text to the task itself, keep_both_local_text to the copy.
constexpr std::array<std::string_view, 5> kStrategies{"keep_both", "keep_local", "keep_remote", "keep_local_text",
                                                      "keep_both_local_text"};

// Expects the conflict columns at positions 0 to 8 in this order. Both queries below select them
// so, and a new column has to go after them, as `resolved` does at 9.
DbResult<SyncConflict> read_conflict(const Statement& st) {
    SyncConflict c;
    c.conflict_id = TRY(st.text(0));
    const auto task_id = TRY(st.text(1));
    auto id = base::Uuid::parse(task_id);
    if (!id) return std::unexpected(DbError::sql_layer(SqlDetail::conversion,
                                                       "Conversion error from type Text at index: 1, invalid UUID", 1));
    c.task_id = *id;
    c.local_title = TRY(st.text(2));
    c.remote_title = TRY(st.text(3));
    c.local_notes = TRY(st.optional_text(4));
    c.remote_notes = TRY(st.optional_text(5));
    c.local_hlc = TRY(st.text(6));
    c.remote_hlc = TRY(st.text(7));
    c.remote_device_id = TRY(st.text(8));
    return c;
}

DbResult<void> mark_conflict_resolved(Connection& conn, std::string_view conflict_id) {
    TRY(conn.execute("UPDATE sync_conflicts SET resolved = 1 WHERE conflict_id = ?1", conflict_id));
    return {};
}

// Holds references, so the SyncConflict it is built from has to outlive it.
struct Side {
    const std::string& title;
    const std::optional<std::string>& notes;
};

// Touches only the fields in conflict. With differing titles and equal notes, the task keeps its
// present description, even one edited after the conflict arose.
void apply_conflict_text(domain::Task& task, const Side& side, bool titles_differ, bool notes_differ) {
    if (titles_differ) task.title = side.title;
    if (notes_differ) task.description = side.notes;
}

DbResult<base::Uuid> fresh_id() {
    auto id = base::Uuid::new_v4();
    if (!id) return std::unexpected(DbError::uuid("no random id could be made"));
    return *id;
}

// This install's device id, made on first use like the clock's node.
DbResult<std::string> this_device_id(Connection& conn, const DbEnv& env) {
    // Called for its effect, so its result is dropped; it has to come before device_id is read.
    TRY(hlc_node_id(conn, env));
    return TRY(get_meta(conn, "device_id")).value_or("");
}

// A settled conflict has to reach the other computers, or theirs stays open
// and asks again: every field in conflict goes out under a new clock, with
// the value the task now holds. Fields the settling wrote already went out.
// The shared base is raised past both sides first, so the other computers
// read the settlement as made with both texts in view.
DbResult<void> announce_settled(UnitOfWork& uow, const SyncConflict& c, const domain::Task& before,
                                std::optional<std::string> stamp, bool titles_differ, bool notes_differ) {
    auto& conn = uow.connection();
    const auto& env = uow.env();
    const auto id = before.id.to_string();
    // Read again after the strategy's writes, so that comparing it with `before` shows which
    // fields the settling changed.
    auto now = TRY(query_task_any(conn, before.id, env));
    if (!now) return {};
    // The later of the two sides; when they are equal, either one serves.
    const std::string newest =
        domain::compare_hlc_text(c.local_hlc, c.remote_hlc) == std::strong_ordering::greater ? c.local_hlc
                                                                                             : c.remote_hlc;
    std::optional<std::string> fresh;
    // Each tuple holds the field name, whether it was in conflict, and whether the settling
    // changed it.
    for (const auto& [field, in_conflict, moved] :
         {std::tuple{"title", titles_differ, now->title != before.title},
          std::tuple{"description", notes_differ, now->description != before.description}}) {
        if (!in_conflict) continue;
        // The base only moves up: one that already reaches `newest` stays as it is.
        const auto base = TRY(conn.query_optional_text(
            "SELECT base_hlc FROM field_clocks WHERE entity = 'task' AND entity_id = ?1 AND field = ?2", id, field));
        if (!base || domain::compare_hlc_text(*base, newest) == std::strong_ordering::less)
            TRY(conn.execute("UPDATE field_clocks SET base_hlc = ?3 WHERE entity = 'task' AND entity_id = ?1 AND "
                             "field = ?2",
                             id, field, newest));
        // Under keep_remote, a task that held the local title has been changed, and that title
        // already went out under `stamp`. A task that held the remote title all along shows no
        // change, so its title goes out here. The strategies that leave the task alone pass no
        // stamp, so their conflicting fields all go out here.
        if (moved && stamp) continue;
        // Made at the first field that needs it and shared by the second, so both go out under one
        // clock.
        if (!fresh) fresh = TRY(observe_hlc(conn, now->hlc_timestamp, now_millis(env), env));
        TRY(insert_field_clock(uow, Entity::task, id, field, *fresh));
        // A task without a description sends JSON null, which tells the others that the field is
        // empty.
        nlohmann::json value = field == std::string_view("title") ? nlohmann::json(now->title)
                               : now->description                ? nlohmann::json(*now->description)
                                                                 : nlohmann::json(nullptr);
        TRY(write_field_op(uow, Entity::task, id, field, std::move(value), *fresh));
    }
    // The row's clock follows its field clocks; if no field was sent here, it already has the
    // right value.
    if (fresh) TRY(advance_row_clock(conn, Entity::task, id, now->hlc_timestamp, *fresh));
    return {};
}

}  // namespace

// Builds ORDER BY terms that compare clock texts by number: the part before the first colon, then
// the digits after it, then the whole text as a tie-break. For "100:9:a" and "100:10:b" the casts
// give 9 and 10, while plain text order would put 10 first. `c` and `d` go into the SQL as they
// are, so they have to be fixed text, and `d` needs its leading space, as in " DESC".
std::string hlc_order(std::string_view c, std::string_view d) {
    std::string s;
    s += "CAST(substr(";
    s += c;
    s += ", 1, instr(";
    s += c;
    s += ", ':') - 1) AS INTEGER)";
    s += d;
    s += ", CAST(substr(";
    s += c;
    s += ", instr(";
    s += c;
    s += ", ':') + 1) AS INTEGER)";
    s += d;
    s += ", ";
    s += c;
    s += d;
    return s;
}

DbResult<std::vector<SyncConflict>> list_sync_conflicts(const DbHandle& db) {
    auto conn = TRY(db.pool->get());
    // The join hides conflicts whose task is deleted, though their rows stay. The newest remote
    // change comes first, and the conflict id settles ties.
    static const std::string sql =
        "SELECT c.conflict_id, c.task_id, c.local_title, c.remote_title,\n"
        "c.local_notes, c.remote_notes, c.local_hlc, c.remote_hlc, c.remote_device_id\n"
        "FROM sync_conflicts c\n"
        "JOIN tasks t ON t.id = c.task_id AND t.is_deleted = 0\n"
        "WHERE c.resolved = 0\n"
        "ORDER BY " + hlc_order("c.remote_hlc", " DESC") + ", c.conflict_id ASC";
    auto st = TRY(conn->prepare(sql));
    std::vector<SyncConflict> out;
    while (TRY(st.step())) out.push_back(TRY(read_conflict(st)));
    return out;
}

// Gives true when the conflict was closed without using the strategy, and false when the strategy
// was carried out. An unknown strategy is refused before a connection is taken.
DbResult<ResolveOutcome> resolve_sync_conflict(const DbHandle& db, std::string_view conflict_id,
                                               std::string_view strategy) {
    if (std::find(kStrategies.begin(), kStrategies.end(), strategy) == kStrategies.end())
        return std::unexpected(
            DbError::validation("Unsupported conflict resolution strategy: " + std::string(strategy)));
    auto pooled = TRY(db.pool->get());
    auto uow = TRY(begin_unit_of_work(*pooled, db.uow));
    auto& conn = uow.connection();
    const auto& env = uow.env();

    auto st = TRY(conn.prepare(
        "SELECT conflict_id, task_id, local_title, remote_title, local_notes, remote_notes, local_hlc, remote_hlc, "
        "remote_device_id, resolved FROM sync_conflicts WHERE conflict_id = ?1"));
    TRY(st.bind(1, conflict_id));
    if (!TRY(st.step()))
        return std::unexpected(DbError::not_found("Sync conflict " + std::string(conflict_id) + " not found"));
    if (TRY(st.int64(9)) != 0)
        return std::unexpected(
            DbError::invalid_state("Sync conflict " + std::string(conflict_id) + " has already been resolved"));
    const auto c = TRY(read_conflict(st));
    // Lets go of the read statement before the writes and the commit; `c` holds its own values and
    // stays valid.
    st = Statement();

    // This query also returns deleted tasks, hence the test of is_deleted. With no live task left
    // to settle, the conflict is just closed.
    const auto found = TRY(query_task_any(conn, c.task_id, env));
    if (!found || found->is_deleted) {
        TRY(mark_conflict_resolved(conn, c.conflict_id));
        TRY(commit_unit_of_work(std::move(uow)));
        return true;
    }
    const auto& task = *found;
    const bool titles_differ = c.local_title != c.remote_title;
    const bool notes_differ = c.local_notes != c.remote_notes;
    // With a local title "Milk" and a remote one "Oat milk", a task now called "Bread" was renamed
    // since, and neither side should overwrite that. One such field closes the whole conflict,
    // even if the other field still matches a side.
    const bool moot = (!titles_differ && !notes_differ) ||
                      (titles_differ && task.title != c.local_title && task.title != c.remote_title) ||
                      (notes_differ && task.description != c.local_notes && task.description != c.remote_notes);
    if (moot) {
        TRY(mark_conflict_resolved(conn, c.conflict_id));
        TRY(commit_unit_of_work(std::move(uow)));
        return true;
    }

    const auto now = now_instant(env);
    const auto now_ms = now_millis(env);
    const Side remote{c.remote_title, c.remote_notes};
    const Side local{c.local_title, c.local_notes};
    const auto id = task.id.to_string();
    std::optional<std::string> written;

    if (strategy == "keep_remote" || strategy == "keep_local_text") {
        const bool take_remote = strategy == "keep_remote";
        domain::Task copy = task;
        apply_conflict_text(copy, take_remote ? remote : local, titles_differ, notes_differ);
        copy.updated_at = now;
        // Stops at the signed 64-bit maximum, so the version still fits SQLite's integer column.
        if (copy.version < static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ++copy.version;
        // When the remote text is taken and its clock is ahead of the task's, the new stamp is
        // drawn from the remote clock, so that it doesn't fall behind the change it adopts.
        const bool remote_newer =
            take_remote && domain::compare_hlc_text(c.remote_hlc, task.hlc_timestamp) == std::strong_ordering::greater;
        copy.hlc_timestamp = TRY(observe_hlc(conn, remote_newer ? c.remote_hlc : task.hlc_timestamp, now_ms, env));
        // Has to precede update_task_row, or the recorder would have no earlier state to compare
        // with.
        auto change = TRY(snapshot_entity(uow, Entity::task, kById, id));
        TRY(update_task_row(conn, copy, env));
        TRY(record_one_change(uow, std::move(change), copy.hlc_timestamp));
        // Tells announce_settled that the changed fields already went out under this clock.
        written = copy.hlc_timestamp;
    } else if (strategy == "keep_both" || strategy == "keep_both_local_text") {
        const bool take_remote = strategy == "keep_both";
        // The original task keeps its text; the chosen side goes into a second task under a new
        // id.
        domain::Task copy = task;
        copy.id = TRY(fresh_id());
        apply_conflict_text(copy, take_remote ? remote : local, titles_differ, notes_differ);
        // The copy is made on this computer, so it carries this device's id.
        if (take_remote) copy.device_id = TRY(this_device_id(conn, env));
        copy.created_at = now;
        copy.updated_at = now;
        copy.version = 1;
        copy.hlc_timestamp = TRY(observe_hlc(conn, take_remote ? c.remote_hlc : c.local_hlc, now_ms, env));
        // The copied steps need ids of their own, since the originals still use the old ones, and
        // they have to point at the new task.
        for (auto& s : copy.subtasks) {
            s.id = TRY(fresh_id());
            s.task_id = copy.id;
        }
        const auto copy_id = copy.id.to_string();
        // Both snapshots are taken while the new id has no rows yet, so the task and its steps are
        // recorded as newly created.
        auto task_change = TRY(snapshot_entity(uow, Entity::task, kById, copy_id));
        auto steps_change = TRY(snapshot_entity(uow, Entity::subtask, kByTaskId, copy_id));
        TRY(insert_task_row(conn, copy, env));
        TRY(record_one_change(uow, std::move(task_change), copy.hlc_timestamp));
        TRY(record_one_change(uow, std::move(steps_change), copy.hlc_timestamp));
    }
    // "keep_local" writes nothing to the task.
    TRY(announce_settled(uow, c, task, written, titles_differ, notes_differ));
    // In the same unit as the task's changes, so a conflict can't be committed as resolved without
    // them.
    TRY(mark_conflict_resolved(conn, c.conflict_id));
    TRY(commit_unit_of_work(std::move(uow)));
    return false;
}

}  // namespace orvane::db
