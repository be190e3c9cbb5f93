// The one refusal an agent gets from the bridge, whatever the transport: a
// code from a fixed table (HTTP status, retry flag, default hint), a
// message, an optional wait and detail fields; its JSON object and the
// HTTP status of its answer. Plain values; any thread.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "orvane/ipc/bridge_errors.hpp"

namespace orvane::bridge {

enum class BridgeErrorCode : std::uint8_t {
    validation,
    not_found,
    name_taken,
    duplicate_task,
    duplicate_step,
    revision_conflict,
    pin_limit,
    confirmation_limit,
    pending_confirmation,
    unauthorized,
    forbidden_scope,
    forbidden_role,
    orvane_locked,
    orvane_ui_locked,
    rate_limited,
    bridge_off,
    internal,
};

std::string_view error_code_text(BridgeErrorCode c);  // "RATE_LIMITED", ...
int error_http_status(BridgeErrorCode c);
bool error_retryable(BridgeErrorCode c);
std::string_view error_default_hint(BridgeErrorCode c);

inline constexpr std::string_view kTokenRefused = "The token is missing, wrong, revoked or suspended.";
inline constexpr std::string_view kNoPermission = "This client doesn't have permission for that.";
inline constexpr std::string_view kTooManyRequests = "Too many requests. Wait a moment and try again.";
inline constexpr std::string_view kCheckFailed = ipc::bridge_job_not_joined_text;
inline constexpr std::string_view kBridgeOff = "Agent connections are switched off in Orvane's settings.";
inline constexpr std::string_view kOrvaneLocked = "Orvane is locked. Open it on this computer first.";
inline constexpr std::string_view kUiLocked = "Orvane's app lock is on. Unlock Orvane on this computer first.";

struct BridgeError {
    BridgeErrorCode code = BridgeErrorCode::internal;
    std::string message;
    std::optional<std::uint64_t> retry_after;
    std::optional<std::string> hint;
    std::map<std::string, nlohmann::json> fields;
};

BridgeError internal_error();  // kCheckFailed, retry after 2 s

// {"error": {code, hint, message, retry_after?, retryable, see, fields...}};
// detail fields never replace the standard keys.
nlohmann::json bridge_error_to_json(const BridgeError& e);

}  // namespace orvane::bridge
