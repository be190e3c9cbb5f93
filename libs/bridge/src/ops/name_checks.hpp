// Names are unique where agents meet them: task titles among the open tasks
// of one list, step titles within one task, list and tag names everywhere.
// The checks the task and step writes run before they save, and check_name,
// which asks ahead. A conflict with something the client may not see is
// reported without saying what it is. On the caller's work.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"
#include "orvane/bridge/tools/views.hpp"

namespace orvane::bridge::ops {

// A step this call saved already, checked before the store's steps.
struct AddedStep {
    std::string key;
    tools::NamedRef ref;
};

// NOT_FOUND unless the list is live and the client may use it.
std::optional<BridgeError> require_usable_list(OpContext& ctx, db::AgentWork& w, const base::Uuid& list_id);

// DUPLICATE_TASK when another open task of the list has the title's key;
// a task keeping its title (any case or spacing) in its own list passes.
std::optional<BridgeError> check_task_title_free(OpContext& ctx, db::AgentWork& w, std::string_view title,
                                                 const base::Uuid& list_id, const domain::Task* own,
                                                 bool allow_duplicate);

// DUPLICATE_STEP when another step of the task (or one of `added`) has the
// title's key; NOT_FOUND when the client can't see the task.
std::optional<BridgeError> check_step_title_free(OpContext& ctx, db::AgentWork& w, const base::Uuid& task_id,
                                                 std::string_view title, const domain::Subtask* renamed,
                                                 bool allow_duplicate, std::span<const AddedStep> added = {});

// DUPLICATE_STEP naming the first of `known` (a task's steps, in step order)
// whose key the title has.
std::optional<BridgeError> step_title_taken(std::string_view title, std::span<const AddedStep> known);

OpResult check_name(OpContext& ctx, const tools::CheckNameArgs& args);

}  // namespace orvane::bridge::ops
