// What the page hears of agents' changes: the queued change entries in
// groups, one per client and batch, each written as the payload of one
// bridge-activity event. Pure; any thread.
#pragma once

#include <string>
#include <vector>

#include "ops/op_frame.hpp"

namespace orvane::bridge::ops {

struct ActivityGroup {
    std::string client_id, client_name;
    std::optional<std::string> batch_id;
    std::vector<std::string> actions;  // distinct, in order of first entry
    std::vector<std::int64_t> activity_ids;
    bool can_undo = false;
};

// An activity id seen before in the same run is skipped; groups open in the
// order of their first entry.
std::vector<ActivityGroup> group_agent_activity(const std::vector<ChangeEntry>& entries);

// client_id, client_name, count, batch_id, actions, activity_ids, can_undo,
// in that order.
std::string activity_group_payload(const ActivityGroup& group);

}  // namespace orvane::bridge::ops
