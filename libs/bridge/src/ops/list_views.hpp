// Lists and list groups as agents see them: the sharing facts shown with
// shared ones, a list's view with its open-task count, and the lists and
// groups a client may use. Read on the request's own unit of work.
#pragma once

#include <map>
#include <unordered_map>

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/views.hpp"
#include "orvane/db/store/agent_list_work.hpp"

namespace orvane::bridge::ops {

// Keyed by ("list" or "group", local id text); live shares only.
using SharingFacts = std::map<std::pair<std::string, std::string>, tools::ShareSummary>;
db::DbResult<SharingFacts> sharing_facts(db::AgentListWork& lw);

tools::AgentListView build_list_view(const domain::List& list, std::uint32_t active_tasks, const SharingFacts& facts);

// NOT_FOUND when the list is gone or outside the client's lists.
std::variant<domain::List, BridgeError> client_list(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id);
std::variant<nlohmann::json, BridgeError> bridge_list_view(OpContext& ctx, db::AgentListWork& lw, const base::Uuid& id);

struct VisibleGroup {
    domain::ListGroup group;
    std::vector<base::Uuid> lists;  // its live lists, in list order
};
// A limited client sees a group only when it is empty or holds one of its lists.
std::variant<VisibleGroup, BridgeError> visible_list_group(OpContext& ctx, db::AgentListWork& lw,
                                                           const base::Uuid& id);

// A name another live item already has: NAME_TAKEN, naming it only when the
// client may see it.
BridgeError list_name_taken(OpContext& ctx, const domain::List& holder, std::string_view name);

}  // namespace orvane::bridge::ops
