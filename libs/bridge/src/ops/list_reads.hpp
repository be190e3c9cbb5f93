// list_lists pages through the lists an agent may see, in the sidebar's order.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"

namespace orvane::bridge::ops {

OpResult list_lists(OpContext& ctx, const tools::ListListsArgs& args);

}  // namespace orvane::bridge::ops
