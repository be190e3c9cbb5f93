/*
 * Carries out a delete received from another computer. Lists, groups and tasks stay as rows
 * flagged deleted, while subtasks are removed outright and tags go through delete_tag, which
 * spares links set later than the delete. Whether or not the row is here, the item's field clocks
 * are then cleared and a tombstone with the delete's clock is written; only the inbox list is
 * exempt. The steps are separate statements, so the caller's transaction must hold them together.
 */
#include "sync/remote_delete.hpp"

#include "store/sweep_repo.hpp"
#include "sync/remote_write.hpp"

namespace orvane::db::sync {

namespace {

// Tasks tagged again after the delete keep a tag of that name.
DbResult<void> delete_tag(ApplyContext& ctx, const std::string& tag, const std::string& clock) {
    auto& conn = ctx.conn;
    // Read now because the tag's row may be gone by the time resolve_tag_by_name needs the name.
    const auto name = TRY(conn.query_optional_text("SELECT name FROM tags WHERE id = ?1", tag)).value_or(std::string{});
    std::vector<std::string> tasks;
    {
        auto st = TRY(conn.prepare("SELECT task_id FROM task_tags WHERE tag_id = ?1"));
        TRY(st.bind_all(tag));
        while (TRY(st.step())) tasks.push_back(TRY(st.text(0)));
    }
    std::vector<std::string> kept;
    for (const auto& task : tasks) {
        // The task's "tags" clock tells when its tags were last set; without one the task's row
        // clock stands in, and failing that an empty text.
        std::string set_clock;
        if (auto fc = TRY(read_field_clock(conn, Entity::task, task, "tags")))
            set_clock = fc->hlc;
        else
            set_clock = TRY(read_row_clock(conn, Entity::task, task)).value_or(std::string{});
        // Strictly later wins: with the delete at clock 10, a task whose tags were set at 12 keeps
        // the tag, one at 10 loses it.
        if (domain::compare_hlc_text(set_clock, clock) > 0) kept.push_back(task);
    }
    // Here the tag row and the kept tasks' links stay untouched, and only the other tasks' links
    // go.
    if (is_name_derived_id(tag) && !kept.empty()) {
        TRY(conn.execute("DELETE FROM task_tags WHERE tag_id = ?1 AND task_id NOT IN (SELECT value FROM json_each(?2))",
                         tag, nlohmann::json(kept).dump()));
        return {};
    }
    TRY(conn.execute("DELETE FROM task_tags WHERE tag_id = ?1", tag));
    TRY(conn.execute("DELETE FROM tags WHERE id = ?1", tag));
    if (kept.empty()) return {};
    // Runs after the old row is deleted, so the name cannot resolve to that row; the kept tasks
    // are linked to the id returned here.
    const auto again = TRY(resolve_tag_by_name(ctx, name, clock));
    auto link = TRY(conn.prepare("INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at, hlc_timestamp) "
                                 "VALUES (?1, ?2, ?3, ?4)"));
    for (const auto& task : kept) {
        TRY(link.bind_all(task, again, ctx.now_text, clock));
        TRY(link.run());
        link.reset();
    }
    return {};
}

}  // namespace

DbResult<void> apply_remote_delete(ApplyContext& ctx, Entity e, std::string_view id, const domain::Hlc& clock) {
    auto& conn = ctx.conn;
    const std::string text = domain::write_hlc(clock);
    if (TRY(read_row_clock(conn, e, id))) {
        switch (e) {
            case Entity::list:
                // Leaves before the count, the clock clearing and the tombstone, so a delete of
                // the inbox has no effect; the branch for a missing row does the same.
                if (id == kInboxId) return {};
                TRY(conn.execute("UPDATE lists SET is_deleted = 1, deleted_at = ?1, updated_at = ?1 WHERE id = ?2",
                                 ctx.now_text, id));
                // Tasks of the deleted list move to the inbox, so none is left pointing at a list
                // flagged deleted.
                TRY(conn.execute("UPDATE tasks SET list_id = ?1, updated_at = ?2 WHERE list_id = ?3", kInboxId,
                                 ctx.now_text, id));
                break;
            case Entity::subtask:
                TRY(conn.execute("DELETE FROM subtasks WHERE id = ?1", id));
                break;
            case Entity::list_group:
                TRY(conn.execute("UPDATE list_groups SET is_deleted = 1, deleted_at = ?1, updated_at = ?1 WHERE id = ?2",
                                 ctx.now_text, id));
                break;
            case Entity::task:
                TRY(conn.execute("UPDATE tasks SET is_deleted = 1, updated_at = ?1 WHERE id = ?2", ctx.now_text, id));
                TRY(clear_task_conflicts(conn, id));
                break;
            case Entity::tag:
                TRY(delete_tag(ctx, std::string(id), text));
                break;
        }
        ++ctx.report.applied;
    } else if (e == Entity::list && id == kInboxId) {
        return {};
    }
    // The "deleted" clock is spared: for a step, take_placeable_step_ops looks for it to release
    // the operations kept waiting.
    TRY(conn.execute("DELETE FROM field_clocks WHERE entity = ?1 AND entity_id = ?2 AND field <> ?3", entity_name(e), id,
                     std::string_view("deleted")));
    ctx.seeded.erase({e, std::string(id)});
    return write_tombstone(conn, e, id, text);
}

}  // namespace orvane::db::sync
