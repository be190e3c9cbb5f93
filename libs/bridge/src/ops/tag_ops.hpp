// The tag tools: list_tags pages through the tags a client may see by name;
// create_tag, rename_tag and delete_tag (off every task, then gone) each
// write in one unit of work with their activity row. A tag only tasks the
// client can't see carry is answered as if it weren't there.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"

namespace orvane::bridge::ops {

OpResult list_tags(OpContext& ctx, const tools::ListTagsArgs& args);
OpResult create_tag(OpContext& ctx, const tools::CreateTagArgs& args);
OpResult rename_tag(OpContext& ctx, const tools::RenameTagArgs& args);
OpResult delete_tag(OpContext& ctx, const tools::TagRefArgs& args);

}  // namespace orvane::bridge::ops
