/*
 * Turns a failure text, when there is one, into a JSON-RPC internal error (-32603) without data.
 */
#include "orvane/ipc/bridge_errors.hpp"

namespace orvane::ipc {

std::optional<JsonRpcError> invalid_handler_result_error(const std::optional<std::string>& failure) {
    if (!failure) return std::nullopt;
    return JsonRpcError{-32603, "$handler returned an invalid result: " + *failure, std::nullopt};
}

}  // namespace orvane::ipc
