/*
 * Builds the map from command name to body, joining the registered library commands with the
 * updater's own.
 */
#include "orvane/shell/start/library_commands.hpp"

#include "orvane/shell/commands/commands.hpp"
#include "orvane/shell/commands/state_task_context.hpp"

namespace orvane::shell {

commands::Services services_of(AppState* state, VaultDriver* vault) {
    commands::Services s;
    if (state) {
        s.context = &state->context();
        s.tasks = &state->task_context();
    }
    if (vault) s.vault = &vault->commands_for(state);
    return s;
}

CommandBodies library_command_bodies(VaultDriver* vault) {
    CommandBodies bodies;
    for (const auto& info : command_table()) {
        const commands::Registered* row = commands::find_registered(info.name);
        // Commands of the boot library are left out when there is no vault to serve them.
        if (!row || (row->library == "boot" && !vault)) continue;
        bodies[std::string(info.name)] = [row, vault](CommandCall& c) -> Reply {
            // Services are built anew for each call, from the state that call carries. The
            // captured vault pointer must outlive the map.
            return row->run(services_of(c.state, vault), {c.args, c.request.args, c.request.window, c.by_key, c.pieces,
                                                          c.request.open_tasks_first});
        };
    }
    return bodies;
}

CommandBodies program_command_bodies(VaultDriver& vault, UpdateService& updates) {
    auto bodies = library_command_bodies(&vault);
    // On a shared name the updater's body replaces the library's.
    for (auto& [name, body] : updates.command_bodies()) bodies[name] = std::move(body);
    return bodies;
}

}  // namespace orvane::shell
