/*
 * Turns stored tasks into the shapes agents receive, and sums up the load of today's plan. A
 * caller loads list and tag names first, then passes them with a task to task_view, or to
 * task_detail, which builds on task_view and adds notes and steps. These two conversions read
 * nothing from the database, so a name that was not loaded is left out. today_after_write reads
 * the plan itself and hands it to today_summary_of.
 */
#include "ops/task_views.hpp"

#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/word_enum.hpp"
#include "orvane/domain/workload.hpp"

namespace orvane::bridge::ops {

db::DbResult<ViewNames> load_view_names(db::AgentWork& w) {
    ViewNames names;
    for (auto& l : TRY(w.lists())) names.lists.emplace(l.id, std::move(l.name));
    for (auto& t : TRY(w.tags())) names.tags.emplace(t.id, std::move(t.name));
    return names;
}

db::DbResult<ViewNames> load_view_names(db::AgentWork& w, std::span<const domain::Task> tasks) {
    std::vector<base::Uuid> lists, tags;
    for (const auto& t : tasks) {
        // A task without a list is looked up under the Inbox id, the same substitute task_view
        // uses. If the two differed, the view would miss the list's name.
        lists.push_back(t.list_id ? *t.list_id : *base::Uuid::parse(kInboxId));
        tags.insert(tags.end(), t.tag_ids.begin(), t.tag_ids.end());
    }
    ViewNames names;
    for (auto& [id, name] : TRY(w.names_of(db::AgentWork::Named::lists, lists))) names.lists.emplace(id, std::move(name));
    for (auto& [id, name] : TRY(w.names_of(db::AgentWork::Named::tags, tags))) names.tags.emplace(id, std::move(name));
    return names;
}

tools::AgentTaskView task_view(const domain::Task& t, const ViewNames& names) {
    tools::AgentTaskView v;
    v.id = t.id.to_string();
    v.title = t.title;
    const auto list = t.list_id ? *t.list_id : *base::Uuid::parse(kInboxId);
    v.list_id = list.to_string();
    if (const auto it = names.lists.find(list); it != names.lists.end()) v.list_name = it->second;
    v.status = std::string(domain::enum_text(t.status));
    v.horizon = std::string(domain::enum_text(t.horizon));
    v.do_date = t.do_date;
    v.due_date = t.due_date;
    v.scheduled_time = t.scheduled_time;
    v.estimated_minutes = t.estimated_minutes;
    if (t.emotional_weight) v.emotional_weight = std::string(domain::enum_text(*t.emotional_weight));
    v.is_pinned = t.is_pinned;
    v.is_urgent_alarm = t.is_urgent_alarm;
    v.reminder_at = t.reminder_at;
    v.reminder_lead_minutes = t.reminder_lead_minutes;
    v.time_zone = t.time_zone;
    if (t.recurrence_rule) v.recurrence = domain::recurrence_rule_to_json_value(*t.recurrence_rule);
    // A tag id with no loaded name is dropped, so the view can show fewer tags than the task
    // holds.
    for (const auto& id : t.tag_ids)
        if (const auto it = names.tags.find(id); it != names.tags.end()) v.tags.push_back(it->second);
    v.steps_total = static_cast<std::uint32_t>(t.subtasks.size());
    for (const auto& s : t.subtasks) v.steps_done += s.is_completed ? 1 : 0;
    v.created_at = t.created_at;
    v.updated_at = t.updated_at;
    v.completed_at = t.completed_at;
    // update_task compares if_revision with this same field as exact text, so it has to go out
    // unaltered.
    v.revision = t.hlc_timestamp;
    return v;
}

tools::AgentTaskDetail task_detail(const domain::Task& t, const ViewNames& names,
                                   std::span<const std::pair<base::Uuid, std::string>> step_clocks) {
    tools::AgentTaskDetail d;
    d.task = task_view(t, names);
    d.notes = t.description;
    // The map holds views into step_clocks, so a clock's text is copied only when a step takes it.
    // For a repeated id the first clock wins.
    std::unordered_map<base::Uuid, std::string_view> clocks;
    clocks.reserve(step_clocks.size());
    for (const auto& [id, clock] : step_clocks) clocks.emplace(id, clock);
    d.steps.reserve(t.subtasks.size());
    for (const auto& s : t.subtasks) {
        const auto it = clocks.find(s.id);
        d.steps.push_back({s.id.to_string(), s.title, s.is_completed,
                           it == clocks.end() ? std::string() : std::string(it->second)});
    }
    return d;
}

// With today at 10 March, an upcoming task dated 9 or 10 March shows and one dated 11 March does
// not; an upcoming task with no do date stays out. A live, active task on the today horizon shows
// whatever its do date.
bool is_in_today_view(const domain::Task& t, domain::CivilDate today) {
    if (t.is_deleted || t.status != domain::TaskStatus::active) return false;
    if (t.horizon == domain::Horizon::today) return true;
    return t.horizon == domain::Horizon::upcoming && t.do_date && *t.do_date <= today;
}

// Reads on the unit of work that holds the write, so the plan already reflects the change before
// it commits.
db::DbResult<tools::TodaySummary> today_after_write(OpContext& ctx, db::AgentWork& w) {
    const auto tasks = TRY(w.today_tasks(ctx.today, client_lists(ctx.client)));
    return today_summary_of(ctx, w, tasks);
}

db::DbResult<tools::TodaySummary> today_summary_of(OpContext& ctx, db::AgentWork& w,
                                                   std::span<const domain::Task> tasks) {
    const auto day = TRY(w.day_capacity(ctx.today));
    const auto load = domain::estimate_day_load(tasks, day.daily_minutes, day.busy_minutes);
    tools::TodaySummary s;
    s.count = tasks.size();
    s.planned_minutes = load.total_minutes;
    s.capacity_minutes = load.available_minutes;  // after busy blocks, never below an hour
    return s;
}

}  // namespace orvane::bridge::ops
