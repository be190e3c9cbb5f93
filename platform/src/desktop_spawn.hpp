// Starts a desktop tool without a shell and waits for it. Internal to the
// platform layers; any thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvane::platform::detail {

// The tool's exit status, or none when it could not be started (or was
// killed by a signal).
std::optional<int> run_tool(const std::vector<std::string>& argv);

}  // namespace orvane::platform::detail
