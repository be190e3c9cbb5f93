// The records tool answers describe things with, so an agent always meets
// the same shape for the same thing. JSON values (keys in byte order). Pure;
// any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/domain/time/time_values.hpp"

namespace orvane::bridge::tools {

struct AgentTagView {
    std::string id, name, color, revision;
};

struct AgentStepView {
    std::string id, title;
    bool done = false;
    std::string revision;
};

// Status, horizon and emotional_weight are held as text, not as enums, so whoever fills the record
// picks the wording the agent reads. An optional member is one a task can be without; the plain
// ones must be filled for every task.
struct AgentTaskView {
    std::string id, title, list_id;
    std::optional<std::string> list_name;
    std::string status, horizon;
    // A calendar day, while due_date next to it is a Timestamp, so the two can't be compared or
    // copied across without a conversion.
    std::optional<domain::CivilDate> do_date;
    std::optional<domain::Timestamp> due_date;
    std::optional<std::string> scheduled_time;
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<std::string> emotional_weight;
    bool is_pinned = false;
    bool is_urgent_alarm = false;
    std::optional<domain::Timestamp> reminder_at;
    // Signed, unlike the other minute counts in these records.
    std::optional<std::int32_t> reminder_lead_minutes;
    std::optional<std::string> time_zone;
    std::optional<nlohmann::json> recurrence;  // the repeat rule's JSON shape
    std::vector<std::string> tags;
    std::uint32_t steps_total = 0;
    std::uint32_t steps_done = 0;
    domain::Timestamp created_at, updated_at;
    std::optional<domain::Timestamp> completed_at;
    std::string revision;
    std::optional<std::string> from;  // someone else who changed a shared task
};

// Wraps the task view instead of repeating its fields, so notes and the steps themselves travel
// only with this record; the plain view carries just the two step counts.
struct AgentTaskDetail {
    AgentTaskView task;
    std::optional<std::string> notes;
    std::vector<AgentStepView> steps;
};

struct TodaySummary {
    std::uint64_t count = 0;
    std::uint32_t planned_minutes = 0;
    std::uint32_t capacity_minutes = 0;
};

// Shared by list and group views, where an empty optional takes the place of a summary with blank
// strings.
struct ShareSummary {
    std::string role, owner;
    std::uint64_t members_count = 0;
};

struct AgentListView {
    std::string id, name, color;
    std::optional<std::string> icon;
    bool is_inbox = false;
    bool is_archived = false;
    std::uint32_t active_tasks = 0;
    // Names a group by id, while AgentListGroupView names its lists in list_ids. Both directions
    // are stored separately, so fill them from the same state or one answer can contradict the
    // other.
    std::optional<std::string> group_id;
    std::string revision;
    bool is_private = false;
    std::optional<ShareSummary> sharing;
};

struct AgentListGroupView {
    std::string id, name;
    std::uint64_t order = 0;
    std::vector<std::string> list_ids;
    std::string revision;
    std::optional<ShareSummary> sharing;
};

// An id here is plain text and doesn't tell what it belongs to, so kind has to go with it.
struct NamedRef {
    std::string kind, id, name;
    std::optional<std::uint64_t> item;
};

nlohmann::json tag_view_to_json(const AgentTagView& v);
nlohmann::json step_view_to_json(const AgentStepView& v);
nlohmann::json task_view_to_json(const AgentTaskView& v);
// Adds to an object the caller already holds, so a task's fields can sit beside others in it;
// task_view_to_json returns a value of its own.
void write_task_view_fields(const AgentTaskView& v, nlohmann::json& into);
nlohmann::json task_detail_to_json(const AgentTaskDetail& v);
nlohmann::json today_summary_to_json(const TodaySummary& v);
nlohmann::json share_summary_to_json(const ShareSummary& v);
nlohmann::json list_view_to_json(const AgentListView& v);
nlohmann::json list_group_view_to_json(const AgentListGroupView& v);
nlohmann::json named_ref_to_json(const NamedRef& v);

// Members that many answers carry, added to the answer object being built.
void write_today_field(nlohmann::json& answer, const TodaySummary& today);

}  // namespace orvane::bridge::tools
