/*
 * Turns stored tasks into the views that are handed out and refuses work on locked ones. The views
 * and the first guard both ask the TaskContext whether a locked task is revealed; the guard for AI
 * use refuses a locked task without asking. Database errors leave here as ipc failures.
 */
#include "orvane/commands/tasks/task_views.hpp"

#include "orvane/domain/tag_names.hpp"
#include "orvane/ipc/db_errors.hpp"
#include "orvane/ipc/error_codes.hpp"

namespace orvane::commands::tasks {

ipc::Failure db_failure(const db::DbError& e) { return ipc::db_error_failure(e); }

ipc::Failure db_failure_or_not_found(const db::DbError& e) { return ipc::db_error_or_not_found_failure(e); }

std::vector<domain::TaskView> build_task_views(const db::Database& db, const TaskContext& ctx,
                                               std::vector<domain::Task> tasks) {
    std::vector<domain::Tag> tags;
    // A failed tag read is not reported: the names are then built from an empty list and the tasks
    // still come back.
    if (auto read = db.tags()) tags = std::move(*read);
    const domain::TagNames names(tags);
    std::vector<domain::TaskView> views;
    views.reserve(tasks.size());
    for (auto& task : tasks) {
        // Worked out before the task is moved into its view, because it needs the lock flag and
        // the id.
        const bool revealed = !task.is_locked || ctx.is_task_revealed(task.id);
        views.push_back(domain::make_task_view(std::move(task), names, revealed));
    }
    return views;
}

domain::TaskView build_task_view(const db::Database& db, const TaskContext& ctx, domain::Task task) {
    std::vector<domain::Task> one;
    one.push_back(std::move(task));
    // One task in gives exactly one view out, so front() has an element.
    return std::move(build_task_views(db, ctx, std::move(one)).front());
}

ipc::Outcome<void> ensure_task_not_hidden(const db::Database& db, const TaskContext& ctx,
                                                const base::Uuid& task_id) {
    auto task = db.load_task(task_id);
    if (!task) return std::unexpected(db_failure(task.error()));
    // A task that does not exist passes, since this guard answers only for hidden ones.
    if (*task && (*task)->is_locked && !ctx.is_task_revealed(task_id))
        return std::unexpected(ipc::Failure::bare(ipc::bare::task_locked));
    return {};
}

ipc::Outcome<void> ensure_task_unlocked_for_ai(const db::Database& db, std::optional<std::string_view> task_id) {
    if (!task_id) return {};
    auto id = base::Uuid::parse(*task_id);
    if (!id) return {};
    auto task = db.load_task(*id);
    // An unreadable task may well be locked: its texts must not go out.
    if (!task) return std::unexpected(ipc::Failure::bare(ipc::bare::task_locked));
    if (*task && (*task)->is_locked) return std::unexpected(ipc::Failure::bare(ipc::bare::task_locked));
    return {};
}

}  // namespace orvane::commands::tasks
