// The tools agents may call, as the bridge's request handling sees them:
// each name with its tool id and scope byte (255: every client may call
// it), its MCP tool record, and the operation behind it. The running
// bridge serves the whole catalogue (tools/agent_catalogue.hpp).
// Implementations are read-only and safe from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "orvane/bridge/bridge_error.hpp"
#include "orvane/db/database.hpp"

namespace orvane::bridge {

inline constexpr std::uint8_t kMetaScope = 255;
inline constexpr std::uint8_t kStatusToolId = 0;
inline constexpr std::uint8_t kHelpToolId = 2;

struct AgentTool {
    std::string_view name;
    std::uint8_t id = 0;
    std::uint8_t scope = kMetaScope;
};

using ToolOutcome = std::variant<nlohmann::json, BridgeError>;

// What an operation learns of the client that called it.
struct AdmittedClient {
    db::ApiClient record;
};

class ToolCatalogue {
public:
    virtual ~ToolCatalogue() = default;
    // In catalogue order; `status` first.
    virtual std::span<const AgentTool> tools() const = 0;
    // The MCP tool record: name, description, inputSchema, annotations.
    virtual nlohmann::json tool_record(const AgentTool& tool) const = 0;
    // Every tool but the two meta tools the request handling answers.
    virtual ToolOutcome run(const AgentTool& tool, const AdmittedClient& client, const nlohmann::json& arguments,
                            const db::Database& database) const = 0;

    // Byte for byte, case and all.
    std::optional<AgentTool> find(std::string_view name) const;
};

}  // namespace orvane::bridge
