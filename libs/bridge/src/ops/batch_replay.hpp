// Retried batch calls: what the rows an earlier call with the same
// client_request_id left allow (settled, partly written, nothing written),
// and the earlier answer rebuilt from them.
#pragma once

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

enum class ReplayState { settled, partly, nothing };

ReplayState replay_state(std::span<const db::ApiActivity> entries, std::size_t items_now);

// Rebuilds the answer of the earlier call of `tool` from its rows, on the
// request's work; a key used for another tool, or a call cut short, is
// refused on client_request_id.
OpResult replay_batch_answer(OpContext& ctx, db::AgentWork& w, std::string_view tool,
                             const db::ApiActivity& earlier, std::size_t items_now);

// Before a batch call with a request key runs: the earlier call's answer
// when one settled (or the refusal of a reused key), else none, after
// forgetting a key whose earlier call wrote nothing.
std::optional<OpResult> answer_earlier_request(OpContext& ctx, db::AgentWork& w, std::string_view tool,
                                               const std::string& key, std::size_t items_now);

nlohmann::json batch_item_ok(std::size_t index, std::string_view member, nlohmann::json value);
nlohmann::json batch_item_error(std::size_t index, const BridgeError& e);

}  // namespace orvane::bridge::ops
