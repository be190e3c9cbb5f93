#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/enum_json.hpp"
#include "orvane/domain/task_records.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

const auto kTag = json::record<Tag>(
    {.expected = "struct Tag", .array_expected = "struct Tag with 5 elements"},
    json::required("id", &Tag::id, codec::read_uuid),
    json::required("name", &Tag::name, codec::read_text),
    json::required("color_hex", &Tag::color_hex, codec::read_text),
    json::required("is_system", &Tag::is_system, codec::read_flag),
    json::required("created_at", &Tag::created_at, codec::read_timestamp));

const auto kMember = json::record<ListMember>(
    {.expected = "struct ListMember", .array_expected = "struct ListMember with 6 elements"},
    json::required("list_id", &ListMember::list_id, codec::read_uuid),
    json::required("user_id", &ListMember::user_id, codec::read_text),
    json::required("display_name", &ListMember::display_name, codec::read_text),
    json::required("avatar_color", &ListMember::avatar_color, codec::read_text),
    json::required("role", &ListMember::role, read_member_role),
    json::required("joined_at", &ListMember::joined_at, codec::read_timestamp));

const auto kLogEntry = json::record<CompletionLogEntry>(
    {.expected = "struct CompletionLogEntry", .array_expected = "struct CompletionLogEntry with 10 elements"},
    json::required("id", &CompletionLogEntry::id, codec::read_uuid),
    json::required("task_id", &CompletionLogEntry::task_id, codec::read_uuid),
    json::nullable("list_id", &CompletionLogEntry::list_id, codec::read_uuid),
    json::required("title", &CompletionLogEntry::title, codec::read_text),
    json::required("status", &CompletionLogEntry::status, read_task_status),
    json::required("completed_at", &CompletionLogEntry::completed_at, codec::read_timestamp),
    json::nullable("estimated_minutes", &CompletionLogEntry::estimated_minutes, json::read_int<std::uint32_t>),
    json::nullable("actual_minutes", &CompletionLogEntry::actual_minutes, json::read_int<std::uint32_t>),
    json::nullable("emotional_weight", &CompletionLogEntry::emotional_weight, read_emotional_weight),
    json::nullable("reflection_note", &CompletionLogEntry::reflection_note, codec::read_text));

template <class T, class F>
void array_field(json::Writer& w, std::string_view name, std::span<const T> items, F write) {
    w.key(name).begin_array();
    for (const auto& item : items) write(w, item);
    w.end_array();
}

}  // namespace

void write_tag_json(json::Writer& w, const Tag& tag) {
    w.begin_object();
    w.key("id");
    codec::write_uuid(w, tag.id);
    w.member("name", tag.name);
    w.member("color_hex", tag.color_hex);
    w.member("is_system", tag.is_system);
    w.key("created_at");
    codec::write_timestamp(w, tag.created_at);
    w.end_object();
}

nlohmann::json tag_to_json_value(const Tag& tag) {
    nlohmann::json out = nlohmann::json::object();
    out["id"] = codec::uuid_value(tag.id);
    out["name"] = tag.name;
    out["color_hex"] = tag.color_hex;
    out["is_system"] = tag.is_system;
    out["created_at"] = codec::timestamp_value(tag.created_at);
    return out;
}

json::ReadResult<Tag> read_tag(json::Reader& r) { return json::read_record(r, kTag); }

json::ReadResult<Tag> tag_from_json_value(const nlohmann::json& value) { return json::read_value(value, read_tag); }

json::ReadResult<MemberRole> read_member_role(json::Reader& r) { return read_word_enum<MemberRole>(r); }

void write_list_member_json(json::Writer& w, const ListMember& m) {
    w.begin_object();
    w.key("list_id");
    codec::write_uuid(w, m.list_id);
    w.member("user_id", m.user_id);
    w.member("display_name", m.display_name);
    w.member("avatar_color", m.avatar_color);
    w.member("role", enum_text(m.role));
    w.key("joined_at");
    codec::write_timestamp(w, m.joined_at);
    w.end_object();
}

json::ReadResult<ListMember> read_list_member(json::Reader& r) { return json::read_record(r, kMember); }

void write_completion_log_entry_json(json::Writer& w, const CompletionLogEntry& e) {
    w.begin_object();
    w.key("id");
    codec::write_uuid(w, e.id);
    w.key("task_id");
    codec::write_uuid(w, e.task_id);
    w.key("list_id");
    if (e.list_id) codec::write_uuid(w, *e.list_id);
    else w.null();
    w.member("title", e.title);
    w.member("status", enum_text(e.status));
    w.key("completed_at");
    codec::write_timestamp(w, e.completed_at);
    w.member("estimated_minutes", e.estimated_minutes);
    w.member("actual_minutes", e.actual_minutes);
    write_emotional_weight_member(w, e.emotional_weight);
    w.member("reflection_note", e.reflection_note);
    w.end_object();
}

json::ReadResult<CompletionLogEntry> read_completion_log_entry(json::Reader& r) {
    return json::read_record(r, kLogEntry);
}

void write_calendar_block_json(json::Writer& w, const CalendarBlock& b) {
    w.begin_object();
    w.member("id", b.id);
    w.member("title", b.title);
    w.key("start_at");
    codec::write_timestamp(w, b.start_at);
    w.key("end_at");
    codec::write_timestamp(w, b.end_at);
    w.member("start_time_local", b.start_time_local);
    w.member("end_time_local", b.end_time_local);
    w.key("date_local");
    codec::write_civil_date(w, b.date_local);
    w.member("duration_minutes", b.duration_minutes);
    w.end_object();
}

void write_lists_field(json::Writer& w, std::span<const List> lists) {
    array_field(w, "lists", lists, write_list_json);
}

void write_list_groups_field(json::Writer& w, std::span<const ListGroup> groups) {
    array_field(w, "list_groups", groups, write_list_group_json);
}

void write_tags_field(json::Writer& w, std::span<const Tag> tags) { array_field(w, "tags", tags, write_tag_json); }

void write_members_field(json::Writer& w, std::string_view name, std::span<const ListMember> members) {
    array_field(w, name, members, write_list_member_json);
}

void write_calendar_blocks_field(json::Writer& w, std::string_view name, std::span<const CalendarBlock> blocks) {
    array_field(w, name, blocks, write_calendar_block_json);
}

void write_id_list_field(json::Writer& w, std::string_view name, std::span<const base::Uuid> ids) {
    array_field(w, name, ids, [](json::Writer& out, const base::Uuid& id) { codec::write_uuid(out, id); });
}

}  // namespace orvane::domain
