/*
 * Turns a confirmation's status into the JSON answer, moving the values out of its own copy.
 */
#include "ops/confirmation_status.hpp"

namespace orvane::bridge::ops {

nlohmann::json confirmation_status_result(ConfirmationStatus s) {
    nlohmann::json out = {{"id", std::move(s.id)},
                          {"operation", std::move(s.operation)},
                          {"status", std::move(s.status)},
                          {"message", std::move(s.message)},
                          {"created_at", std::move(s.created_at)},
                          {"expires_at", std::move(s.expires_at)}};
    if (s.decided_at) out["decided_at"] = std::move(*s.decided_at);
    // The test is on the optional, not on its content, so a result that holds JSON null is still
    // written.
    if (s.result) out["result"] = std::move(*s.result);
    if (s.reason) out["reason"] = std::move(*s.reason);
    return out;
}

}  // namespace orvane::bridge::ops
