// The records the page sends to save_task and set_subtasks: TaskPayload with
// its two- and three-state members, and the step and step-kind records, each
// read from an object (unknown keys skipped, duplicates refused) or from a
// positional array. Plain values; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/json/reader.hpp"
#include "orvane/ipc/command_args.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/subtask.hpp"

namespace orvane::commands::tasks {

struct TaskPayload {
    std::optional<std::string> id;
    // Two-state for the save (null keeps the title like absence); kept as a
    // patch so the lock check sees a null title too.
    ipc::Patch<std::string> title;
    ipc::Patch<std::string> description;
    std::optional<std::string> horizon;
    ipc::Patch<std::string> list_id;
    ipc::Patch<std::string> list_name;
    ipc::Patch<std::vector<std::string>> tag_names;
    ipc::Patch<std::string> emotional_weight;
    ipc::Patch<std::uint32_t> estimated_minutes;
    ipc::Patch<std::string> scheduled_time;
    ipc::Patch<std::string> do_date;
    ipc::Patch<std::string> due_date;
    ipc::Patch<std::string> recurrence_rule;
    std::optional<std::uint32_t> recurrence_interval;
    ipc::Patch<domain::RecurrenceRule> recurrence;
    std::optional<bool> is_pinned;
    std::optional<bool> is_urgent_alarm;
    ipc::Patch<std::string> reminder_at;
    ipc::Patch<std::int32_t> reminder_lead_minutes;

    friend bool operator==(const TaskPayload&, const TaskPayload&) = default;
};

struct StepKindPayload {
    std::string chosen;
    std::optional<std::string> shown;
    std::optional<std::string> shown_source;

    friend bool operator==(const StepKindPayload&, const StepKindPayload&) = default;
};

// null is refused: the page always sends an object (or array).
base::json::ReadResult<TaskPayload> read_task_payload(base::json::Reader& r);
base::json::ReadResult<domain::StepPayload> read_step_payload(base::json::Reader& r);
base::json::ReadResult<std::vector<domain::StepPayload>> read_step_payloads(base::json::Reader& r);
base::json::ReadResult<StepKindPayload> read_step_kind_payload(base::json::Reader& r);

}  // namespace orvane::commands::tasks
