// The lists and tasks a tool call names, for the check against the lists a
// client may reach. Only reads the arguments: a missing or malformed id
// names nothing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/uuid.hpp"

namespace orvane::bridge {

struct AgentTarget {
    enum class Kind : std::uint8_t { list, task };
    Kind kind = Kind::list;
    base::Uuid id;

    friend bool operator==(const AgentTarget&, const AgentTarget&) = default;
};

std::vector<AgentTarget> agent_request_targets(std::string_view tool, const nlohmann::json& arguments);

}  // namespace orvane::bridge
