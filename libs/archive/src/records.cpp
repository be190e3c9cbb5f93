#include "orvane/archive/records.hpp"

#include "orvane/base/json/record.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::archive {
namespace {

namespace json = base::json;

template <class F>
auto list_of(F read) {
    return [read](json::Reader& r) { return json::read_list(r, read); };
}

template <class F>
auto optional_of(F read) {
    return [read](json::Reader& r) { return json::read_optional(r, read); };
}

template <class F>
auto from_value(const Value& value, F read) {
    return json::read_value(value, read);
}

}  // namespace

RecordResult<std::vector<domain::Task>> tasks_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_task));
}
RecordResult<domain::Task> task_from_json_object(const Value& value) { return from_value(value, domain::read_task); }
RecordResult<domain::Task> task_from_json_text(TextReader& r) { return domain::read_task(r); }
RecordResult<std::vector<domain::Task>> tasks_from_json_text(TextReader& r) {
    return json::read_list(r, domain::read_task);
}

RecordResult<std::vector<domain::Subtask>> subtasks_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_subtask));
}
RecordResult<std::vector<domain::Subtask>> subtasks_from_json_text(TextReader& r) {
    return json::read_list(r, domain::read_subtask);
}
RecordResult<domain::SubtaskSource> subtask_source_from_json_value(const Value& value) {
    return from_value(value, domain::read_subtask_source);
}
RecordResult<domain::SubtaskSource> subtask_source_from_json_text(TextReader& r) {
    return domain::read_subtask_source(r);
}

RecordResult<std::optional<domain::SeriesMark>> series_mark_from_json_value(const Value& value) {
    return from_value(value, optional_of(domain::read_series_mark));
}
RecordResult<std::optional<domain::SeriesMark>> series_mark_from_json_text(TextReader& r) {
    return json::read_optional(r, domain::read_series_mark);
}
RecordResult<std::optional<domain::DayMark>> day_mark_from_json_value(const Value& value) {
    return from_value(value, optional_of(domain::read_day_mark));
}
RecordResult<std::optional<domain::DayMark>> day_mark_from_json_text(TextReader& r) {
    return json::read_optional(r, domain::read_day_mark);
}
RecordResult<std::optional<domain::PutOff>> put_off_from_json_value(const Value& value) {
    return from_value(value, optional_of(domain::read_put_off));
}
RecordResult<std::optional<domain::PutOff>> put_off_from_json_text(TextReader& r) {
    return json::read_optional(r, domain::read_put_off);
}

RecordResult<std::vector<domain::List>> lists_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_list));
}
RecordResult<std::vector<domain::ListGroup>> list_groups_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_list_group));
}
RecordResult<std::vector<domain::Tag>> tags_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_tag));
}
RecordResult<std::vector<domain::ListMember>> list_members_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_list_member));
}
RecordResult<std::vector<domain::CompletionLogEntry>> completion_log_from_json_value(const Value& value) {
    return from_value(value, list_of(domain::read_completion_log_entry));
}

RecordResult<std::vector<base::Uuid>> uuid_list_from_json_value(const Value& value) {
    return from_value(value, domain::read_id_list);
}
RecordResult<std::vector<base::Uuid>> uuid_list_from_json_text(TextReader& r) { return domain::read_id_list(r); }

RecordResult<std::optional<domain::RecurrenceRule>> recurrence_rule_from_json_value(const Value& value) {
    return from_value(value, optional_of(domain::read_recurrence_rule));
}
RecordResult<std::optional<domain::RecurrenceRule>> recurrence_rule_from_json_text(TextReader& r) {
    return json::read_optional(r, domain::read_recurrence_rule);
}
RecordResult<domain::RecurrenceMode> repeat_mode_from_json_value(const Value& value) {
    return from_value(value, domain::read_recurrence_mode);
}
RecordResult<domain::RecurrenceMode> repeat_mode_from_json_text(TextReader& r) {
    return domain::read_recurrence_mode(r);
}
RecordResult<domain::RecurrenceMetadata> recurrence_metadata_from_json_value(const Value& value) {
    return from_value(value, domain::read_recurrence_metadata);
}
RecordResult<domain::RecurrenceMetadata> recurrence_metadata_from_json_text(TextReader& r) {
    return domain::read_recurrence_metadata(r);
}

}  // namespace orvane::archive
