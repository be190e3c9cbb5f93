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

inline constexpr std::string_view kRevisionConflict =
    "It changed since you read it. Nothing was saved; here is the current copy.";
// REVISION_CONFLICT with the task's current detail as `current`.
BridgeError conflict_with_current(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                  std::string_view message = kRevisionConflict);

// A task write's answer, read on the work before its commit: `changed`, the
// task detail, and the Today summary when `in_today`. A read that fails
// leaves the detail out (the id instead) with a warning, never the change.
nlohmann::json task_write_answer(OpContext& ctx, db::AgentWork& w, const base::Uuid& id, bool changed, bool in_today);

}  // namespace orvane::bridge::ops
