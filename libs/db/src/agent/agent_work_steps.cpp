/*
 * Carries out an agent's task and step calls by passing them to the shared store functions with
 * the handles held in impl_. A null uow marks a read: the calls that write then return the
 * read_only error before they reach the store, and otherwise they join the open unit of work. The
 * lookups go through conn, which has to be set for reads and writes alike.
 */
#include "orvane/db/store/agent_work.hpp"

#include "agent/agent_work_impl.hpp"
#include "store/step_writes.hpp"
#include "store/tag_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_queries.hpp"
#include "store/task_writes.hpp"

namespace orvane::db {

namespace {

DbError read_only() { return DbError::internal("an agent read can't write"); }

}  // namespace

DbResult<domain::Task> AgentWork::update_task(const domain::Task& task,
                                              const std::optional<std::vector<base::Uuid>>& tag_ids) {
    if (!impl_->uow) return std::unexpected(read_only());
    return update_task_and_record(*impl_->uow, task, tag_ids);
}
DbResult<void> AgentWork::remove_step(const base::Uuid& step_id) {
    if (!impl_->uow) return std::unexpected(read_only());
    return delete_step(*impl_->uow, step_id);
}
DbResult<void> AgentWork::order_steps(const base::Uuid& task_id, std::span<const base::Uuid> step_ids) {
    if (!impl_->uow) return std::unexpected(read_only());
    return store_step_order(*impl_->uow, task_id, step_ids);
}
DbResult<std::vector<std::pair<base::Uuid, std::string>>> AgentWork::step_clocks(const base::Uuid& task_id) {
    auto clocks = TRY(list_step_clocks(*impl_->conn, task_id));
    return std::vector<std::pair<base::Uuid, std::string>>(clocks.begin(), clocks.end());
}
DbResult<std::vector<std::pair<base::Uuid, std::string>>> AgentWork::step_titles(const base::Uuid& task_id) {
    return list_step_titles(*impl_->conn, task_id);
}
DbResult<std::vector<domain::Task>> AgentWork::dated_tasks(const AgentLists& lists) {
    // Besides the connection this needs the database handle, whose env goes to the query together
    // with the lists.
    return list_upcoming_tasks(*impl_->conn, lists, impl_->db->env());
}
DbResult<std::vector<domain::Tag>> AgentWork::tag_rows_named(std::string_view name) {
    return tags_with_name(*impl_->conn, name);
}

}  // namespace orvane::db
