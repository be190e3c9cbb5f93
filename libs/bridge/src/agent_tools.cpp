#include "orvane/bridge/agent_tools.hpp"

#include <array>

namespace orvane::bridge {

std::optional<AgentTool> ToolCatalogue::find(std::string_view name) const {
    for (const auto& t : tools())
        if (t.name == name) return t;
    return std::nullopt;
}

namespace {

constexpr std::array<AgentTool, 2> kMetaTools = {{{"status", kStatusToolId, kMetaScope}, {"help", kHelpToolId, kMetaScope}}};

class MetaTools final : public ToolCatalogue {
public:
    std::span<const AgentTool> tools() const override { return kMetaTools; }

    nlohmann::json tool_record(const AgentTool& tool) const override {
        nlohmann::json schema = {{"type", "object"}, {"additionalProperties", false}};
        if (tool.id == kHelpToolId) {
            schema["properties"] = {{"topic", {{"type", "string"}, {"description", "A topic that help lists."}}}};
            return {{"name", "help"},
                    {"description", "How to use Orvane's tools: without a topic the list of topics, with one its page."},
                    {"inputSchema", schema},
                    {"annotations", {{"readOnlyHint", true}, {"openWorldHint", false}}}};
        }
        schema["properties"] = nlohmann::json::object();
        return {{"name", "status"},
                {"description",
                 "Call first: who this connection is, what it may do, which lists it sees and how many requests are "
                 "left this minute."},
                {"inputSchema", schema},
                {"annotations", {{"readOnlyHint", true}, {"openWorldHint", false}}}};
    }

    ToolOutcome run(const AgentTool&, const AdmittedClient&, const nlohmann::json&, const db::Database&) const override {
        return internal_error();
    }
};

}  // namespace

const ToolCatalogue& meta_tool_catalogue() {
    static const MetaTools tools;
    return tools;
}

}  // namespace orvane::bridge
