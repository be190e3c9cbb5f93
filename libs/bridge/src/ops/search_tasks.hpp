// search_tasks: a page of the tasks the client may see that match every
// filter given, newest first, with the cursor of the next page.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"

namespace orvane::bridge::ops {

OpResult search_tasks(OpContext& ctx, const tools::SearchTasksArgs& args);

}  // namespace orvane::bridge::ops
