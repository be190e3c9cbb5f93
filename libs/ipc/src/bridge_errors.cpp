#include "orvane/ipc/bridge_errors.hpp"

#include "orvane/ipc/error_codes.hpp"

namespace orvane::ipc {

std::string_view bridge_error_code(BridgeErrorKind kind) {
    switch (kind) {
        case BridgeErrorKind::invalid_arguments: return "VALIDATION";
        case BridgeErrorKind::not_found: return "NOT_FOUND";
        case BridgeErrorKind::name_taken: return "NAME_TAKEN";
        case BridgeErrorKind::duplicate_task: return "DUPLICATE_TASK";
        case BridgeErrorKind::duplicate_step: return "DUPLICATE_STEP";
        case BridgeErrorKind::revision_conflict: return "REVISION_CONFLICT";
        case BridgeErrorKind::pin_limit: return "PIN_LIMIT";
        case BridgeErrorKind::confirmation_limit: return "CONFIRMATION_LIMIT";
        case BridgeErrorKind::confirmation_pending: return "PENDING_CONFIRMATION";
        case BridgeErrorKind::unauthorized: return "UNAUTHORIZED";
        case BridgeErrorKind::scope_not_granted: return "FORBIDDEN_SCOPE";
        case BridgeErrorKind::role_forbids: return "FORBIDDEN_ROLE";
        case BridgeErrorKind::app_locked: return bare::orvane_locked;
        case BridgeErrorKind::app_window_locked: return bare::orvane_ui_locked;
        case BridgeErrorKind::rate_limited: return "RATE_LIMITED";
        case BridgeErrorKind::bridge_off: return "BRIDGE_OFF";
        case BridgeErrorKind::internal: return "INTERNAL";
    }
    return "INTERNAL";
}

std::optional<JsonRpcError> invalid_handler_result_error(const std::optional<std::string>& failure) {
    if (!failure) return std::nullopt;
    return JsonRpcError{-32603, "$handler returned an invalid result: " + *failure, std::nullopt};
}

}  // namespace orvane::ipc
