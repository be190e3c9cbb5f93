// Taking back what an agent did to lists, list groups and tags: what still
// equals the agent's result goes back; what somebody changed since (a name,
// a flag, a list put into or out of a group) stays, with the reason.
// Inside the undo's unit of work; a failure rolls it all back.
#pragma once

#include "ops/op_frame.hpp"
#include "undo/undo_outcome.hpp"

namespace orvane::bridge::undo {

db::DbResult<UndoOutcome> undo_list_change(db::AgentWork& w, const nlohmann::json& record);
db::DbResult<UndoOutcome> undo_group_change(db::AgentWork& w, const nlohmann::json& record);
db::DbResult<UndoOutcome> undo_tag_change(db::AgentWork& w, const nlohmann::json& record);

}  // namespace orvane::bridge::undo
