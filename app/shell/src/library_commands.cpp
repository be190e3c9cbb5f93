#include "orvane/shell/library_commands.hpp"

#include <nlohmann/json.hpp>

#include "orvane/commands/command_table.hpp"
#include "orvane/commands/kit/kit_commands.hpp"
#include "orvane/commands/lock/lock_commands.hpp"
#include "orvane/shell/command_gate.hpp"
#include "orvane/shell/commands.hpp"
#include "orvane/shell/state_task_context.hpp"
#include "orvane/commands/tasks/task_commands.hpp"

namespace orvane::shell {

namespace {

Reply from_library(commands::Reply r) {
    if (r) return std::move(*r);
    return reject(std::move(r).error());
}

// A rejection's JSON string back to its text.
Reply from_ipc(ipc::Reply r) {
    if (r.resolved) return std::move(r.json);
    auto text = nlohmann::json::parse(r.json, nullptr, false);
    return reject(text.is_string() ? text.get<std::string>() : r.json);
}

commands::Invocation invocation_of(const CommandCall& call) {
    return commands::Invocation{call.args, call.request.window};
}

}  // namespace

CommandBodies library_command_bodies(VaultDriver* vault) {
    CommandBodies bodies;
    for (const auto& info : command_table()) {
        const std::string name(info.name);
        // erase_all_data is also a vault command; the kit's body is the one
        // the vault commands call as well.
        const commands::CommandEntry* core = commands::find_core_command(info.name);
        if (!core) core = commands::find_lock_command(info.name);
        if (!core) core = commands::find_kit_command(info.name);
        if (core) {
            bodies[name] = [body = core->body](CommandCall& c) -> Reply {
                if (!c.state) return reject(std::string(kLockedCode));
                return from_library(commands::run_command(c.state->context(), body, invocation_of(c)));
            };
        }
        else if (const auto* task = commands::tasks::find_task_command(info.name)) {
            bodies[name] = [body = task->body](CommandCall& c) -> Reply {
                if (!c.state) return reject(std::string(kLockedCode));
                return from_library(commands::tasks::run_task_command(c.state->runtime(), c.state->task_context(),
                                                                      body, invocation_of(c)));
            };
        }
        else if (vault) {
            // The vault commands answer none for a name that is not theirs.
            bodies[name] = [vault, name](CommandCall& c) -> Reply {
                // The call's own text, which the dispatcher has read and checked.
                auto reply = vault->run_command(c.state, name, c.request.args);
                if (!reply) return reject(not_available_error(name));
                return from_ipc(std::move(*reply));
            };
        }
    }
    return bodies;
}

}  // namespace orvane::shell
