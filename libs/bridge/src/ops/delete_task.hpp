// delete_task: carried out at once for a client's first five deletes within
// ten minutes; from the sixth on, stored as a request waiting for the user.
#pragma once

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/task_args.hpp"

namespace orvane::bridge::ops {

inline constexpr std::int64_t kDeleteWindowSeconds = 600;
inline constexpr std::int64_t kDeletesAtOnce = 5;

OpResult delete_task(OpContext& ctx, const tools::TaskRefArgs& args);

// Tells the page of the waiting request, then the agent that it waits.
BridgeError pending_confirmation_answer(OpContext& ctx, const db::AgentConfirmation& request,
                                        std::string_view explanation);

}  // namespace orvane::bridge::ops
