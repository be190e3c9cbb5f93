// The archive's record readers by route. Document route: a value of the
// parsed archive, keys met in byte order, messages without position. Text
// route: a text reader standing at the value, keys met as written, messages
// with position; the reader stands after the value on success. Every record
// may stand as an object or as a positional array. Stateless; any thread.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "orvane/base/json/reader.hpp"
#include "orvane/base/uuid.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/recurrence.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/task.hpp"
#include "orvane/domain/task_records.hpp"

namespace orvane::archive {

template <class T>
using RecordResult = base::json::ReadResult<T>;
using Value = nlohmann::json;
using TextReader = base::json::Reader;

RecordResult<std::vector<domain::Task>> tasks_from_json_value(const Value& value);
RecordResult<domain::Task> task_from_json_object(const Value& value);
RecordResult<domain::Task> task_from_json_text(TextReader& r);
RecordResult<std::vector<domain::Task>> tasks_from_json_text(TextReader& r);

RecordResult<std::vector<domain::Subtask>> subtasks_from_json_value(const Value& value);
RecordResult<std::vector<domain::Subtask>> subtasks_from_json_text(TextReader& r);
RecordResult<domain::SubtaskSource> subtask_source_from_json_value(const Value& value);
RecordResult<domain::SubtaskSource> subtask_source_from_json_text(TextReader& r);

// null gives none.
RecordResult<std::optional<domain::SeriesMark>> series_mark_from_json_value(const Value& value);
RecordResult<std::optional<domain::SeriesMark>> series_mark_from_json_text(TextReader& r);
RecordResult<std::optional<domain::DayMark>> day_mark_from_json_value(const Value& value);
RecordResult<std::optional<domain::DayMark>> day_mark_from_json_text(TextReader& r);
RecordResult<std::optional<domain::PutOff>> put_off_from_json_value(const Value& value);
RecordResult<std::optional<domain::PutOff>> put_off_from_json_text(TextReader& r);

// The lists beside the tasks are read from the parsed archive only.
RecordResult<std::vector<domain::List>> lists_from_json_value(const Value& value);
RecordResult<std::vector<domain::ListGroup>> list_groups_from_json_value(const Value& value);
RecordResult<std::vector<domain::Tag>> tags_from_json_value(const Value& value);
RecordResult<std::vector<domain::ListMember>> list_members_from_json_value(const Value& value);
RecordResult<std::vector<domain::CompletionLogEntry>> completion_log_from_json_value(const Value& value);

// Order and repeats kept.
RecordResult<std::vector<base::Uuid>> uuid_list_from_json_value(const Value& value);
RecordResult<std::vector<base::Uuid>> uuid_list_from_json_text(TextReader& r);

// null gives no rule.
RecordResult<std::optional<domain::RecurrenceRule>> recurrence_rule_from_json_value(const Value& value);
RecordResult<std::optional<domain::RecurrenceRule>> recurrence_rule_from_json_text(TextReader& r);
RecordResult<domain::RecurrenceMode> repeat_mode_from_json_value(const Value& value);
RecordResult<domain::RecurrenceMode> repeat_mode_from_json_text(TextReader& r);
RecordResult<domain::RecurrenceMetadata> recurrence_metadata_from_json_value(const Value& value);
RecordResult<domain::RecurrenceMetadata> recurrence_metadata_from_json_text(TextReader& r);

}  // namespace orvane::archive
