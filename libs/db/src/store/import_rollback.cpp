// Undoing an import: what the batch wrote and nobody has taken over since
// goes, through change capture so that synced computers follow.
#include <map>

#include "capture/change_recorder.hpp"
#include "clock/clock_service.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "store/cache_room.hpp"
#include "store/import_batches.hpp"
#include "store/import_store.hpp"
#include "store/row_lookups.hpp"
#include "store/row_values.hpp"
#include "store/sweep_repo.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {
namespace {

// 86,400 seconds are 24 hours, the span in which a batch can be undone.
constexpr std::int64_t kUndoWindowSeconds = 86'400;
// A change within two minutes after the import time still counts as part of the import and does
// not save a task.
constexpr std::int64_t kKeepAfterSeconds = 120;

DbResult<std::vector<std::string>> batch_row_ids(Connection& conn, std::string_view batch_id, std::string_view entity) {
    auto st = TRY(conn.prepare("SELECT row_id FROM import_batch_rows WHERE batch_id = ?1 AND entity = ?2"));
    TRY(st.bind_all(batch_id, entity));
    std::vector<std::string> out;
    while (TRY(st.step())) out.push_back(TRY(st.text(0)));
    return out;
}

// Row id to what the import wrote there.
DbResult<std::map<std::string, std::string>> written_rows(Connection& conn, std::string_view batch_id,
                                                         std::string_view entity) {
    // Rows without a written value are left out, so a task missing from this map is judged by its
    // own timestamps instead.
    auto st = TRY(conn.prepare(
        "SELECT row_id, written FROM import_batch_rows WHERE batch_id = ?1 AND entity = ?2 AND written IS NOT NULL"));
    TRY(st.bind_all(batch_id, entity));
    std::map<std::string, std::string> out;
    while (TRY(st.step())) out.emplace(TRY(st.text(0)), TRY(st.text(1)));
    return out;
}

std::string batch_detail(std::string_view id, std::string_view what) {
    return "Import batch " + std::string(id) + " " + std::string(what);
}

struct TaskRow {
    std::string id;
    std::optional<std::string> list_id;
    std::optional<std::string> created_at, updated_at;
    bool is_deleted = false;
};

}  // namespace

// Works from the users down to what they use: tasks first, then completion entries, lists, groups
// and tags. Each later step asks whether anything live still needs the row, so it gives the right
// answer only once the steps before it have deleted theirs. Returns the number of tasks removed;
// lists, groups and tags are not counted.
DbResult<std::uint64_t> roll_back_import_batch(UnitOfWork& uow, std::string_view batch_id) {
    auto& conn = uow.connection();
    domain::Timestamp imported_at;
    {
        auto st = TRY(conn.prepare("SELECT imported_at, is_rolled_back FROM import_batches WHERE id = ?1"));
        TRY(st.bind(1, batch_id));
        if (!TRY(st.step())) return std::unexpected(DbError::not_found(batch_detail(batch_id, "not found")));
        // The flag is set at the end of a successful undo, so a batch can be undone only once.
        if (TRY(st.int64(1)) != 0)
            return std::unexpected(DbError::invalid_state(batch_detail(batch_id, "has already been rolled back")));
        const auto parsed = domain::parse_rfc3339_timestamp(TRY(st.text(0)));
        if (!parsed) return std::unexpected(DbError::date_time(std::string(parsed.error().message())));
        imported_at = *parsed;
    }
    const auto now = now_instant(uow.env());
    // Compared in nanoseconds and strictly, so a batch exactly 24 hours old can still be undone.
    if (domain::nanos_between(imported_at, now) > kUndoWindowSeconds * 1'000'000'000LL)
        return std::unexpected(DbError::invalid_state(
            batch_detail(batch_id, "is more than 24 hours old and can no longer be undone")));

    std::vector<TaskRow> rows;
    {
        // Tasks already marked deleted are read too, since the undo removes their rows as well.
        auto st = TRY(conn.prepare(
            "SELECT id, list_id, created_at, updated_at, is_deleted FROM tasks WHERE import_batch_id = ?1"));
        TRY(st.bind(1, batch_id));
        while (TRY(st.step())) {
            TaskRow r;
            r.id = TRY(st.text(0));
            r.list_id = TRY(st.optional_text(1));
            r.created_at = TRY(st.optional_text(2));
            r.updated_at = TRY(st.optional_text(3));
            r.is_deleted = TRY(st.int64(4)) != 0;
            rows.push_back(std::move(r));
        }
    }
    auto room = TRY(CacheRoom::widen(conn, rows.size(), uow.sync_capture()));
    const auto written = TRY(written_rows(conn, batch_id, "task"));
    // If the sum cannot be formed, the cut-off falls back to the import time itself, which keeps
    // more tasks rather than fewer.
    const auto keep_after = domain::add_seconds(imported_at, kKeepAfterSeconds).value_or(imported_at);
    // One stamp serves all the changes of this undo.
    const auto stamp = TRY(tick_hlc(conn, now_millis(uow.env()), uow.env()));
    // The batch's tasks and steps as they stand, read in two statements
    // rather than two per task.
    auto tasks_before = TRY(load_entity_json(conn, Entity::task, "x.import_batch_id = ?1", batch_id));
    // Steps are grouped by task here, before the DELETE, because they are needed below when the
    // tasks are gone.
    std::map<std::string, SnapshotMap> steps_before;
    for (auto& [step_id, step] : TRY(load_entity_json(
             conn, Entity::subtask, "x.task_id IN (SELECT id FROM tasks WHERE import_batch_id = ?1)", batch_id)))
        if (auto task_id = snapshot_text(step, "task_id")) steps_before[*task_id].emplace(step_id, std::move(step));
    // Points into rows, which must not grow or be reordered from here on.
    std::vector<const TaskRow*> going;
    std::vector<std::string> touched_lists;
    for (const auto& r : rows) {
        // For an import at 10:00:00 the cut-off is 10:02:00. A live task last updated at 10:01:30
        // goes, and one updated at 10:05:00 stays unless that is the very text the import wrote. A
        // task without updated_at stays.
        bool remove = r.is_deleted;
        if (!remove && r.updated_at) {
            const auto created = domain::parse_rfc3339_timestamp(r.created_at.value_or(""));
            const auto updated = domain::parse_rfc3339_timestamp(*r.updated_at);
            if (auto it = written.find(r.id); it != written.end()) {
                // Judged by what the import wrote, not by the file's own
                // clock, which may lie after the import.
                remove = it->second == *r.updated_at || (updated && *updated <= keep_after);
            } else if (created && updated) {
                // Without a written value, a creation time taken from the file may lie after the
                // import. Created and updated at 10:30:00, the task still goes, as the later of
                // 10:02:00 and 10:30:00 is the limit. If either time cannot be read, the task
                // stays.
                remove = *updated <= std::max(keep_after, *created);
            }
        }
        if (!remove) continue;
        going.push_back(&r);
        // Only lists that lose a task are noted, each once; they may have been made by the import
        // without being recorded.
        if (r.list_id && std::ranges::find(touched_lists, *r.list_id) == touched_lists.end())
            touched_lists.push_back(*r.list_id);
    }
    // One statement for all of them: a statement per task journals the pages
    // its cascades and triggers touch again for every task.
    nlohmann::json going_ids = nlohmann::json::array();
    for (const auto* r : going) going_ids.push_back(r->id);
    const auto removed = static_cast<std::uint64_t>(
        TRY(conn.execute("DELETE FROM tasks WHERE id IN (SELECT value FROM json_each(?1))", going_ids.dump())));
    for (const auto* r : going) {
        // The changes are built by hand from the earlier reads, since a snapshot taken now would
        // find no rows. The conditions match those of an ordinary snapshot of the task and of its
        // steps.
        EntityChange task_change{r->id, std::string(kById), {}, Entity::task};
        if (auto it = tasks_before.find(r->id); it != tasks_before.end())
            task_change.before.emplace(it->first, std::move(it->second));
        EntityChange steps_change{r->id, "x.task_id = ?1", {}, Entity::subtask};
        if (auto it = steps_before.find(r->id); it != steps_before.end()) steps_change.before = std::move(it->second);
        TRY(clear_task_conflicts(conn, r->id));
        TRY(record_one_change(uow, std::move(task_change), stamp));
        TRY(record_one_change(uow, std::move(steps_change), stamp));
    }

    // An entry the import logged stays as long as its task exists, so a task that was kept does
    // not lose its completions.
    TRY(conn.execute("DELETE FROM completion_log WHERE id IN (SELECT row_id FROM import_batch_rows "
                     "WHERE batch_id = ?1 AND entity = ?2) AND task_id NOT IN (SELECT id FROM tasks)",
                     batch_id, "completion_log"));

    // The flag tells whether the batch recorded the list. Recorded lists go in first, so a list
    // that also lost tasks is not added again as unrecorded and put to the date test.
    std::vector<std::pair<std::string, bool>> candidates;
    for (auto& id : TRY(batch_row_ids(conn, batch_id, "list"))) candidates.emplace_back(std::move(id), true);
    for (const auto& id : touched_lists)
        if (std::ranges::find(candidates, id, &std::pair<std::string, bool>::first) == candidates.end())
            candidates.emplace_back(id, false);
    for (const auto& [id, recorded] : candidates) {
        auto created = TRY(conn.query_optional_text("SELECT created_at FROM lists WHERE id = ?1 AND is_deleted = 0", id));
        if (!created) continue;
        if (!list_made_by_import(recorded, imported_at, *created)) continue;
        // One live task is enough to keep the list, whether the user added it or the import's own
        // task was kept above.
        if (TRY(count_live_tasks_in_list(conn, id)) > 0) continue;
        auto change = TRY(snapshot_entity(uow, Entity::list, kById, id));
        TRY(conn.execute("DELETE FROM lists WHERE id = ?1", id));
        TRY(record_one_change(uow, std::move(change), stamp));
    }

    const std::string now_text = domain::format_timestamp_rfc3339(now);
    // Groups are marked deleted rather than removed, and only when no live list is left in them,
    // which is why the lists are dealt with first.
    for (const auto& id : TRY(batch_row_ids(conn, batch_id, "list_group"))) {
        if (TRY(group_has_live_lists(conn, id))) continue;
        auto change = TRY(snapshot_entity(uow, Entity::list_group, kById, id));
        // The is_deleted condition keeps the earlier deletion time of a group that was deleted
        // before the undo.
        TRY(conn.execute("UPDATE list_groups SET is_deleted = 1, deleted_at = ?1, updated_at = ?1 "
                         "WHERE id = ?2 AND is_deleted = 0",
                         now_text, id));
        TRY(record_one_change(uow, std::move(change), stamp));
    }

    for (const auto& id : TRY(batch_row_ids(conn, batch_id, "tag"))) {
        // A tag the user has put on another live task since the import stays.
        if (TRY(tag_has_live_assignments(conn, id))) continue;
        auto change = TRY(snapshot_entity(uow, Entity::tag, kById, id));
        TRY(conn.execute("DELETE FROM tags WHERE id = ?1", id));
        TRY(record_one_change(uow, std::move(change), stamp));
    }
    // A tombstone the import brought back rests again when nothing uses it.
    for (const auto& [id, deleted_at] : TRY(written_rows(conn, batch_id, "revived_tag"))) {
        // Here the written text is the deletion time the tag had before the import, and it is put
        // back as it was. A tag deleted again in the meantime keeps its newer time, because the
        // UPDATE touches only tags without one.
        if (TRY(tag_has_live_assignments(conn, id))) continue;
        auto change = TRY(snapshot_entity(uow, Entity::tag, kById, id));
        TRY(conn.execute("UPDATE tags SET deleted_at = ?1 WHERE id = ?2 AND deleted_at IS NULL", deleted_at, id));
        TRY(record_one_change(uow, std::move(change), stamp));
    }

    // The records can go only now, as each step above reads its ids from them. The batch row
    // itself stays, so that a second undo is refused as already done and not as unknown.
    TRY(conn.execute("DELETE FROM import_batch_rows WHERE batch_id = ?1", batch_id));
    TRY(conn.execute("UPDATE import_batches SET is_rolled_back = 1 WHERE id = ?1", batch_id));
    TRY(room.restore());
    return removed;
}

}  // namespace orvane::db
