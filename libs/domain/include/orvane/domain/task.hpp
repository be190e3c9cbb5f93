// The task record (40 fields, in their fixed member order) and the view the
// page receives. Plain values; the functions keep no state and may run on
// any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/json/writer.hpp"
#include "orvane/base/result.hpp"

#include "orvane/base/uuid.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task_enums.hpp"
#include "orvane/domain/task_records.hpp"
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

// The page's view of a task: the names of the known tags among tag_ids, in
// tag_ids order; a locked task that was not revealed goes out redacted
// (empty title, no notes, no steps), everything else unchanged.
TaskView make_task_view(Task task, std::span<const Tag> known_tags, bool revealed);

// Writes one view as compact JSON text: the 40 task members (is_private only
// when true, the marks only when present), then tag_names and redacted.
void write_task_view(base::json::Writer& w, const TaskView& view);
// The 40 members only (the archive's element form).
void write_task_object(base::json::Writer& w, const Task& task);

// The same members as a JSON value (printed with keys in byte order).
nlohmann::json task_to_json_value(const Task& task);

// Object (unknown keys skipped) or 40-element array.
base::json::ReadResult<Task> task_from_json_value(const nlohmann::json& value);
base::json::ReadResult<Task> read_task(base::json::Reader& r);

}  // namespace orvane::domain
