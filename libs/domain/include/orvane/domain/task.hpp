// The task record (40 fields, in their fixed member order) and the view the
// page receives. Plain values; the functions keep no state and may run on
// any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/time/time_values.hpp"

namespace orvane::domain {

struct Task {
    base::Uuid id;
    std::optional<base::Uuid> list_id;
    std::string title;
    std::optional<std::string> description;
    TaskStatus status = TaskStatus::active;
    Horizon horizon = Horizon::inbox;
    std::optional<CivilDate> do_date;
    std::optional<Timestamp> due_date;
    std::optional<std::string> scheduled_time;  // "%H:%M" by convention; never parsed here
    std::optional<std::uint32_t> estimated_minutes;
    std::uint32_t deferred_count = 0;
    std::optional<EmotionalWeight> emotional_weight;
    bool is_pinned = false;
    bool is_locked = false;
    bool is_private = false;
    std::optional<Timestamp> reminder_at;
    bool is_urgent_alarm = false;
    std::optional<CivilDateTime> due_local;
    std::optional<CivilDateTime> reminder_local;
    std::optional<std::int32_t> reminder_lead_minutes;
    std::optional<std::string> time_zone;
    std::optional<RecurrenceRule> recurrence_rule;
    RecurrenceMetadata recurrence_metadata;
    std::optional<SeriesMark> series_mark;
    std::optional<DayMark> day_mark;
    std::vector<base::Uuid> tag_ids;
    std::string order_key;
    std::vector<Subtask> subtasks;
    std::optional<std::string> assigned_to;
    std::optional<std::string> completed_by;
    std::optional<std::string> import_batch_id;
    Timestamp created_at;
    Timestamp updated_at;
    std::optional<Timestamp> completed_at;
    std::optional<Timestamp> let_go_at;
    std::optional<Timestamp> archived_at;
    std::string hlc_timestamp;  // carried as text, never parsed here
    std::string device_id;
    std::uint64_t version = 0;
    bool is_deleted = false;

    friend bool operator==(const Task&, const Task&) = default;
};

struct TaskView {
    Task task;
    std::vector<std::string> tag_names;
    bool redacted = false;
    friend bool operator==(const TaskView&, const TaskView&) = default;
};

}  // namespace orvane::domain
