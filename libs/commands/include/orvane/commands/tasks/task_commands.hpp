// The task and list commands by name, in the shape of the core table: a body
// takes the task context and the page's call, decodes the arguments in their
// order and runs its blocking work through offload on the context's runtime.
// The shell adapts its context object to TaskContext to serve both tables.
#pragma once

#include <span>
#include <string_view>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/ipc/command_args.hpp"

namespace orvane::commands::tasks {

using TaskCommandBody = ipc::asio::awaitable<Reply> (*)(TaskContext&, Invocation);

struct TaskCommandEntry {
    std::string_view name;
    TaskCommandBody body;
};

// In byte order of the name.
std::span<const TaskCommandEntry> task_command_bodies();

// The same bodies as plain blocking calls over decoded arguments, for a
// caller that is off the main loop already and may block.
struct BlockingTaskEntry {
    std::string_view name;
    Reply (*run)(TaskContext&, const ipc::CommandArgs&);
};
// In byte order of the name.
std::span<const BlockingTaskEntry> blocking_task_bodies();
const TaskCommandEntry* find_task_command(std::string_view name);

// The call's message as JSON text (a repeated key is refused), decoded and
// run on the calling thread: for tools, tests and the headless dispatcher.
Reply call_task_command(TaskContext& ctx, std::string_view name, std::string_view message);
// Runs a body on `runtime` and waits for its reply; never from the runtime's
// own threads.
Reply run_task_command(ipc::Runtime& runtime, TaskContext& ctx, TaskCommandBody body, Invocation call);

}  // namespace orvane::commands::tasks
