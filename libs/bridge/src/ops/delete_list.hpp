// delete_list: an agent never deletes a list itself. The call checks the
// list and where its tasks would go, works out what the deletion would do
// to who sees shared lists, and leaves the request waiting for the user;
// the approved request repeats every check and then deletes.
#pragma once

#include "ops/sharing_snapshot.hpp"
#include "orvane/bridge/tools/list_args.hpp"

namespace orvane::bridge::ops {

OpResult delete_list(OpContext& ctx, const tools::DeleteListArgs& args);

// The approved request, on the runner's unit of work.
OpResult run_approved_delete_list(OpContext& ctx, db::AgentWork& w, const tools::DeleteListPayload& payload);

}  // namespace orvane::bridge::ops
