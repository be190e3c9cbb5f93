// Taking back what an agent did to a task's steps: a step added, changed or
// removed, and the steps put in another order. What still equals the agent's
// result goes back; what somebody changed since stays, with the reason.
// Inside the undo's unit of work; a failure rolls it all back.
#pragma once

#include "ops/op_frame.hpp"
#include "undo/undo_outcome.hpp"

namespace orvane::bridge::undo {

// add_steps, update_step and remove_step.
db::DbResult<UndoOutcome> undo_step_change(db::AgentWork& w, const nlohmann::json& record);
// reorder_steps.
db::DbResult<UndoOutcome> undo_step_order(db::AgentWork& w, const nlohmann::json& record);

}  // namespace orvane::bridge::undo
