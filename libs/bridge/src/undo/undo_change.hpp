// Taking back one change an agent made, as far as it is still safe: what
// still equals the agent's result goes back, what somebody changed since
// stays. Inside the caller's unit of work; a failure rolls it all back.
#pragma once

#include "ops/op_frame.hpp"
#include "undo/undo_outcome.hpp"

namespace orvane::bridge::undo {

db::DbResult<UndoOutcome> undo_agent_change(db::AgentWork& w, const db::ApiActivity& row,
                                            const nlohmann::json& record, domain::Timestamp now);

// An id member usable as one: a text that reads as a UUID.
std::optional<base::Uuid> record_id(const nlohmann::json& record, std::string_view key);

}  // namespace orvane::bridge::undo
