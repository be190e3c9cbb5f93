// The sharing effects of a waiting request as its card shows them: which
// lists, through which group, and the people they reach, read from the
// share rows as they are now. Reads only.
#pragma once

#include <span>

#include <nlohmann/json.hpp>

#include "orvane/bridge/tools/payloads.hpp"
#include "orvane/db/store/agent_list_work.hpp"

namespace orvane::bridge::confirm {

// One view per run of effects of the same kind, group and people:
// `effect`, `lists`, `group`, `people` (named ones, by user id) and
// `people_count`. No effects read nothing.
db::DbResult<nlohmann::ordered_json> sharing_effect_views(db::AgentWork& w,
                                                          std::span<const tools::ShareChange> effects);

// A list's or group's name, deleted rows included; nullopt when there is none.
db::DbResult<std::optional<std::string>> item_name(db::AgentListWork& lw, std::string_view kind, std::string_view id);
// The same for live rows only.
db::DbResult<std::optional<std::string>> live_item_name(db::AgentListWork& lw, std::string_view kind,
                                                        std::string_view id);

}  // namespace orvane::bridge::confirm
