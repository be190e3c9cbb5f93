// A command's body called by its name, the way the program's registry finds it.
#pragma once

#include <string>
#include <string_view>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/commands/tasks.hpp"
#include "orvane/commands/tasks/task_commands.hpp"
#include "orvane/testing/find_row.hpp"

namespace orvane::bench {

// Finds a task command by name, parses the message into its arguments and runs it on the caller's
// context; an unknown name or a message that fails to parse returns an error before the command
// runs.
inline commands::Reply call_task_command(commands::tasks::TaskContext& ctx, std::string_view name,
                                        std::string_view message) {
    const auto* entry = testing::find_row(commands::tasks::blocking_task_bodies(), name);
    if (!entry) return std::unexpected("command " + std::string(name) + " not found");
    auto args = ipc::CommandArgs::parse(name, message);
    if (!args) return std::unexpected(std::move(args).error());
    return entry->run(ctx, *args);
}

// Returns the table's entry without running it, so the caller supplies the context and must check
// for null.
inline const commands::CommandEntry* find_lock_command(std::string_view name) {
    return testing::find_row(commands::lock_command_bodies(), name);
}

}  // namespace orvane::bench
