// The arguments of the page's agent-connection commands, each command's as a
// table, decoded before anything else runs: a missing required argument, or
// one of the wrong JSON type, ends the command with the framework's
// invalid-argument text, in the table's order. The bodies then read them
// again as they need them. Internal.
#pragma once

#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/ipc/failure.hpp"

namespace orvane::commands::detail {

enum class BridgeArg {
    text,        // a JSON string
    flag,        // a boolean
    texts,       // a list of strings
    whole,       // a whole number of 64 bits
    count,       // a whole number from 0 to 4294967295
    whole_list,  // a list of whole numbers of 64 bits
};

struct BridgeArgRule {
    std::string_view key;
    BridgeArg kind;
    bool required;
};

// The command's table; an unknown command has no arguments.
std::span<const BridgeArgRule> bridge_arg_rules(std::string_view command);

// Refuses the first argument of the command's table that is missing or of
// the wrong type; an optional one may be absent or null.
ipc::Outcome<void> decode_bridge_args(std::string_view command, const nlohmann::json& args);

}  // namespace orvane::commands::detail
