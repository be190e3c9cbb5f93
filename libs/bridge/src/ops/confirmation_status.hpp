// What get_confirmation answers about one waiting request: its status and
// the sentence that goes with it, when it was asked, until when it waits,
// and once decided, when, with the result or why it couldn't run.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

struct ConfirmationStatus {
    std::string id, operation;
    std::string status;  // pending, done, denied, expired
    std::string message;
    std::string created_at, expires_at;  // as stored
    std::optional<std::string> decided_at;
    std::optional<nlohmann::json> result;
    std::optional<std::string> reason;
};

// The members a record lacks are left out.
nlohmann::json confirmation_status_result(ConfirmationStatus status);

}  // namespace orvane::bridge::ops
