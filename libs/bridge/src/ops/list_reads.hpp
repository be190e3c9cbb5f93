// The read tools an agent finds its way with before it writes: list_lists
// pages through the lists it may see in the sidebar's order, check_name says
// whether a name is free where it would go and who has it.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"

namespace orvane::bridge::ops {

OpResult list_lists(OpContext& ctx, const tools::ListListsArgs& args);
OpResult check_name(OpContext& ctx, const tools::CheckNameArgs& args);

}  // namespace orvane::bridge::ops
