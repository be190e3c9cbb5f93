// JSON to and from agents. What they send: text that isn't JSON, or that
// nests arrays and objects deeper than the rest of Orvane reads, comes back
// discarded, so no later copy or walk of the value can run out of stack.
// What they are sent: one writer for every answer. Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::bridge {

// The outermost array or object counts as one; brackets inside strings don't count.
bool nesting_within(std::string_view text, std::size_t max_depth);

nlohmann::json parse_agent_json(std::string_view text);

// What agents are sent, as text: keys in ascending order, except in the
// records whose fields have an order of their own (the answer about a
// waiting request); `indent` below 0 is compact. Invalid UTF-8 becomes
// U+FFFD.
std::string agent_json_text(const nlohmann::json& value, int indent = -1);

}  // namespace orvane::bridge
