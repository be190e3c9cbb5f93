// The activity rows agent changes leave: each change with its undo record
// (compact JSON, keys in byte order, so equal changes give equal texts),
// the refused items of a batch, and the replay a taken request key means.
// Inside the request's unit of work.
#pragma once

#include <variant>

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

// A change to record.
struct AgentChange {
    std::string action;  // the tool's name
    std::string entity;  // task, subtask, list, list_group, tag
    std::optional<std::string> entity_id;
    nlohmann::json before;  // null for a create
    nlohmann::json after;   // null for a delete
    nlohmann::json ids = nlohmann::json::object();  // task_id, step_id, ...
    std::optional<std::vector<std::string>> fields;
    std::vector<domain::List> made_lists;
    std::vector<domain::Tag> made_tags;
};

std::string undo_json(const AgentChange& change);

struct Replay {
    db::ApiActivity earlier;
};
using ActivityWrite = std::variant<std::int64_t, Replay, BridgeError>;

// Writes the row with the batch id and request key given; a taken key is
// the earlier row that holds it.
ActivityWrite write_activity_entry(OpContext& ctx, db::AgentWork& w, const AgentChange& change,
                                   const std::optional<std::string>& batch_id,
                                   const std::optional<std::string>& request_key);
// Without batch or key; a failure is the operation's failure.
std::optional<BridgeError> record_bridge_activity(OpContext& ctx, db::AgentWork& w, const AgentChange& change);
std::optional<BridgeError> record_refused_item(OpContext& ctx, db::AgentWork& w, std::string_view action,
                                               std::string_view entity, const std::string& batch_id,
                                               const std::optional<std::string>& request_key, BridgeErrorCode code);

}  // namespace orvane::bridge::ops
