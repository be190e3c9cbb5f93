// The one-task tools: get_task, and the four state changes (complete,
// reopen, let go, skip a repeat). Each write reads, checks, changes, records
// its activity and builds its answer in one unit of work, so a change is
// never committed behind an answer that says it failed.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

OpResult get_task(OpContext& ctx, const tools::GetTaskArgs& args);
OpResult complete_task(OpContext& ctx, const tools::TaskRefArgs& args);
OpResult reopen_task(OpContext& ctx, const tools::TaskRefArgs& args);
OpResult let_go_task(OpContext& ctx, const tools::LetGoArgs& args);
OpResult skip_repeat(OpContext& ctx, const tools::TaskRefArgs& args);

// The task detail of a task the client may see, on the given work.
std::variant<nlohmann::json, BridgeError> task_detail_value(OpContext& ctx, db::AgentWork& w, const base::Uuid& id);

}  // namespace orvane::bridge::ops
