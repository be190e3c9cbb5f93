// The step tools: update_step renames a step or ticks it off, remove_step
// takes one away, reorder_steps puts all of a task's steps in a new order,
// and add_steps adds up to 100 at the end, each saved or refused on its own.
// Each runs in one unit of work with its activity entries and builds its
// answer before the commit.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"

namespace orvane::bridge::ops {

OpResult update_step(OpContext& ctx, const tools::UpdateStepArgs& args);
OpResult remove_step(OpContext& ctx, const tools::StepRefArgs& args);
OpResult reorder_steps(OpContext& ctx, const tools::ReorderStepsArgs& args);
OpResult add_steps(OpContext& ctx, const tools::AddStepsArgs& args);

// The step's view among a task detail's steps, by id.
std::optional<nlohmann::json> step_view_in(const nlohmann::json& detail, const base::Uuid& step_id);

}  // namespace orvane::bridge::ops
