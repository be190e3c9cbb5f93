// The task save: the page's TaskPayload checked in a fixed order, merged
// into the live task (or a new one) and written with its tags in one unit of
// work; plus the merge, build and apply steps the agent bridge shares, and
// the instant reader of page dates. Blocking: call inside offload.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/commands/tasks/task_context.hpp"
#include "orvane/commands/tasks/task_payload.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/ipc/failure.hpp"

namespace orvane::commands::tasks {

inline constexpr std::string_view kInboxListId = "00000000-0000-4000-8000-000000000001";
inline constexpr std::string_view kNewListColor = "#b38865";
inline constexpr std::string_view kNewTagColor = "#7c8c74";
inline constexpr std::string_view kPageDeviceId = "client-app";

base::Uuid inbox_list_id();

// The edit one save applies: each member left out (keep), cleared or set.
struct TaskEdit {
    ipc::Patch<domain::Timestamp> due_date;
    ipc::Patch<domain::Timestamp> reminder_at;
    std::optional<std::string> title;  // none keeps the title
    ipc::Patch<std::string> description;
    ipc::Patch<std::string> scheduled_time;
    ipc::Patch<std::string> time_zone;
    ipc::Patch<domain::RecurrenceRule> recurrence_rule;
    ipc::Patch<std::uint32_t> estimated_minutes;
    ipc::Patch<std::int32_t> reminder_lead_minutes;
    ipc::Patch<domain::CivilDate> do_date;
    ipc::Patch<base::Uuid> list_id;
    std::optional<bool> is_pinned;
    std::optional<bool> is_urgent_alarm;
    std::optional<domain::Horizon> horizon;
    ipc::Patch<domain::EmotionalWeight> emotional_weight;
};

// The edit resolved against the live task; the zone and the two flags may
// still say "keep".
struct TaskFields {
    std::optional<domain::Timestamp> due_date;
    std::optional<domain::Timestamp> reminder_at;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> scheduled_time;
    ipc::Patch<std::string> time_zone;
    std::optional<domain::RecurrenceRule> recurrence_rule;
    std::optional<std::uint32_t> estimated_minutes;
    std::optional<std::int32_t> reminder_lead_minutes;
    std::optional<domain::CivilDate> do_date;
    std::optional<base::Uuid> list_id;
    std::optional<bool> is_pinned;
    std::optional<bool> is_urgent_alarm;
    domain::Horizon horizon = domain::Horizon::inbox;
    std::optional<domain::EmotionalWeight> emotional_weight;
};

// "a new task needs a title" when there is no live task and no title.
ipc::Outcome<TaskFields> merge_task_payload(const std::optional<domain::Task>& live, TaskEdit edit);
domain::Task new_task_from_fields(TaskFields fields, const base::Uuid& id, std::string_view device_id,
                                  const base::Clock& clock, const base::TimeZoneProvider& zones);
// Writes the fields into the task and stamps it as changed.
void apply_task_edit(domain::Task& task, TaskFields fields, const base::Clock& clock,
                     const base::TimeZoneProvider& zones);

// An RFC 3339 instant, else a "%Y-%m-%d" date at 23:59:59 in the computer's
// zone, else none.
std::optional<domain::Timestamp> parse_task_instant(std::string_view text, const base::TimeZoneProvider& zones);

// The command body: the lock code, then the payload checked in a fixed order
// against the live task (a hidden one refused when its texts are touched),
// merged and written with its tags in one unit of work that reads the row
// once; the view, or the error text the page receives. Signals the
// task-change channel after the commit.
ipc::Outcome<domain::TaskView> save_task_body(TaskContext& ctx, TaskPayload payload);

}  // namespace orvane::commands::tasks
