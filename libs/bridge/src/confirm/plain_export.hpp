// The plain-text export an agent asked for and the user approved: counted
// at the approval, made once when the agent collects it within a day, and
// never kept. Blocking; one request on one thread.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::confirm {

// The approval's stored summary: format, counts, `collected` false.
ops::OpResult plain_export_summary(ops::OpContext& ctx, db::AgentWork& w, const nlohmann::json& payload);

// get_confirmation's answer `out` for an approved plain export whose stored
// result is `stored`: the text once, then only what became of it.
ops::OpResult hand_over_plain_export(ops::OpContext& ctx, const db::AgentConfirmation& request,
                                     const nlohmann::json& stored, nlohmann::json out);

}  // namespace orvane::bridge::confirm
