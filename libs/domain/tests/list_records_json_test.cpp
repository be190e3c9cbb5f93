/*
 * Pins the exact JSON text and error messages of lists, list groups, tags, members, completion log
 * entries and calendar blocks. A sample record goes through written() and is compared with a
 * literal; apart from calendar blocks, it is then read back from text or from a parsed nlohmann
 * tree and compared with the record. Error cases start from good JSON, damage one part or swap the
 * shape, and compare the message through outcome(). Key order depends on the route: the writers
 * keep a fixed field order, while a printed tree is sorted by key.
 */
#include <gtest/gtest.h>

#include "json_test_support.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task_records.hpp"
#include "orvane/domain/time/grammar.hpp"

using namespace orvane::domain;
using namespace orvane::domain::test;
namespace bj = orvane::base::json;
using json = nlohmann::json;
using orvane::base::Uuid;

namespace {

// Takes value() without a check first, so the argument must be valid UUID text. T below asks the
// same of its timestamps.
Uuid U(const char* text) { return Uuid::parse(text).value(); }
Timestamp T(std::string_view text) { return parse_timestamp_text(text).value(); }

// Leaves icon_slug, is_archived, group_id and is_private at their defaults, which kListText shows
// as null, false, null and no key at all. This record, kListText and the array in ReadRules
// describe the same list, so a change to one has to be carried into the others.
List sample_list() {
    List l;
    l.id = U("00000000-0000-4000-8000-000000000001");
    l.name = "Home";
    l.color_hex = "#94A3B8";
    l.kind = ListKind::personal;
    l.owner_id = U("00000000-0000-4000-8000-0000000000ff");
    l.order_key = "n0";
    l.created_at = T("2024-03-01T08:00:00Z");
    l.updated_at = T("2024-03-01T08:00:00.123Z");
    l.hlc_timestamp = "1:0000";
    return l;
}

// Keys stand in the order the writer emits them, because the whole text is compared. The three raw
// literals join into one string with nothing between them.
constexpr const char* kListText =
    R"({"id":"00000000-0000-4000-8000-000000000001","name":"Home","color_hex":"#94A3B8","icon_slug":null,"kind":"personal",)"
    R"("owner_id":"00000000-0000-4000-8000-0000000000ff","is_archived":false,"order_key":"n0","created_at":"2024-03-01T08:00:00Z",)"
    R"("updated_at":"2024-03-01T08:00:00.123Z","hlc_timestamp":"1:0000","group_id":null})";

TEST(ListJson, WritesAndReadsBack) {
    EXPECT_EQ(written(sample_list(), write_list_json), kListText);
    EXPECT_EQ(list_from_json_value(parse(kListText)).value(), sample_list());

    List shared = sample_list();
    shared.kind = ListKind::shared;
    shared.icon_slug = "leaf";
    shared.group_id = U("00000000-0000-4000-8000-0000000000aa");
    shared.is_private = true;
    const std::string text = written(shared, write_list_json);
    // is_private is written when true and then comes last, so checking the ending covers its place
    // and the filled group_id before it. The check on the plain sample below shows that false
    // leaves the key out.
    EXPECT_TRUE(text.ends_with(R"("group_id":"00000000-0000-4000-8000-0000000000aa","is_private":true})")) << text;
    EXPECT_EQ(list_from_json_value(parse(text)).value(), shared);
    const auto value = list_to_json_value(shared);
    EXPECT_EQ(list_from_json_value(value).value(), shared);
    // A tree sorts its keys, so color_hex comes first here and not id as in the written text.
    EXPECT_TRUE(printed(value).starts_with(R"({"color_hex":"#94A3B8","created_at":)"));
    EXPECT_FALSE(list_to_json_value(sample_list()).contains("is_private"));
}

TEST(ListJson, ReadRules) {
    // Each call parses a fresh copy of kListText, so one case cannot affect the next. A value
    // whose first character is the terminator erases the key. Other values are parsed as JSON,
    // which is why strings carry their own quotes: "\"no\"" becomes a string, while 5 becomes a
    // number.
    auto with = [](const std::string& key, const char* value) {
        json obj = parse(kListText);
        if (*value == 0) obj.erase(key);
        else obj[key] = parse(value);
        return outcome(list_from_json_value(obj));
    };
    struct Case { const char* key; const char* value; const char* want; };
    // An enum value may come as a string or as a map with one key, so {"shared":null} reads as a
    // kind, but a second key makes it fail. Variant names are matched with their case. A missing
    // icon_slug is accepted, a missing owner_id is not.
    const Case cases[] = {
        {"kind", "\"Shared\"", "unknown variant `Shared`, expected `personal` or `shared`"},
        {"kind", "{\"shared\":null}", "ok"},
        {"kind", "{\"shared\":null,\"personal\":null}", "invalid value: map, expected map with a single key"},
        {"kind", "1", "invalid type: integer `1`, expected string or map"},
        {"owner_id", "", "missing field `owner_id`"},
        {"icon_slug", "", "ok"},
        {"icon_slug", "3", "invalid type: integer `3`, expected a string"},
        {"is_archived", "\"no\"", "invalid type: string \"no\", expected a boolean"},
        {"created_at", "5", "invalid type: integer `5`, expected an RFC 3339 formatted date and time string"},
        {"is_system", "true", "ok"},
        {"archived_at", "null", "ok"},
    };
    for (const auto& c : cases) EXPECT_EQ(with(c.key, c.value), c.want) << c.key;

    // With two required fields gone, the message names the one that comes first in field order, so
    // name is reported and owner_id is not.
    json obj = parse(kListText);
    obj.erase("name");
    obj.erase("owner_id");
    EXPECT_EQ(outcome(list_from_json_value(obj)), "missing field `name`");
    EXPECT_EQ(outcome(list_from_json_value(parse("null"))), "invalid type: null, expected struct List");

    // In the array form the position decides the field. These eleven values end at hlc_timestamp
    // and still give the full sample, so group_id and is_private may be left off the end.
    json arr = json::array({"00000000-0000-4000-8000-000000000001", "Home", "#94A3B8", nullptr, "personal",
                            "00000000-0000-4000-8000-0000000000ff", false, "n0", "2024-03-01T08:00:00Z",
                            "2024-03-01T08:00:00.123Z", "1:0000"});
    EXPECT_EQ(list_from_json_value(arr).value(), sample_list());
    json ten = arr;
    // Index 10 holds hlc_timestamp, which is required. Ten elements remain, and the message sets
    // that count against all 13 fields.
    ten.erase(10);
    EXPECT_EQ(outcome(list_from_json_value(ten)), "invalid length 10, expected struct List with 13 elements");
    json fourteen = arr;
    // 11 + 3 = 14, one more than the 13 fields: null and false fill group_id and is_private, and
    // the 1 is left over.
    for (json extra : {json(nullptr), json(false), json(1)}) fourteen.push_back(extra);
    EXPECT_EQ(outcome(list_from_json_value(fourteen)), "invalid length 14, expected fewer elements in array");
}

TEST(ListGroupJson, AlwaysWritesIsDeleted) {
    ListGroup g{U("00000000-0000-4000-8000-000000000003"), "Work", "n1", T("2024-03-01T08:00:00Z"),
                T("2024-03-02T08:00:00Z"), "2:0001", false};
    const std::string text = written(g, write_list_group_json);
    EXPECT_EQ(text,
              R"({"id":"00000000-0000-4000-8000-000000000003","name":"Work","order_key":"n1","created_at":"2024-03-01T08:00:00Z",)"
              R"("updated_at":"2024-03-02T08:00:00Z","hlc_timestamp":"2:0001","is_deleted":false})");
    json obj = parse(text);
    // is_deleted is written even when false, yet it may be missing on input and then reads as
    // false, so the group still equals g.
    obj.erase("is_deleted");
    EXPECT_EQ(bj::read_value(obj, read_list_group).value(), g);
    // obj now lacks both is_deleted and hlc_timestamp, and the message names the one that has no
    // default.
    obj.erase("hlc_timestamp");
    EXPECT_EQ(outcome(bj::read_value(obj, read_list_group)), "missing field `hlc_timestamp`");
    EXPECT_EQ(outcome(bj::read_value(parse(R"(["00000000-0000-4000-8000-000000000003","Work"])"), read_list_group)),
              "invalid length 2, expected struct ListGroup with 7 elements");
    EXPECT_EQ(outcome(bj::read_value(parse("[]"), read_list_group)), "invalid length 0, expected struct ListGroup with 7 elements");
    EXPECT_EQ(outcome(bj::read_value(parse("1"), read_list_group)), "invalid type: integer `1`, expected struct ListGroup");
}

Tag sample_tag() {
    return Tag{U("00000000-0000-4000-8000-000000000005"), "errands", "#F00", false, T("2024-03-01T08:00:00Z")};
}

TEST(TagJson, FormsAndMessages) {
    constexpr const char* kTag =
        R"({"id":"00000000-0000-4000-8000-000000000005","name":"errands","color_hex":"#F00","is_system":false,"created_at":"2024-03-01T08:00:00Z"})";
    EXPECT_EQ(written(sample_tag(), write_tag_json), kTag);
    EXPECT_EQ(printed(tag_to_json_value(sample_tag())),
              R"({"color_hex":"#F00","created_at":"2024-03-01T08:00:00Z","id":"00000000-0000-4000-8000-000000000005","is_system":false,"name":"errands"})");
    EXPECT_EQ(tag_from_json_value(tag_to_json_value(sample_tag())).value(), sample_tag());

    json obj = parse(kTag);
    // Unlike is_deleted on a list group, is_system on a tag has no default, so leaving it out is
    // an error.
    obj.erase("is_system");
    EXPECT_EQ(outcome(tag_from_json_value(obj)), "missing field `is_system`");
    EXPECT_EQ(outcome(tag_from_json_value(parse(R"(["00000000-0000-4000-8000-000000000005","a","b",false])"))),
              "invalid length 4, expected struct Tag with 5 elements");
    EXPECT_EQ(outcome(tag_from_json_value(parse(R"(["00000000-0000-4000-8000-000000000005","a","b",false,"2024-03-01T08:00:00Z",1])"))),
              "invalid length 6, expected fewer elements in array");
    EXPECT_EQ(outcome(tag_from_json_value(parse(R"("tag")"))), "invalid type: string \"tag\", expected struct Tag");
}

TEST(SideRecordsJson, MembersLogEntriesAndBlocks) {
    ListMember m{U("00000000-0000-4000-8000-000000000001"), "user-7", "Ann", "#0F0", MemberRole::viewer,
                 T("2024-03-01T08:00:00Z")};
    const std::string member = written(m, write_list_member_json);
    EXPECT_EQ(member,
              R"({"list_id":"00000000-0000-4000-8000-000000000001","user_id":"user-7","display_name":"Ann","avatar_color":"#0F0","role":"viewer","joined_at":"2024-03-01T08:00:00Z"})");
    EXPECT_EQ(bj::read_text(member, read_list_member).value(), m);
    std::string capital = member;
    // The first "viewer" in the text is the role value, so this changes a single letter of it and
    // leaves the rest valid.
    capital.replace(capital.find("viewer"), 1, "V");
    EXPECT_EQ(outcome(bj::read_text(capital, read_list_member)),
              "unknown variant `Viewer`, expected one of `owner`, `member`, `viewer`");

    // list_id, both minute counts, emotional_weight and reflection_note are never set. They are
    // written as null, and the shorter text read further down shows that leaving those keys out
    // gives the same entry.
    CompletionLogEntry e;
    e.id = U("00000000-0000-4000-8000-000000000009");
    e.task_id = U("00000000-0000-4000-8000-000000000008");
    e.title = "Done";
    e.status = TaskStatus::let_go;
    e.completed_at = T("2024-03-01T08:00:00Z");
    const std::string entry = written(e, write_completion_log_entry_json);
    EXPECT_EQ(entry,
              R"({"id":"00000000-0000-4000-8000-000000000009","task_id":"00000000-0000-4000-8000-000000000008","list_id":null,)"
              R"("title":"Done","status":"let_go","completed_at":"2024-03-01T08:00:00Z","estimated_minutes":null,)"
              R"("actual_minutes":null,"emotional_weight":null,"reflection_note":null})");
    EXPECT_EQ(bj::read_text(entry, read_completion_log_entry).value(), e);
    EXPECT_EQ(bj::read_text(R"({"id":"00000000-0000-4000-8000-000000000009","task_id":"00000000-0000-4000-8000-000000000008","title":"Done","status":"let_go","completed_at":"2024-03-01T08:00:00Z"})",
                            read_completion_log_entry)
                  .value(),
              e);

    // The local times run one hour ahead of the UTC ones, and 08:00 to 09:30 is the 90 minutes
    // given last.
    CalendarBlock b{"evt-1", "Standup", T("2024-03-01T08:00:00Z"), T("2024-03-01T09:30:00Z"), "09:00", "10:30",
                    new_civil_date(2024, 3, 1).value(), 90};
    EXPECT_EQ(written(b, write_calendar_block_json),
              R"({"id":"evt-1","title":"Standup","start_at":"2024-03-01T08:00:00Z","end_at":"2024-03-01T09:30:00Z",)"
              R"("start_time_local":"09:00","end_time_local":"10:30","date_local":"2024-03-01","duration_minutes":90})");
}

TEST(ContainerFields, WriteMembersHoldingArrays) {
    std::string out;
    bj::Writer w(out);
    // The field helpers add a key and an array to an object that is already open, so they have to
    // run between begin_object and end_object.
    w.begin_object();
    write_tags_field(w, std::span<const Tag>{});
    const Tag tags[] = {sample_tag()};
    // The key tags is written a second time and both copies appear in the output, so avoiding
    // repeated keys is up to the caller.
    write_tags_field(w, tags);
    const Uuid ids[] = {U("00000000-0000-4000-8000-000000000001"), U("00000000-0000-4000-8000-000000000002")};
    write_id_list_field(w, "deleted", ids);
    write_id_list_field(w, "ids", {});
    write_lists_field(w, {});
    write_list_groups_field(w, {});
    write_members_field(w, "list_members", {});
    write_calendar_blocks_field(w, "calendar_blocks_ahead", {});
    w.end_object();
    // Empty input still gives its key with [] and is not left out. The tag inside the array is
    // expected in the same form that write_tag_json gives on its own.
    EXPECT_EQ(out, std::string(R"({"tags":[],"tags":[)") + written(sample_tag(), write_tag_json) +
                       R"(],"deleted":["00000000-0000-4000-8000-000000000001","00000000-0000-4000-8000-000000000002"],)"
                       R"("ids":[],"lists":[],"list_groups":[],"list_members":[],"calendar_blocks_ahead":[]})");
}

}  // namespace
