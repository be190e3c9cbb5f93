/*
 * Folds queued change entries into groups by client and batch, then writes a group as a JSON
 * payload. Groups, actions and ids all keep the order of the entries, so equal input gives equal
 * text.
 */
#include "ops/change_relay.hpp"

#include <algorithm>
#include <unordered_set>

#include "orvane/base/json/writer.hpp"

namespace orvane::bridge::ops {

std::vector<ActivityGroup> group_agent_activity(const std::vector<ChangeEntry>& entries) {
    std::vector<ActivityGroup> groups;
    std::unordered_set<std::int64_t> seen;
    for (const auto& e : entries) {
        // The first entry with an id wins; a later one adds neither its action nor its can_undo.
        if (!seen.insert(e.activity_id).second) continue;
        // Two absent batch ids compare equal, so a client's unbatched entries share a group: ids 1
        // and 3 in batch x and 2 and 4 in none give [1, 3] and [2, 4].
        auto it = std::ranges::find_if(
            groups, [&](const ActivityGroup& g) { return g.client_id == e.client_id && g.batch_id == e.batch_id; });
        if (it == groups.end()) {
            groups.push_back({e.client_id, e.client_name, e.batch_id, {}, {}, false});
            it = groups.end() - 1;
        }
        if (std::ranges::find(it->actions, e.action) == it->actions.end()) it->actions.push_back(e.action);
        it->activity_ids.push_back(e.activity_id);
        // One undoable entry is enough to mark the whole group.
        it->can_undo = it->can_undo || e.can_undo;
    }
    return groups;
}

std::string activity_group_payload(const ActivityGroup& g) {
    std::string out;
    base::json::Writer w(out);
    w.begin_object();
    w.member("client_id", g.client_id);
    w.member("client_name", g.client_name);
    w.member("count", static_cast<std::uint64_t>(g.activity_ids.size()));
    w.key("batch_id");
    if (g.batch_id)
        w.string(*g.batch_id);
    else
        w.null();
    w.key("actions");
    w.begin_array();
    for (const auto& a : g.actions) w.string(a);
    w.end_array();
    w.key("activity_ids");
    w.begin_array();
    for (const auto id : g.activity_ids) w.integer(id);
    w.end_array();
    w.member("can_undo", g.can_undo);
    w.end_object();
    return out;
}

}  // namespace orvane::bridge::ops
