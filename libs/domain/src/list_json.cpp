/*
 * Converts List and ListGroup records to and from JSON. Reading is table-driven: kList and kGroup
 * tie JSON keys to struct members and value readers, and json::read_record applies a table to a
 * Reader. Writing is spelled out key by key, as text through a json::Writer and, for List, also as
 * an nlohmann::json tree. A List field therefore stands in the table and in both List writers, and
 * the three have to change together.
 */
#include <nlohmann/json.hpp>

#include "orvane/base/json/record.hpp"
#include "orvane/domain/enum_json.hpp"
#include "orvane/domain/list.hpp"
#include "record_codec.hpp"

namespace orvane::domain {
namespace {

namespace json = base::json;

// The message counts the 13 entries below, so a new field changes that text as well. is_private is
// not a required key because both List writers leave it out when it is false.
const auto kList = json::record<List>(
    {.expected = "struct List", .array_expected = "struct List with 13 elements"},
    json::required("id", &List::id, codec::read_uuid),
    json::required("name", &List::name, codec::read_text),
    json::required("color_hex", &List::color_hex, codec::read_text),
    json::nullable("icon_slug", &List::icon_slug, codec::read_text),
    json::required("kind", &List::kind, read_list_kind),
    json::required("owner_id", &List::owner_id, codec::read_uuid),
    json::required("is_archived", &List::is_archived, codec::read_flag),
    json::required("order_key", &List::order_key, codec::read_text),
    json::required("created_at", &List::created_at, codec::read_timestamp),
    json::required("updated_at", &List::updated_at, codec::read_timestamp),
    json::required("hlc_timestamp", &List::hlc_timestamp, codec::read_text),
    json::optional("group_id", &List::group_id, codec::read_uuid),
    json::defaulted("is_private", &List::is_private, codec::read_flag));

// The seven entries match the count in the message. is_deleted is the one key not marked required,
// although write_list_group_json writes it whether true or false.
const auto kGroup = json::record<ListGroup>(
    {.expected = "struct ListGroup", .array_expected = "struct ListGroup with 7 elements"},
    json::required("id", &ListGroup::id, codec::read_uuid),
    json::required("name", &ListGroup::name, codec::read_text),
    json::required("order_key", &ListGroup::order_key, codec::read_text),
    json::required("created_at", &ListGroup::created_at, codec::read_timestamp),
    json::required("updated_at", &ListGroup::updated_at, codec::read_timestamp),
    json::required("hlc_timestamp", &ListGroup::hlc_timestamp, codec::read_text),
    json::defaulted("is_deleted", &ListGroup::is_deleted, codec::read_flag));

}  // namespace

json::ReadResult<ListKind> read_list_kind(json::Reader& r) { return read_word_enum<ListKind>(r); }

// Needs an open object in the writer. The key is written in either case, with null standing for a
// list without a group, so exactly one value follows the key.
void write_group_id_field(json::Writer& w, const std::optional<base::Uuid>& group_id) {
    w.key("group_id");
    if (group_id) codec::write_uuid(w, *group_id);
    else w.null();
}

void write_list_json(json::Writer& w, const List& list) {
    w.begin_object();
    w.key("id");
    codec::write_uuid(w, list.id);
    w.member("name", list.name);
    w.member("color_hex", list.color_hex);
    w.member("icon_slug", list.icon_slug);
    w.member("kind", enum_text(list.kind));
    w.key("owner_id");
    codec::write_uuid(w, list.owner_id);
    w.member("is_archived", list.is_archived);
    w.member("order_key", list.order_key);
    w.key("created_at");
    codec::write_timestamp(w, list.created_at);
    w.key("updated_at");
    codec::write_timestamp(w, list.updated_at);
    w.member("hlc_timestamp", list.hlc_timestamp);
    write_group_id_field(w, list.group_id);
    // False is expressed by leaving the key out, so when the key appears its value is true.
    // list_to_json_value follows the same rule.
    if (list.is_private) w.member("is_private", true);
    w.end_object();
}

// Uses the same keys as write_list_json, but nlohmann::json objects sort their keys by default, so
// dumped text can differ in order from the streamed form.
nlohmann::json list_to_json_value(const List& list) {
    nlohmann::json out = nlohmann::json::object();
    out["id"] = codec::uuid_value(list.id);
    out["name"] = list.name;
    out["color_hex"] = list.color_hex;
    // The first arm is wrapped in nlohmann::json to give both arms a common type; nullptr then
    // converts to JSON null.
    out["icon_slug"] = list.icon_slug ? nlohmann::json(*list.icon_slug) : nullptr;
    out["kind"] = enum_text(list.kind);
    out["owner_id"] = codec::uuid_value(list.owner_id);
    out["is_archived"] = list.is_archived;
    out["order_key"] = list.order_key;
    out["created_at"] = codec::timestamp_value(list.created_at);
    out["updated_at"] = codec::timestamp_value(list.updated_at);
    out["hlc_timestamp"] = list.hlc_timestamp;
    out["group_id"] = codec::optional_value(list.group_id, codec::uuid_value);
    if (list.is_private) out["is_private"] = true;
    return out;
}

json::ReadResult<List> read_list(json::Reader& r) { return json::read_record(r, kList); }

// Runs read_list over the parsed tree, so the kList table governs this input too.
json::ReadResult<List> list_from_json_value(const nlohmann::json& value) { return json::read_value(value, read_list); }

void write_list_group_json(json::Writer& w, const ListGroup& group) {
    w.begin_object();
    w.key("id");
    codec::write_uuid(w, group.id);
    w.member("name", group.name);
    w.member("order_key", group.order_key);
    w.key("created_at");
    codec::write_timestamp(w, group.created_at);
    w.key("updated_at");
    codec::write_timestamp(w, group.updated_at);
    w.member("hlc_timestamp", group.hlc_timestamp);
    w.member("is_deleted", group.is_deleted);
    w.end_object();
}

json::ReadResult<ListGroup> read_list_group(json::Reader& r) { return json::read_record(r, kGroup); }

}  // namespace orvane::domain
