/*
 * Gathers the content an agent may export, limited to its allowed lists when a set is given. Lists
 * and tasks are filtered first, and tags, list members and groups are then narrowed to fit what
 * was kept. Locked tasks are left out and counted, and their completion log entries are left out
 * as well. It writes nothing and needs no unit of work.
 */
#include <algorithm>
#include <unordered_set>

#include "agent/agent_work_impl.hpp"
#include "orvane/db/store/agent_work.hpp"
#include "store/group_repo.hpp"
#include "store/list_repo.hpp"
#include "store/store_list_ops.hpp"
#include "store/tag_repo.hpp"
#include "store/task_children.hpp"
#include "store/task_load_all.hpp"
#include "store/task_reads.hpp"
#include "store/task_rows.hpp"

namespace orvane::db {

namespace {

// Stands in for a missing list id, in the task filter and in the completion log query alike, so
// both treat such entries as belonging to this list.
constexpr std::string_view kInboxId = "00000000-0000-4000-8000-000000000001";

// In the order of the page's own read, so that both exports of the same
// data list the same entries alike.
DbResult<std::vector<domain::CompletionLogEntry>> visible_completion_log(Connection& conn, const SqlValue& scope,
                                                                         const DbEnv& env) {
    // NOT EXISTS keeps the entries whose task row is gone and hides those of a locked one. A NULL
    // ?1 turns the list filter off.
    auto st = TRY(conn.prepare(
        "SELECT c.id, c.task_id, c.list_id, c.title, c.status, c.completed_at, c.estimated_minutes, "
        "c.actual_minutes, c.emotional_weight, c.reflection_note FROM completion_log c "
        "WHERE NOT EXISTS (SELECT 1 FROM tasks t WHERE t.id = c.task_id AND t.is_locked = 1) "
        "AND (?1 IS NULL OR COALESCE(c.list_id, ?2) IN (SELECT value FROM json_each(?1))) "
        "ORDER BY julianday(c.completed_at) DESC, c.completed_at DESC"));
    const SqlValue p[] = {scope, SqlValue(std::string(kInboxId))};
    TRY(st.bind_values(p));
    return read_rows(st, env, "completion log entry", read_completion_log_row);
}

}  // namespace

DbResult<AgentWork::AgentExport> AgentWork::export_content(const AgentLists& lists) {
    static const auto inbox = *base::Uuid::parse(kInboxId);
    // No set at all allows everything, while a set that is present but empty allows nothing.
    auto allowed = [&](const std::optional<base::Uuid>& list) {
        if (!lists) return true;
        const auto id = list ? *list : inbox;
        return std::ranges::find(*lists, id) != lists->end();
    };
    auto& conn = *impl_->conn;
    const auto& env = impl_->db->env();
    AgentExport out;
    for (auto& l : TRY(query_lists(conn)))
        if (allowed(l.id)) out.lists.push_back(std::move(l));
    for (auto& t : TRY(load_live_tasks(conn, env))) {
        if (!allowed(t.list_id)) continue;
        // Checked after the list filter, so the count doesn't reveal locked tasks in lists outside
        // the agent's scope.
        if (t.is_locked) {
            ++out.omitted_locked;
            continue;
        }
        out.tasks.push_back(std::move(t));
    }
    // The tags no live task wears and those of the tasks shown, by name as
    // the page's export lists them; a task keeps only the tags that go along.
    std::unordered_set<base::Uuid> visible;
    for (auto& [tag, clock] : TRY(list_live_tags(conn, lists, env))) {
        visible.insert(tag.id);
        out.tags.push_back(std::move(tag));
    }
    // Folds A to Z and leaves other bytes alone, so "art" sorts before "Work". The stable sort
    // keeps "Home" and "home" in the order they were read.
    const auto folded = [](const std::string& name) {
        std::string out = name;
        for (auto& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    std::ranges::stable_sort(out.tags, {}, [&](const domain::Tag& t) { return folded(t.name); });
    // Runs once the visible tags are known, so no exported task refers to a tag missing from the
    // export.
    for (auto& t : out.tasks) std::erase_if(t.tag_ids, [&](const base::Uuid& id) { return !visible.contains(id); });

    const SqlValue scope = lists ? SqlValue(uuid_array_json(*lists)) : SqlValue{};
    out.completion_log = TRY(visible_completion_log(conn, scope, env));
    std::vector<base::Uuid> kept;
    std::unordered_set<base::Uuid> grouped;
    for (const auto& l : out.lists) {
        kept.push_back(l.id);
        // A group goes along when at least one exported list belongs to it, so a group without
        // such a list is left out.
        if (l.group_id) grouped.insert(*l.group_id);
    }
    for (auto& [list_id, member] : TRY(query_list_members(conn, kept, env))) out.members.push_back(std::move(member));
    for (auto& g : TRY(query_list_groups(conn, env)))
        if (grouped.contains(g.id)) out.list_groups.push_back(std::move(g));
    return out;
}

}  // namespace orvane::db
