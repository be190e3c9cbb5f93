// The bridge's refusal when one of its blocking jobs could not be joined,
// and the JSON-RPC error the MCP service answers when a tool handler's
// result cannot be used.
// Stateless; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orvane::ipc {

// The bridge's internal refusal when one of its blocking jobs could not be joined.
inline constexpr std::string_view bridge_job_not_joined_text = "Orvane couldn't check this request. Try again.";

struct JsonRpcError {
    std::int64_t code = 0;
    std::string message;
    std::optional<nlohmann::json> data;

    friend bool operator==(const JsonRpcError&, const JsonRpcError&) = default;
};

// Code -32603, "$handler returned an invalid result: " + the failure's
// text, no data; none when there is no failure.
std::optional<JsonRpcError> invalid_handler_result_error(const std::optional<std::string>& failure);

}  // namespace orvane::ipc
