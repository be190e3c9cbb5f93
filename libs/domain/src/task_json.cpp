/*
 * Converts a Task to and from JSON and builds the view that pairs a task with its tag names.
 * Reading goes through the kTask record, from a Reader or from an nlohmann value. Writing has two
 * parallel paths, one that appends text to a string and one that builds a value tree, and both
 * must agree with kTask on names and on which members may be missing. text::task_members leaves
 * out the enclosing braces, so that write_task_view can add its own members inside the same
 * object.
 */
#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/enum_json.hpp"
#include "orvane/domain/tag_names.hpp"
#include "orvane/domain/task.hpp"
#include "json_text.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

auto uuid_list = [](json::Reader& r) { return json::read_list(r, codec::read_uuid); };
auto subtask_list = [](json::Reader& r) { return json::read_list(r, read_subtask); };

// The 40 in the array text is the number of members listed, so it changes when one is added or
// removed. The members that the writers may omit, is_private, series_mark and day_mark, must stay
// defaulted or optional, or a task written without them could not be read back.
const auto kTask = json::record<Task>(
    {.expected = "struct Task", .array_expected = "struct Task with 40 elements"},
    json::required("id", &Task::id, codec::read_uuid),
    json::nullable("list_id", &Task::list_id, codec::read_uuid),
    json::required("title", &Task::title, codec::read_text),
    json::nullable("description", &Task::description, codec::read_text),
    json::required("status", &Task::status, read_task_status),
    json::required("horizon", &Task::horizon, read_horizon),
    json::optional("do_date", &Task::do_date, codec::read_civil_date),
    json::optional("due_date", &Task::due_date, codec::read_timestamp),
    json::optional("scheduled_time", &Task::scheduled_time, codec::read_text),
    json::nullable("estimated_minutes", &Task::estimated_minutes, json::read_int<std::uint32_t>),
    json::required("deferred_count", &Task::deferred_count, json::read_int<std::uint32_t>),
    json::nullable("emotional_weight", &Task::emotional_weight, read_emotional_weight),
    json::defaulted("is_pinned", &Task::is_pinned, codec::read_flag),
    json::defaulted("is_locked", &Task::is_locked, codec::read_flag),
    json::defaulted("is_private", &Task::is_private, codec::read_flag),
    json::optional("reminder_at", &Task::reminder_at, codec::read_timestamp),
    json::defaulted("is_urgent_alarm", &Task::is_urgent_alarm, codec::read_flag),
    json::optional("due_local", &Task::due_local, codec::read_local_datetime),
    json::optional("reminder_local", &Task::reminder_local, codec::read_local_datetime),
    json::optional("reminder_lead_minutes", &Task::reminder_lead_minutes, json::read_int<std::int32_t>),
    json::optional("time_zone", &Task::time_zone, codec::read_text),
    json::nullable("recurrence_rule", &Task::recurrence_rule, read_recurrence_rule),
    json::required("recurrence_metadata", &Task::recurrence_metadata, read_recurrence_metadata),
    json::optional("series_mark", &Task::series_mark, read_series_mark),
    json::optional("day_mark", &Task::day_mark, read_day_mark),
    json::required("tag_ids", &Task::tag_ids, uuid_list),
    json::required("order_key", &Task::order_key, codec::read_text),
    json::required("subtasks", &Task::subtasks, subtask_list),
    json::optional("assigned_to", &Task::assigned_to, codec::read_text),
    json::optional("completed_by", &Task::completed_by, codec::read_text),
    json::optional("import_batch_id", &Task::import_batch_id, codec::read_text),
    json::required("created_at", &Task::created_at, codec::read_timestamp),
    json::required("updated_at", &Task::updated_at, codec::read_timestamp),
    json::optional("completed_at", &Task::completed_at, codec::read_timestamp),
    json::optional("let_go_at", &Task::let_go_at, codec::read_timestamp),
    json::optional("archived_at", &Task::archived_at, codec::read_timestamp),
    json::required("hlc_timestamp", &Task::hlc_timestamp, codec::read_text),
    json::required("device_id", &Task::device_id, codec::read_text),
    json::required("version", &Task::version, json::read_int<std::uint64_t>),
    json::required("is_deleted", &Task::is_deleted, codec::read_flag));

// The rare members of nested shape, through a writer of their own placed
// as one whole value.
template <class V, class F>
void nested(std::string& out, const V& value, F write) {
    // This writer starts afresh on the same string and knows nothing of the object already open in
    // it, so the caller has to put the comma and the key first, as task_members does.
    json::Writer w(out);
    write(w, value);
}

}  // namespace

// Appends the members of one task without enclosing braces; the caller supplies them and may add
// members after these. Each literal begins with the comma that separates it from the member
// before, and id goes first without one, so a member moved ahead of id would need its comma moved
// as well.
void text::task_members(std::string& out, const Task& t) {
    put(out, "\"id\":");
    uuid(out, t.id);
    put(out, ",\"list_id\":");
    uuid(out, t.list_id);
    put(out, ",\"title\":");
    string(out, t.title);
    put(out, ",\"description\":");
    string(out, t.description);
    put(out, ",\"status\":");
    string(out, enum_text(t.status));
    put(out, ",\"horizon\":");
    string(out, enum_text(t.horizon));
    put(out, ",\"do_date\":");
    date(out, t.do_date);
    put(out, ",\"due_date\":");
    timestamp(out, t.due_date);
    put(out, ",\"scheduled_time\":");
    string(out, t.scheduled_time);
    put(out, ",\"estimated_minutes\":");
    number(out, t.estimated_minutes);
    put(out, ",\"deferred_count\":");
    number(out, t.deferred_count);
    put(out, ",\"emotional_weight\":");
    if (t.emotional_weight) string(out, enum_text(*t.emotional_weight));
    else null(out);
    put(out, ",\"is_pinned\":");
    boolean(out, t.is_pinned);
    put(out, ",\"is_locked\":");
    boolean(out, t.is_locked);
    // Written only when true, comma included, so skipping it leaves valid JSON: is_locked is then
    // followed directly by reminder_at.
    if (t.is_private) put(out, ",\"is_private\":true");
    put(out, ",\"reminder_at\":");
    timestamp(out, t.reminder_at);
    put(out, ",\"is_urgent_alarm\":");
    boolean(out, t.is_urgent_alarm);
    put(out, ",\"due_local\":");
    local(out, t.due_local);
    put(out, ",\"reminder_local\":");
    local(out, t.reminder_local);
    put(out, ",\"reminder_lead_minutes\":");
    number(out, t.reminder_lead_minutes);
    put(out, ",\"time_zone\":");
    string(out, t.time_zone);
    put(out, ",\"recurrence_rule\":");
    if (t.recurrence_rule) nested(out, *t.recurrence_rule, write_recurrence_rule);
    else null(out);
    const auto& meta = t.recurrence_metadata;
    put(out, ",\"recurrence_metadata\":{\"missed_occurrence_date\":");
    date(out, meta.missed_occurrence_date);
    put(out, ",\"base_schedule_date\":");
    date(out, meta.base_schedule_date);
    put(out, ",\"roll_forward_count\":");
    number(out, meta.roll_forward_count);
    put(out, "}");
    // An absent mark leaves out its key entirely, unlike recurrence_rule, which is written as
    // null.
    if (t.series_mark) {
        put(out, ",\"series_mark\":");
        nested(out, *t.series_mark, write_series_mark);
    }
    if (t.day_mark) {
        put(out, ",\"day_mark\":");
        nested(out, *t.day_mark, write_day_mark);
    }
    put(out, ",\"tag_ids\":[");
    for (std::size_t i = 0; i < t.tag_ids.size(); ++i) {
        if (i) out.push_back(',');
        uuid(out, t.tag_ids[i]);
    }
    put(out, "],\"order_key\":");
    string(out, t.order_key);
    put(out, ",\"subtasks\":[");
    for (std::size_t i = 0; i < t.subtasks.size(); ++i) {
        if (i) out.push_back(',');
        subtask(out, t.subtasks[i]);
    }
    put(out, "],\"assigned_to\":");
    string(out, t.assigned_to);
    put(out, ",\"completed_by\":");
    string(out, t.completed_by);
    put(out, ",\"import_batch_id\":");
    string(out, t.import_batch_id);
    put(out, ",\"created_at\":");
    timestamp(out, t.created_at);
    put(out, ",\"updated_at\":");
    timestamp(out, t.updated_at);
    put(out, ",\"completed_at\":");
    timestamp(out, t.completed_at);
    put(out, ",\"let_go_at\":");
    timestamp(out, t.let_go_at);
    put(out, ",\"archived_at\":");
    timestamp(out, t.archived_at);
    put(out, ",\"hlc_timestamp\":");
    string(out, t.hlc_timestamp);
    put(out, ",\"device_id\":");
    string(out, t.device_id);
    put(out, ",\"version\":");
    number(out, t.version);
    put(out, ",\"is_deleted\":");
    boolean(out, t.is_deleted);
}

namespace {

// Serves strings and numbers alike, as long as nlohmann::json can be built from the type. Ids,
// dates and timestamps need a conversion first and go through codec::optional_value instead.
template <class T>
nlohmann::json text_or_null(const std::optional<T>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json(nullptr);
}

}  // namespace

// The names are copied into the map, so the span need not outlive this object. emplace does not
// replace an existing entry, so if two tags share an id, the name of the first one stays.
TagNames::TagNames(std::span<const Tag> known) {
    by_id_.reserve(known.size());
    for (const auto& tag : known) by_id_.emplace(tag.id, tag.name);
}

// Returns null for an unknown id. The pointer refers into the map, so it must not be used after
// this TagNames is gone.
const std::string* TagNames::find(const base::Uuid& id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : &it->second;
}

// Builds a lookup for this one call; for many tasks with the same tags, make one TagNames and use
// the other overload. The temporary may end with the call because the view holds copies of the
// names.
TaskView make_task_view(Task task, std::span<const Tag> known_tags, bool revealed) {
    return make_task_view(std::move(task), TagNames(known_tags), revealed);
}

// Takes the task by value and moves it into the view, so redaction does not touch a copy that the
// caller kept. A locked task stays complete when revealed is true.
TaskView make_task_view(Task task, const TagNames& known_tags, bool revealed) {
    TaskView view;
    view.tag_names.reserve(task.tag_ids.size());
    // Unknown ids are skipped without a gap: for three ids of which the second is unknown,
    // tag_names holds the first and third names. Positions in tag_names therefore need not match
    // those in tag_ids.
    for (const auto& id : task.tag_ids)
        if (const auto* name = known_tags.find(id)) view.tag_names.push_back(*name);
    // This has to happen before the task is moved into the view. The title becomes an empty string
    // rather than null, since it is not optional, while the description becomes absent.
    if (task.is_locked && !revealed) {
        view.redacted = true;
        task.title.clear();
        task.description.reset();
        task.subtasks.clear();
    }
    view.task = std::move(task);
    return view;
}

// The braces are put by hand around task_members, straight into the string that placed returns,
// and not through the writer's own begin and end calls.
void write_task_object(json::Writer& w, const Task& task) {
    auto& out = text::placed(w);
    out.push_back('{');
    text::task_members(out, task);
    out.push_back('}');
}

void write_task_view(json::Writer& w, const TaskView& view) {
    auto& out = text::placed(w);
    out.push_back('{');
    text::task_members(out, view.task);
    // task_members ends without a trailing comma, so the members added here begin with one.
    text::put(out, ",\"tag_names\":[");
    for (std::size_t i = 0; i < view.tag_names.size(); ++i) {
        if (i) out.push_back(',');
        text::string(out, view.tag_names[i]);
    }
    text::put(out, "],\"redacted\":");
    text::boolean(out, view.redacted);
    out.push_back('}');
}

// Follows task_members member for member, including the three that are left out when false or
// absent. nlohmann's default object sorts its keys, so the dumped order differs from that of the
// text writer; compare the two as parsed values and not as strings.
nlohmann::json task_to_json_value(const Task& t) {
    using codec::optional_value;
    nlohmann::json out = nlohmann::json::object();
    out["id"] = codec::uuid_value(t.id);
    out["list_id"] = optional_value(t.list_id, codec::uuid_value);
    out["title"] = t.title;
    out["description"] = text_or_null(t.description);
    out["status"] = enum_text(t.status);
    out["horizon"] = enum_text(t.horizon);
    out["do_date"] = optional_value(t.do_date, codec::civil_date_value);
    out["due_date"] = optional_value(t.due_date, codec::timestamp_value);
    out["scheduled_time"] = text_or_null(t.scheduled_time);
    out["estimated_minutes"] = text_or_null(t.estimated_minutes);
    out["deferred_count"] = t.deferred_count;
    out["emotional_weight"] = t.emotional_weight ? nlohmann::json(enum_text(*t.emotional_weight)) : nullptr;
    out["is_pinned"] = t.is_pinned;
    out["is_locked"] = t.is_locked;
    if (t.is_private) out["is_private"] = true;
    out["reminder_at"] = optional_value(t.reminder_at, codec::timestamp_value);
    out["is_urgent_alarm"] = t.is_urgent_alarm;
    out["due_local"] = optional_value(t.due_local, codec::local_datetime_value);
    out["reminder_local"] = optional_value(t.reminder_local, codec::local_datetime_value);
    out["reminder_lead_minutes"] = text_or_null(t.reminder_lead_minutes);
    out["time_zone"] = text_or_null(t.time_zone);
    out["recurrence_rule"] = optional_value(t.recurrence_rule, recurrence_rule_to_json_value);
    out["recurrence_metadata"] = recurrence_metadata_to_json_value(t.recurrence_metadata);
    if (t.series_mark) out["series_mark"] = series_mark_to_json_value(*t.series_mark);
    if (t.day_mark) out["day_mark"] = day_mark_to_json_value(*t.day_mark);
    // Starting as an array, a task without tags gives [] and not null, in line with the text
    // writer. The subtasks below are built the same way.
    nlohmann::json tags = nlohmann::json::array();
    for (const auto& id : t.tag_ids) tags.push_back(codec::uuid_value(id));
    out["tag_ids"] = std::move(tags);
    out["order_key"] = t.order_key;
    nlohmann::json steps = nlohmann::json::array();
    for (const auto& step : t.subtasks) steps.push_back(subtask_to_json_value(step));
    out["subtasks"] = std::move(steps);
    out["assigned_to"] = text_or_null(t.assigned_to);
    out["completed_by"] = text_or_null(t.completed_by);
    out["import_batch_id"] = text_or_null(t.import_batch_id);
    out["created_at"] = codec::timestamp_value(t.created_at);
    out["updated_at"] = codec::timestamp_value(t.updated_at);
    out["completed_at"] = optional_value(t.completed_at, codec::timestamp_value);
    out["let_go_at"] = optional_value(t.let_go_at, codec::timestamp_value);
    out["archived_at"] = optional_value(t.archived_at, codec::timestamp_value);
    out["hlc_timestamp"] = t.hlc_timestamp;
    out["device_id"] = t.device_id;
    out["version"] = t.version;
    out["is_deleted"] = t.is_deleted;
    return out;
}

json::ReadResult<Task> read_task(json::Reader& r) { return json::read_record(r, kTask); }

// Passes the value through read_task, so both entry points apply the same kTask rules.
json::ReadResult<Task> task_from_json_value(const nlohmann::json& value) { return json::read_value(value, read_task); }

}  // namespace orvane::domain
