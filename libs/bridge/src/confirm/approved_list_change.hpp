// An approved list or group change, on the approval's unit of work: the
// agent's arguments read again with the tool's own reader, the operation
// run with the sharing effects the user approved, and its answer. Effects
// grown since are asked about again, never carried out.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::confirm {

// create_list, update_list, create_list_group and delete_list_group.
ops::OpResult list_change_again(ops::OpContext& ctx, db::AgentWork& w, std::string_view operation,
                                const nlohmann::json& payload);
// delete_list.
ops::OpResult delete_list_again(ops::OpContext& ctx, db::AgentWork& w, const nlohmann::json& payload);

}  // namespace orvane::bridge::confirm
