// A task command's body called by its name, the way the program's registry
// finds it, with its message as JSON text (a repeated key is refused), on the
// calling thread.
#pragma once

#include <string>
#include <string_view>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/tasks.hpp"
#include "orvane/commands/tasks/task_commands.hpp"
#include "orvane/testing/find_row.hpp"

namespace orvane::testing {

inline commands::Reply call_task_command(commands::tasks::TaskContext& ctx, std::string_view name,
                                         std::string_view message) {
    const auto* entry = find_row(commands::tasks::blocking_task_bodies(), name);
    if (!entry) return std::unexpected("command " + std::string(name) + " not found");
    auto args = ipc::CommandArgs::parse(name, message);
    if (!args) return std::unexpected(std::move(args).error());
    return entry->run(ctx, *args);
}

}  // namespace orvane::testing
