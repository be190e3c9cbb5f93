// What saving a task's steps teaches quick capture: the kind of task the
// user chose in the step suggestions, remembered for the title's words when
// it corrects what the recipes would pick, once per task. Blocking (a few
// reads and writes); call from a command's blocking body.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvane/commands/tasks/capture_habits.hpp"
#include "orvane/commands/tasks/task_payload.hpp"

namespace orvane::commands::tasks {

// The learning rows' key that marks a task as having taught its kind.
std::string step_kind_task_key(const base::Uuid& task_id);

// The title's words a taught kind is kept under: the capture keywords the
// lookup reads, less those the engine's own pick already matches by its
// triggers (they would teach nothing), none longer than 48 characters, at
// most 14.
std::vector<std::string> taught_step_kind_words(std::string_view title, const std::optional<std::string>& pick,
                                                std::string_view language_tag);

// Never fails the save: any failure only ends the teaching.
void teach_step_kind(TaskContext& ctx, const db::Database& db, const base::Uuid& task_id,
                     const StepKindPayload& kind);

}  // namespace orvane::commands::tasks
