// The task and list commands by name: a body takes the task context and the
// call's arguments, decoded in their order, and blocks until it answers. The
// shell adapts its context object to TaskContext to serve both tables.
#pragma once

#include <span>
#include <string_view>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/ipc/command_args.hpp"

namespace orvane::commands::tasks {

// A body as a plain blocking call over decoded arguments; the caller is off
// the main loop already and may block.
struct BlockingTaskEntry {
    std::string_view name;
    Reply (*run)(TaskContext&, const ipc::CommandArgs&);
};
// In byte order of the name.
std::span<const BlockingTaskEntry> blocking_task_bodies();

}  // namespace orvane::commands::tasks
