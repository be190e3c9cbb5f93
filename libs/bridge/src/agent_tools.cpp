/*
 * Looks a tool up by exact name and returns a copy of the first match.
 */
#include "orvane/bridge/agent_tools.hpp"

namespace orvane::bridge {

std::optional<AgentTool> ToolCatalogue::find(std::string_view name) const {
    for (const auto& t : tools())
        if (t.name == name) return t;
    return std::nullopt;
}

}  // namespace orvane::bridge
