// The agent tools as the running bridge serves them, their writes told to nobody.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/agent_catalogue.hpp"

namespace orvane::bench {

inline const bridge::ToolCatalogue& quiet_agent_catalogue() {
    static bridge::ops::NullChangeSink nobody;
    static const auto catalogue = bridge::tools::make_agent_tool_catalogue(nobody);
    return *catalogue;
}

}  // namespace orvane::bench
