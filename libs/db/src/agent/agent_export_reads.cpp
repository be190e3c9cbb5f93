#include <algorithm>
#include <unordered_set>

#include "agent/agent_work_impl.hpp"
#include "orvane/db/store/agent_work.hpp"
#include "store/list_repo.hpp"
#include "store/task_load_all.hpp"

namespace orvane::db {

DbResult<AgentWork::AgentExport> AgentWork::export_content(const AgentLists& lists) {
    static const auto inbox = *base::Uuid::parse("00000000-0000-4000-8000-000000000001");
    auto allowed = [&](const std::optional<base::Uuid>& list) {
        if (!lists) return true;
        const auto id = list ? *list : inbox;
        return std::ranges::find(*lists, id) != lists->end();
    };
    AgentExport out;
    for (auto& l : TRY(query_lists(*impl_->conn)))
        if (allowed(l.id)) out.lists.push_back(std::move(l));
    std::unordered_set<base::Uuid> carried;
    for (auto& t : TRY(load_live_tasks(*impl_->conn, impl_->db->env()))) {
        if (!allowed(t.list_id)) continue;
        if (t.is_locked) {
            ++out.omitted_locked;
            continue;
        }
        carried.insert(t.tag_ids.begin(), t.tag_ids.end());
        out.tasks.push_back(std::move(t));
    }
    for (auto& tag : TRY(tags()))
        if (carried.contains(tag.id)) out.tags.push_back(std::move(tag));
    return out;
}

}  // namespace orvane::db
