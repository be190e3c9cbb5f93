// Putting back what an agent changed in a task field group by field group:
// only where the task still holds the agent's value; a newer value stays.
// Inside the undo's unit of work.
#pragma once

#include <span>

#include "ops/op_frame.hpp"
#include "undo/undo_outcome.hpp"

namespace orvane::bridge::undo {

// "a", "a and b", "a, b and c".
std::string join_labels(std::span<const std::string> labels);

// The labels of the field groups, then "steps", in which two tasks differ.
std::vector<std::string> changed_field_groups(const domain::Task& a, const domain::Task& b);

// `before` and `after` as the agent's change left them, `now` the live task.
// Only restored and kept, never a nothing reason.
db::DbResult<UndoOutcome> restore_task_fields(db::AgentWork& w, const db::ApiActivity& row,
                                              const domain::Task& before, const domain::Task& after,
                                              const domain::Task& now);

}  // namespace orvane::bridge::undo
