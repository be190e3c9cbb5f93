#include "orvane/bridge/tools/agent_catalogue.hpp"

#include <array>
#include <exception>
#include <string>

#include "orvane/bridge/tools/catalogue.hpp"
#include "orvane/bridge/tools/tool_arguments.hpp"

namespace orvane::bridge::tools {

namespace {

class AgentCatalogue final : public ToolCatalogue {
public:
    AgentCatalogue() {
        const auto ops = agent_operations();
        for (std::size_t i = 0; i < ops.size(); ++i)
            tools_[i] = {ops[i].name, ops[i].operation(), static_cast<std::uint8_t>(ops[i].permission())};
    }

    std::span<const AgentTool> tools() const override { return tools_; }

    nlohmann::json tool_record(const AgentTool& tool) const override {
        // Without a schema the listing leaves the tool out.
        const auto op = find_tool(tool.name);
        return op ? describe_tool(*op) : nlohmann::json::object();
    }

    ToolOutcome run(const AgentTool& tool, const AdmittedClient&, const nlohmann::json& arguments,
                    const db::Database&) const override {
        const auto op = find_tool(tool.name);
        if (!op) return internal_error();
        try {
            if (auto problems = tool_argument_problems(*op, arguments)) return validation_error(*problems);
        } catch (const std::exception&) {
            // Whatever an agent sends, it gets an answer, not a dropped call.
            return internal_error();
        }
        return tool_not_built(tool.name);
    }

private:
    std::array<AgentTool, tool_count> tools_{};
};

}  // namespace

const ToolCatalogue& agent_tool_catalogue() {
    static const AgentCatalogue catalogue;
    return catalogue;
}

BridgeError validation_error(const FieldProblems& problems) {
    BridgeError e{BridgeErrorCode::validation, std::string(validation_message), std::nullopt, std::nullopt, {}};
    e.fields["fields"] = field_errors_to_json(problems)["fields"];
    return e;
}

BridgeError tool_not_built(std::string_view name) {
    // NOT_FOUND is the table's one code that is final and says "not here";
    // its own hint would send the agent hunting for an id, so it gets its own.
    return {BridgeErrorCode::not_found,
            "This build of Orvane doesn't have the tool " + std::string(name) + " yet.",
            std::nullopt,
            "Don't retry: this build of Orvane can't do that yet; tell the user.",
            {}};
}

}  // namespace orvane::bridge::tools
