// The list group tools: list_list_groups, create_list_group,
// update_list_group (a rename, which never changes who sees what) and
// delete_list_group (its lists stay, ungrouped). Creating or deleting a
// group compares the sharing before and after, as list changes do.
#pragma once

#include "ops/list_writes.hpp"

namespace orvane::bridge::ops {

struct GroupCreated {
    base::Uuid id;
};
using CreateGroupRun = std::variant<GroupCreated, ListReplayed, NeedsApproval, BridgeError>;
struct GroupDeleted {
    base::Uuid id;
    std::uint64_t lists = 0;
};
using DeleteGroupRun = std::variant<GroupDeleted, NeedsApproval, BridgeError>;

CreateGroupRun run_create_list_group(OpContext& ctx, db::AgentWork& w, const tools::CreateListGroupArgs& args,
                                     std::span<const tools::ShareChange> approved);
DeleteGroupRun run_delete_list_group(OpContext& ctx, db::AgentWork& w, const tools::ListGroupRefArgs& args,
                                     std::span<const tools::ShareChange> approved);

// The group as list_list_groups shows it.
std::variant<nlohmann::json, BridgeError> group_view(OpContext& ctx, db::AgentWork& w, const base::Uuid& id);

OpResult list_list_groups(OpContext& ctx, const nlohmann::json& arguments);
OpResult create_list_group(OpContext& ctx, const nlohmann::json& arguments);
OpResult update_list_group(OpContext& ctx, const tools::UpdateListGroupArgs& args);
OpResult delete_list_group(OpContext& ctx, const nlohmann::json& arguments);

}  // namespace orvane::bridge::ops
