// A revoked agent taken out of the command-line AI tools whose
// "orvane-todo" registration still runs it ("--client" and its id): the
// registration removed through the tool's own "mcp remove" (or, for Codex
// CLI and Grok Build without their program, from their config.toml), and
// the rule and skill Orvane left there with it. A registration the tool now
// uses for another agent, and what goes with it, stays. Blocking.
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "orvane/base/log.hpp"
#include "orvane/platform/command_runner.hpp"

namespace orvane::bridge::setup {

// The tools (by id) the agent was taken out of.
std::vector<std::string_view> take_agent_out_of_tools(platform::CommandRunner& runner,
                                                      const std::filesystem::path& home,
                                                      const std::filesystem::path& backups,
                                                      std::string_view client_id, const base::Logger& log);

}  // namespace orvane::bridge::setup
