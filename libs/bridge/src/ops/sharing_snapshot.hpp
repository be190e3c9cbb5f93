// What an agent's list or group change does to who sees the user's data:
// the sharing picture taken before and after the change on the change's own
// unit of work, the effects that differ, and whether the user approved them.
#pragma once

#include <span>
#include <vector>

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/db/store/agent_list_work.hpp"

namespace orvane::bridge::ops {

using SharingEffects = std::vector<tools::ShareChange>;

// No group share is held half set up by this process yet, so none is added.
// List and group changes that move no task leave the tasks out of both
// pictures: a task that stays in its list is never an effect.
enum class TasksMove { yes, no };
db::DbResult<db::SharingSnapshot> load_sharing_snapshot(db::AgentWork& w, TasksMove moves = TasksMove::yes);

// Gains, then losses, list losses, ended groups, and moved tasks last.
SharingEffects sharing_changes(const db::SharingSnapshot& before, const db::SharingSnapshot& after);

// Every effect found has a partner among the approved; none found always is.
bool all_targets_covered(std::span<const tools::ShareChange> found, std::span<const tools::ShareChange> approved);

// The effects found when an approved change runs differ from those approved.
BridgeError sharing_changed_since_asked();

nlohmann::json sharing_effects_json(std::span<const tools::ShareChange> effects);

}  // namespace orvane::bridge::ops
