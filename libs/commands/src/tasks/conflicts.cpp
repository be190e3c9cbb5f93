#include <algorithm>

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
        if (*task && (*task)->is_locked && !ctx.is_task_revealed(c.task_id)) continue;
        ipc::SyncConflictReply view;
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

Answer<bool> remote_text_already_here(const db::Database& db, std::string_view conflict_id) {
    auto conflicts = db.sync_conflicts();
    if (!conflicts) return std::unexpected(db_failure_or_not_found(conflicts.error()));
    auto it = std::find_if(conflicts->begin(), conflicts->end(),
                           [&](const db::SyncConflict& c) { return c.conflict_id == conflict_id; });
    if (it == conflicts->end()) return std::unexpected(bare_text(ipc::bare::not_found));
    auto task = db.load_task(it->task_id);
    if (!task) return std::unexpected(db_failure_or_not_found(task.error()));
    if (!*task) return std::unexpected(bare_text(ipc::bare::not_found));
    const bool title_here = it->remote_title == it->local_title || it->remote_title == (*task)->title;
    const bool notes_here = it->remote_notes == it->local_notes || it->remote_notes == (*task)->description;
    return title_here && notes_here;
}

Answer<std::vector<ipc::SyncConflictReply>> conflicts_resolve_body(TaskContext& ctx, std::string_view conflict_id,
                                                                   std::string_view resolution) {
    using R = std::vector<ipc::SyncConflictReply>;
    auto db = ctx.database();
    if (!db) return std::unexpected(locked_text());
    const bool local = resolution == "keep_local" || resolution == "keep_this";
    const bool remote = resolution == "keep_remote" || resolution == "keep_other";
    const bool both = resolution == "keep_both";
    if (!local && !remote && !both) return std::unexpected(coded_failure(code::conflict_resolution));

    std::string_view strategy = "keep_local";
    if (remote || both) {
        auto here = remote_text_already_here(*db, conflict_id);
        if (!here) return std::unexpected(std::move(here).error());
        // With the other device's texts already on the task, keeping them
        // means writing nothing; a copy for "both" takes this computer's.
        if (remote) strategy = *here ? "keep_local" : "keep_remote";
        else strategy = *here ? "keep_both_local_text" : "keep_both";
    }
    // The list as it stands, so that a failed re-read after the commit can
    // still answer with the resolved conflict taken out.
    auto before = list_conflict_views(*db, ctx);
    auto done = db->resolve_sync_conflict(conflict_id, strategy);
    if (!done) return std::unexpected(db_failure_or_not_found(done.error()));
    if (!local) ctx.signal_tasks_changed();
    if (auto after = list_conflict_views(*db, ctx)) return std::move(*after);
    ctx.log().warn("could not read the open conflicts after a resolution");
    R rest;
    if (before) {
        for (auto& v : *before)
            if (v.conflict_id != conflict_id) rest.push_back(std::move(v));
    }
    return rest;
}

}  // namespace orvane::commands::tasks
