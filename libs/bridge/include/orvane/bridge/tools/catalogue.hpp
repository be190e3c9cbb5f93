// The 44 tools an agent lists, in catalogue order: name, operation number,
// permission, description, hints and input schema. The same for every
// connection and transport; what a connection may call is decided when a
// call is dispatched. Built on demand from constant tables; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::bridge::tools {

enum class ToolPermission : std::uint8_t {
    read = 0,
    write = 1,
    remove = 2,  // the permission word is "delete"
    import = 3,
    export_encrypted = 4,
    export_plain = 5,
    share = 6,
    none = 255,
};

struct AgentOperation {
    std::string_view name;
    // Low byte the operation number, high byte the permission code.
    std::uint16_t packed;

    std::uint8_t operation() const { return static_cast<std::uint8_t>(packed & 0xFF); }
    ToolPermission permission() const { return static_cast<ToolPermission>(packed >> 8); }
};

inline constexpr std::size_t tool_count = 44;

std::span<const AgentOperation, tool_count> agent_operations();
// Byte for byte: no case folding, no trimming, no prefix match.
std::optional<AgentOperation> find_tool(std::string_view name);

bool is_read_only(const AgentOperation& op);
// Present only for tools that are not read-only.
std::optional<bool> destructive_hint(const AgentOperation& op);
std::string_view tool_description(std::uint8_t operation);

// Operation number 0..43 to its input schema (keys in byte order).
nlohmann::json tool_input_schema(std::uint8_t operation);
// The schema of one create_tasks item and one add_steps step.
nlohmann::json task_item_schema();
nlohmann::json step_item_schema();

// One tools/list record: name, description, inputSchema, annotations.
nlohmann::json describe_tool(const AgentOperation& op);

}  // namespace orvane::bridge::tools
