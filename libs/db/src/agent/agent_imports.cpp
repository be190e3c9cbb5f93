// An agent's import goes through the import store as the user's does, in
// the approval's (or the undo's) unit of work.
#include "agent/agent_work_impl.hpp"
#include "core/connection.hpp"
#include "store/import_store.hpp"

namespace orvane::db {

DbResult<BatchWriteOutcome> AgentWork::write_import_batch(const ImportBatchWrite& write) {
    if (!impl_->uow) return std::unexpected(DbError::internal("an agent read can't write"));
    return db::write_import_batch(*impl_->uow, write);
}

DbResult<std::uint64_t> AgentWork::roll_back_import_batch(std::string_view batch_id) {
    if (!impl_->uow) return std::unexpected(DbError::internal("an agent read can't write"));
    return db::roll_back_import_batch(*impl_->uow, batch_id);
}

DbResult<AgentWork::HeldBackTasks> AgentWork::locked_and_deleted_tasks() {
    auto st = TRY(impl_->conn->prepare("SELECT id, is_locked, is_deleted FROM tasks WHERE is_locked = 1 OR is_deleted = 1"));
    HeldBackTasks out;
    while (TRY(st.step())) {
        const auto id = base::Uuid::parse(TRY(st.text(0)));
        if (!id) continue;
        (TRY(st.int64(2)) != 0 ? out.deleted : out.locked).push_back(*id);
    }
    return out;
}

}  // namespace orvane::db
