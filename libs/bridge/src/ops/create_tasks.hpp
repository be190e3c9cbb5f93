// create_tasks: 1 to 100 tasks in one unit of work, each item in its own
// savepoint so a refused item is undone alone, each leaving one activity
// row of the call's batch; a retried call is answered from those rows.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

OpResult create_tasks(OpContext& ctx, const tools::CreateTasksArgs& args);

}  // namespace orvane::bridge::ops
