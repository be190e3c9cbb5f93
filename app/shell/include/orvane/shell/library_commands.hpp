// The dispatcher's bodies from the libraries' command tables: the core,
// task, app lock and Recovery Kit commands on the state's command context,
// the vault commands on the vault driver. A command no table has stays unanswered
// (NOT_AVAILABLE). Built once at start; the bodies run on any worker.
#pragma once

#include "orvane/shell/dispatcher.hpp"
#include "orvane/shell/vault_driver.hpp"

namespace orvane::shell {

// `vault` may be null: the vault commands are then not answered.
CommandBodies library_command_bodies(VaultDriver* vault);

}  // namespace orvane::shell
