// Refusals several operations give in the same words: store failures that
// reach only the log, an export file that doesn't open, a stored export
// format that doesn't read, and the plain internal answer.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/ipc/failures.hpp"

namespace orvane::bridge::ops {

inline constexpr std::string_view kCouldNotCheck = "Orvane couldn't check this request. Try again.";

// Both log the store's failure kind; the agent sees the internal message.
BridgeError list_lookup_failed(const base::Logger& log, const db::DbError& e);
BridgeError confirmation_not_queued(const base::Logger& log, const db::DbError& e);
BridgeError internal_refusal();

}  // namespace orvane::bridge::ops
