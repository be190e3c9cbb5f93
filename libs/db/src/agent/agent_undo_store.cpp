// What the user's Undo of an agent change reads and writes, inside the
// undo's unit of work: the activity page and the undone mark, the task as
// stored (deleted or not), and the lists and tags an agent made on the way.
#include "agent/agent_activity.hpp"
#include "agent/agent_work_impl.hpp"
#include "store/list_repo.hpp"
#include "store/tag_repo.hpp"
#include "store/task_lifecycle.hpp"
#include "store/task_queries.hpp"
#include "store/task_saves.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

// Returned by the writes below when the work has no unit of work.
DbError read_only() { return DbError::internal("an agent read can't write"); }

}  // namespace

DbResult<std::vector<ApiActivity>> AgentWork::activity_page(const std::optional<std::string>& client_id,
                                                            std::optional<std::int64_t> before, std::int64_t limit) {
    return list_activity_page(*impl_->conn, client_id, before, limit);
}
// The mark is written on the unit's own connection, so it is kept or dropped together with the
// undo it belongs to.
DbResult<bool> AgentWork::mark_activity_undone(std::int64_t id, domain::Timestamp now) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::mark_activity_undone(*impl_->conn, id, now);
}
// Also finds deleted tasks, unlike live_task, because an undo may have to look at a task the agent
// deleted.
DbResult<std::optional<domain::Task>> AgentWork::stored_task(const base::Uuid& id) {
    return query_task_any(*impl_->conn, id, impl_->db->env());
}
DbResult<domain::Task> AgentWork::restore_deleted_task(const base::Uuid& id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::restore_deleted_task(*impl_->uow, id);
}
// Takes three versions of the task: the ones before and after the agent's change, and the one to
// save.
DbResult<domain::Task> AgentWork::save_restored_task(const domain::Task& before, const domain::Task& after,
                                                     const domain::Task& task,
                                                     const std::optional<std::vector<base::Uuid>>& tag_ids) {
    if (!impl_->uow) return std::unexpected(read_only());
    return restore_task_version(*impl_->uow, before, after, task, tag_ids);
}
// Removes at most one entry, the newest at or after the given time, so earlier completions of the
// same task stay in the log. False means there was nothing to remove.
DbResult<bool> AgentWork::undo_completion_entry(const base::Uuid& task_id, domain::Timestamp since) {
    if (!impl_->uow) return std::unexpected(read_only());
    auto& conn = *impl_->conn;
    // Going through julianday compares moments rather than text, so two spellings of the same
    // instant compare equal.
    const auto row = TRY(conn.query_optional_text(
        "SELECT id FROM completion_log WHERE task_id = ?1 AND julianday(completed_at) >= julianday(?2) "
        "ORDER BY julianday(completed_at) DESC LIMIT 1",
        task_id.to_string(), stored_instant_text(since)));
    if (!row) return false;
    TRY(conn.execute("DELETE FROM completion_log WHERE id = ?1", *row));
    return true;
}
// Locked, private and finished tasks count too; only deleted ones don't, so zero means the list is
// empty of live tasks.
DbResult<std::int64_t> AgentWork::live_tasks_in_list(const base::Uuid& list_id) {
    return impl_->conn->query_int64("SELECT COUNT(*) FROM tasks WHERE list_id = ?1 AND is_deleted = 0",
                                    list_id.to_string());
}
// Both sides must be live: a removed link or a deleted task doesn't count as a use of the tag.
DbResult<std::int64_t> AgentWork::live_links_of_tag(const base::Uuid& tag_id) {
    return impl_->conn->query_int64(
        "SELECT COUNT(*) FROM task_tags x JOIN tasks t ON t.id = x.task_id "
        "WHERE x.tag_id = ?1 AND x.deleted_at IS NULL AND t.is_deleted = 0",
        tag_id.to_string());
}
// Doesn't check emptiness itself, so the caller must first see zero from live_tasks_in_list. The
// Inbox is passed only because the delete needs a destination.
DbResult<void> AgentWork::remove_list(const base::Uuid& list_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    // Nothing live is left in it, so nothing moves.
    TRY(soft_delete_list(*impl_->uow, list_id, *base::Uuid::parse("00000000-0000-4000-8000-000000000001"),
                         now_instant(impl_->db->env())));
    return {};
}
DbResult<void> AgentWork::remove_tag(const base::Uuid& tag_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return db::remove_tag(*impl_->uow, tag_id);
}

}  // namespace orvane::db
