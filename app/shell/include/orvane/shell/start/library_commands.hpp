// The dispatcher's bodies: every row of the command registry, run on the
// state's command context and task context and the vault driver's boot
// commands, and the program's own update commands. A command the registry
// does not hold stays unanswered (NOT_AVAILABLE). The program and
// orvane-invoke both build their bodies here; the bodies run on any worker.
#pragma once

#include "orvane/commands/registry.hpp"
#include "orvane/shell/commands/dispatcher.hpp"
#include "orvane/shell/updates/update_commands.hpp"
#include "orvane/shell/start/vault_driver.hpp"

namespace orvane::shell {

// What the registry's bodies run on for one call.
commands::Services services_of(AppState* state, VaultDriver* vault);

// `vault` may be null: the vault commands are then not answered.
CommandBodies library_command_bodies(VaultDriver* vault);
// The library bodies and the update commands: the program's whole table.
CommandBodies program_command_bodies(VaultDriver& vault, UpdateService& updates);

}  // namespace orvane::shell
