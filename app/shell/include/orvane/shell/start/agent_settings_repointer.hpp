// The renamed-program follow-up's repointer: the agent bridge's rewrite of
// the AI tools' settings that still run the old program file.
#pragma once

#include <memory>

#include "orvane/shell/start/renamed_program.hpp"

namespace orvane::shell {

std::shared_ptr<AgentSettingsRepointer> bridge_settings_repointer();

}  // namespace orvane::shell
