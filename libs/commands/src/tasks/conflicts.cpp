/*
 * Lists the open sync conflicts as replies and settles one of them by a given choice. Settling
 * lists them first, applies the choice in the database and lists again, so the caller gets back
 * what is still open. Both readings leave out conflicts on locked tasks that are not revealed.
 */
#include "orvane/db/store/conflict_choice.hpp"
#include "orvane/commands/tasks/task_bodies.hpp"
#include "orvane/commands/tasks/task_views.hpp"
#include "tasks/task_text.hpp"

namespace orvane::commands::tasks {

Answer<std::vector<ipc::SyncConflictReply>> list_conflict_views(const db::Database& db, const TaskContext& ctx) {
    auto conflicts = db.sync_conflicts();
    if (!conflicts) return std::unexpected(db_failure(conflicts.error()));
    std::vector<ipc::SyncConflictReply> out;
    for (auto& c : *conflicts) {
        auto task = db.load_task(c.task_id);
        if (!task) return std::unexpected(db_failure(task.error()));
        // A conflict whose task cannot be found is not skipped: it stays in the list and shows the
        // local title instead.
        if (*task && (*task)->is_locked && !ctx.is_task_revealed(c.task_id)) continue;
        ipc::SyncConflictReply view;
        // Both comparisons, and the fallback title below, must come before the moves out of `c`,
        // which leave its strings with unspecified content.
        view.on_title = c.local_title != c.remote_title;
        view.on_notes = c.local_notes != c.remote_notes;
        view.conflict_id = std::move(c.conflict_id);
        view.task_id = c.task_id.to_string();
        view.title = *task ? (*task)->title : c.local_title;
        view.local_title = std::move(c.local_title);
        view.remote_title = std::move(c.remote_title);
        view.local_notes = std::move(c.local_notes);
        view.remote_notes = std::move(c.remote_notes);
        view.remote_hlc = std::move(c.remote_hlc);
        out.push_back(std::move(view));
    }
    return out;
}

Answer<std::vector<ipc::SyncConflictReply>> conflicts_resolve_body(TaskContext& ctx, std::string_view conflict_id,
                                                                   std::string_view resolution) {
    using R = std::vector<ipc::SyncConflictReply>;
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    if (!db::is_conflict_choice(resolution)) return std::unexpected(coded_failure(code::conflict_resolution));

    // The list as it stands, so that a failed re-read after the commit can
    // still answer with the resolved conflict taken out.
    auto before = list_conflict_views(*db, ctx);
    // The choice was checked above, so an unknown word never reaches the database.
    auto done = db->settle_sync_conflict(conflict_id, resolution);
    if (!done) return std::unexpected(db_failure_or_not_found(done.error()));
    const bool kept_this = resolution == "keep_local" || resolution == "keep_this";
    // The signal is skipped only when the caller chose this side and the database also reports
    // `keep_local`. Should it report another strategy for that same choice, the change is still
    // announced.
    if (!kept_this || done->strategy != "keep_local") ctx.signal_tasks_changed();
    if (auto after = list_conflict_views(*db, ctx)) return std::move(*after);
    ctx.log().warn("could not read the open conflicts after a resolution");
    // When the earlier reading failed as well, this stays empty and the answer is an empty list
    // rather than an error, because the choice is already stored.
    R rest;
    if (before) {
        for (auto& v : *before)
            if (v.conflict_id != conflict_id) rest.push_back(std::move(v));
    }
    return rest;
}

}  // namespace orvane::commands::tasks
