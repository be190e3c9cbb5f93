// A catalogue of `status` and `help` alone, the two tools the request
// handling answers itself: for tests of that handling.
#pragma once

#include <array>

#include "orvane/bridge/agent_tools.hpp"

namespace orvane::testing {

// The two records live in a member array, so the span from tools() is valid only as long as the
// object is.
class MetaTools final : public bridge::ToolCatalogue {
public:
    std::span<const bridge::AgentTool> tools() const override { return tools_; }

    // Whatever isn't the help tool is described as status, so a third entry in the array would
    // need its own branch here.
    nlohmann::json tool_record(const bridge::AgentTool& tool) const override {
        nlohmann::json schema = {{"type", "object"}, {"additionalProperties", false}};
        if (tool.id == bridge::kHelpToolId) {
            schema["properties"] = {{"topic", {{"type", "string"}, {"description", "A topic that help lists."}}}};
            return {{"name", "help"},
                    {"description", "How to use Orvane's tools: without a topic the list of topics, with one its page."},
                    {"inputSchema", schema},
                    {"annotations", {{"readOnlyHint", true}, {"openWorldHint", false}}}};
        }
        // The key is set even though status takes no arguments; with additionalProperties false
        // the schema then accepts only an empty object.
        schema["properties"] = nlohmann::json::object();
        return {{"name", "status"},
                {"description",
                 "Call first: who this connection is, what it may do, which lists it sees and how many requests are "
                 "left this minute."},
                {"inputSchema", schema},
                {"annotations", {{"readOnlyHint", true}, {"openWorldHint", false}}}};
    }

    // Neither tool is meant to arrive here, so a call that does shows up in a test as an internal
    // error.
    bridge::ToolOutcome run(const bridge::AgentTool&, const bridge::AdmittedClient&, const nlohmann::json&, const db::Database&) const override {
        return bridge::internal_error();
    }

private:
    std::array<bridge::AgentTool, 2> tools_{{{"status", bridge::kStatusToolId, bridge::kMetaScope},
                                              {"help", bridge::kHelpToolId, bridge::kMetaScope}}};
};

// Built on the first call and kept until the program ends, so callers may hold the reference.
// Being inline, the function shares one instance between all test sources.
inline const bridge::ToolCatalogue& meta_tool_catalogue() {
    static const MetaTools tools;
    return tools;
}

}  // namespace orvane::testing
