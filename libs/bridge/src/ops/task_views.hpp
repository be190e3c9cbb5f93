// Tasks as agents see them: the view and the detail with the names of
// their list and tags, whether a task shows in Today, and the Today load
// summary that task writes add to their answers. Read on the request's own
// unit of work, so an answer is built before its change commits.
#pragma once

#include <string>
#include <unordered_map>

#include "ops/op_frame.hpp"
#include "orvane/bridge/tools/views.hpp"

namespace orvane::bridge::ops {

// The names a view needs, read once per request.
struct ViewNames {
    std::unordered_map<base::Uuid, std::string> lists;
    std::unordered_map<base::Uuid, std::string> tags;
};

db::DbResult<ViewNames> load_view_names(db::AgentWork& w);
// Only the names these tasks need.
db::DbResult<ViewNames> load_view_names(db::AgentWork& w, std::span<const domain::Task> tasks);
tools::AgentTaskView task_view(const domain::Task& task, const ViewNames& names);
// Each step's revision is its clock text among `step_clocks`, else empty.
tools::AgentTaskDetail task_detail(const domain::Task& task, const ViewNames& names,
                                   std::span<const std::pair<base::Uuid, std::string>> step_clocks = {});

// Active, and planned for today, or upcoming with a do date on or before it.
bool is_in_today_view(const domain::Task& task, domain::CivilDate today);

// The tasks of today's plan the client may see, against the day's capacity.
db::DbResult<tools::TodaySummary> today_after_write(OpContext& ctx, db::AgentWork& w);
// The same summary of tasks already read.
db::DbResult<tools::TodaySummary> today_summary_of(OpContext& ctx, db::AgentWork& w,
                                                   std::span<const domain::Task> tasks);

}  // namespace orvane::bridge::ops
