// update_task: some fields of one task changed, the rest kept; null clears
// what can be cleared. One unit of work: the checks, the save, one activity
// entry with the fields sent, and the answer read before the commit.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

OpResult update_task(OpContext& ctx, const tools::UpdateTaskArgs& args);

}  // namespace orvane::bridge::ops
