/*
 * Pins the JSON form of a task in both directions. `bare_task` and `full_task` supply the values;
 * the writers' output is compared with literal text, and the readers must give back equal tasks
 * from text, from a parsed value and from a positional array. `with_member` changes one member of
 * the bare text to check which input is accepted and the exact message for the rest. The view
 * tests cover tag names and redaction. Member order matters throughout, for the text, the array
 * form and the first missing field reported.
 */
#include "orvane/domain/task.hpp"

#include <gtest/gtest.h>

#include "json_test_support.hpp"
#include "orvane/domain/tag_names.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/testing/task_json_text.hpp"

using namespace orvane::domain;
using namespace orvane::domain::test;
namespace bj = orvane::base::json;
using orvane::base::Uuid;
using json = nlohmann::json;

namespace {

// These helpers call `value()` unchecked, so their literals must be well formed.
Uuid U(const char* text) { return Uuid::parse(text).value(); }
Timestamp T(std::string_view text) { return parse_timestamp_text(text).value(); }
CivilDate D(int y, int m, int d) { return new_civil_date(y, m, d).value(); }

// A task with every optional value absent.
Task bare_task() {
    // Members not set here keep the defaults of `Task`, and `kBareText` spells those out as 0,
    // false, null or an empty list. A changed default therefore breaks the text comparison.
    Task t;
    t.id = U("11111111-2222-4333-8444-555555555555");
    t.title = "Water plants";
    t.status = TaskStatus::active;
    t.horizon = Horizon::inbox;
    t.order_key = "n0";
    t.created_at = T("2024-03-01T08:00:00Z");
    t.updated_at = T("2024-03-01T08:00:00Z");
    t.hlc_timestamp = "1709280000000:0000:dev";
    t.device_id = "dev";
    return t;
}

// A repeating task with tags, a step, marks and every flag set.
Task full_task() {
    Task t = bare_task();
    // Given in upper case on purpose of the check below: the writer prints identifiers in lower
    // case.
    t.list_id = U("AAAAAAAA-BBBB-4CCC-8DDD-EEEEEEEEEEEE");
    t.description = "line\nbreak";
    t.horizon = Horizon::today;
    t.do_date = D(2024, 3, 4);
    t.due_date = T("2024-03-04T16:00:00.5Z");
    t.scheduled_time = "09:30";
    t.estimated_minutes = 25;
    t.deferred_count = 2;
    t.emotional_weight = EmotionalWeight::low_energy;
    // `is_locked` and `is_urgent_alarm` keep their default of false. The redaction test relies on
    // an unlocked start and sets the lock itself.
    t.is_pinned = true;
    t.is_private = true;
    t.reminder_at = T("2024-03-04T08:15:00Z");
    t.due_local = parse_local_datetime("2024-03-04T17:00:00").value();
    t.reminder_lead_minutes = -15;
    t.time_zone = "Europe/Berlin";
    t.recurrence_rule = RecurrenceRule{
        RecurrenceMode{FixedScheduleMode{SchedulePattern{PatternWeekly{1, {1}}}}}, std::nullopt, "every Monday"};
    t.recurrence_metadata = RecurrenceMetadata{D(2024, 2, 26), std::nullopt, 1};
    // Of the two empty members, one is written as `"due":null` and the other gets no key at all.
    t.series_mark = SeriesMark{D(2024, 3, 4), std::nullopt, D(2024, 3, 4), std::nullopt};
    t.tag_ids = {U("00000000-0000-4000-8000-000000000001"), U("00000000-0000-4000-8000-000000000002")};
    Subtask step;
    step.id = U("00000000-0000-4000-8000-0000000000aa");
    step.task_id = t.id;
    step.title = "Fill can";
    step.created_at = T("2024-03-01T08:00:00Z");
    t.subtasks = {step};
    // The largest 64-bit value. It must come back exactly, which a detour through a double would
    // not allow, since that rounds it up to 2^64.
    t.version = 18446744073709551615u;
    return t;
}

// Serves as expected output and also as the template that the reader tests alter, so an edit here
// reaches them too. Most absent values are written as null, but `is_private`, `series_mark` and
// `day_mark` get no key when unset.
constexpr const char* kBareText =
    R"({"id":"11111111-2222-4333-8444-555555555555","list_id":null,"title":"Water plants","description":null,)"
    R"("status":"active","horizon":"inbox","do_date":null,"due_date":null,"scheduled_time":null,"estimated_minutes":null,)"
    R"("deferred_count":0,"emotional_weight":null,"is_pinned":false,"is_locked":false,"reminder_at":null,"is_urgent_alarm":false,)"
    R"("due_local":null,"reminder_local":null,"reminder_lead_minutes":null,"time_zone":null,"recurrence_rule":null,)"
    R"("recurrence_metadata":{"missed_occurrence_date":null,"base_schedule_date":null,"roll_forward_count":0},)"
    R"("tag_ids":[],"order_key":"n0","subtasks":[],"assigned_to":null,"completed_by":null,"import_batch_id":null,)"
    R"("created_at":"2024-03-01T08:00:00Z","updated_at":"2024-03-01T08:00:00Z","completed_at":null,"let_go_at":null,)"
    R"("archived_at":null,"hlc_timestamp":"1709280000000:0000:dev","device_id":"dev","version":0,"is_deleted":false})";

TEST(TaskJson, WritesTheBareTaskAndView) {
    std::string archive;
    bj::Writer w(archive);
    write_task_object(w, bare_task());
    EXPECT_EQ(archive, kBareText);

    std::string view_text;
    TaskView view{bare_task(), {"Home", "Garden"}, false};
    ASSERT_TRUE(write_task_json(view, view_text));
    std::string want = kBareText;
    // Takes off the closing brace so that the two view members can be appended after the last task
    // member.
    want.pop_back();
    want += R"(,"tag_names":["Home","Garden"],"redacted":false})";
    EXPECT_EQ(view_text, want);
}

TEST(TaskJson, WritesEveryMemberOfAFullTask) {
    std::string text;
    // The title is still written although `redacted` is true: the writer copies the flag and hides
    // nothing. Blanking the content is the work of `make_task_view`.
    ASSERT_TRUE(write_task_json(TaskView{full_task(), {}, true}, text));
    EXPECT_EQ(text,
              R"({"id":"11111111-2222-4333-8444-555555555555","list_id":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee",)"
              R"("title":"Water plants","description":"line\nbreak","status":"active","horizon":"today","do_date":"2024-03-04",)"
              R"("due_date":"2024-03-04T16:00:00.500Z","scheduled_time":"09:30","estimated_minutes":25,"deferred_count":2,)"
              R"("emotional_weight":"low_energy","is_pinned":true,"is_locked":false,"is_private":true,)"
              R"("reminder_at":"2024-03-04T08:15:00Z","is_urgent_alarm":false,"due_local":"2024-03-04T17:00:00",)"
              R"("reminder_local":null,"reminder_lead_minutes":-15,"time_zone":"Europe/Berlin",)"
              R"("recurrence_rule":{"mode":{"mode":"fixed_schedule","rule":{"cadence":"weekly","interval":1,"days_of_week":[1]}},"until_date":null,"display_text":"every Monday"},)"
              R"("recurrence_metadata":{"missed_occurrence_date":"2024-02-26","base_schedule_date":null,"roll_forward_count":1},)"
              R"("series_mark":{"on":"2024-03-04","due":null,"due_from":"2024-03-04"},)"
              R"("tag_ids":["00000000-0000-4000-8000-000000000001","00000000-0000-4000-8000-000000000002"],"order_key":"n0",)"
              R"("subtasks":[{"id":"00000000-0000-4000-8000-0000000000aa","task_id":"11111111-2222-4333-8444-555555555555",)"
              R"("title":"Fill can","is_completed":false,"source":{"type":"manual"},"order_index":0,)"
              R"("created_at":"2024-03-01T08:00:00Z","completed_at":null}],"assigned_to":null,"completed_by":null,)"
              R"("import_batch_id":null,"created_at":"2024-03-01T08:00:00Z","updated_at":"2024-03-01T08:00:00Z",)"
              R"("completed_at":null,"let_go_at":null,"archived_at":null,"hlc_timestamp":"1709280000000:0000:dev",)"
              R"("device_id":"dev","version":18446744073709551615,"is_deleted":false,"tag_names":[],"redacted":true})");
}

// The text and the value form differ in key order. The `json` object sorts its keys, so the
// printed value starts with `archived_at` and ends with `version`, while the text follows
// declaration order.
TEST(TaskJson, RoundTripsThroughTextAndValue) {
    for (const Task& t : {bare_task(), full_task()}) {
        std::string text;
        bj::Writer w(text);
        write_task_object(w, t);
        EXPECT_EQ(task_from_json_text(text).value(), t);
        const auto value = task_to_json_value(t);
        EXPECT_EQ(task_from_json_value(value).value(), t);
        const std::string printed_value = printed(value);
        EXPECT_TRUE(printed_value.starts_with(R"({"archived_at":null,"assigned_to":null,"completed_at":null)")) << printed_value;
        EXPECT_TRUE(printed_value.ends_with(R"("version":)" + std::to_string(t.version) + "}")) << printed_value;
        // A false `is_private` leaves its key out, so the key's presence must match the flag
        // itself.
        EXPECT_EQ(value.contains("is_private"), t.is_private);
        EXPECT_EQ(value.contains("series_mark"), t.series_mark.has_value());
        EXPECT_FALSE(value.contains("day_mark"));
    }
    // A view read as a task drops its two view members.
    std::string view_text;
    ASSERT_TRUE(write_task_json(TaskView{full_task(), {"x"}, false}, view_text));
    EXPECT_EQ(task_from_json_text(view_text).value(), full_task());
}

TEST(TaskView, NamesKnownTagsAndRedactsLockedTasks) {
    Task t = full_task();
    // Only the task's second tag id has a tag here, so the unknown first id is skipped without a
    // placeholder, and the unrelated tag adds no name.
    const Tag tags[] = {Tag{t.tag_ids[1], "Garden", "#0F0", false, T("2024-01-01T00:00:00Z")},
                        Tag{U("00000000-0000-4000-8000-0000000000ee"), "Other", "#000", false, T("2024-01-01T00:00:00Z")}};
    TaskView open = make_task_view(t, tags, false);
    EXPECT_EQ(open.tag_names, std::vector<std::string>{"Garden"});
    EXPECT_FALSE(open.redacted);
    EXPECT_EQ(open.task, t);

    // Locking blanks the title, description and subtasks, while the due date and tag names remain
    // visible. Passing true as the last argument shows a locked task unredacted.
    t.is_locked = true;
    TaskView hidden = make_task_view(t, tags, false);
    EXPECT_TRUE(hidden.redacted);
    EXPECT_EQ(hidden.task.title, "");
    EXPECT_EQ(hidden.task.description, std::nullopt);
    EXPECT_TRUE(hidden.task.subtasks.empty());
    EXPECT_EQ(hidden.tag_names, std::vector<std::string>{"Garden"});
    EXPECT_EQ(hidden.task.due_date, t.due_date);
    EXPECT_FALSE(make_task_view(t, tags, true).redacted);
}

TEST(TaskView, NamesTagsInTheTasksOrderWithTheFirstTagOfAnId) {
    Task t = full_task();
    const auto tag = [](const Uuid& id, const char* name) {
        return Tag{id, name, "#000", false, T("2024-01-01T00:00:00Z")};
    };
    // Names follow the task's `tag_ids`, not this array, and the first entry of a repeated id
    // wins, so "Shadowed" never appears. The prepared `TagNames` and the plain span must agree on
    // this.
    const Tag tags[] = {tag(t.tag_ids[1], "Second"), tag(t.tag_ids[0], "First"), tag(t.tag_ids[1], "Shadowed")};
    const TagNames names(tags);
    EXPECT_EQ(make_task_view(t, names, true).tag_names, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(make_task_view(t, std::span<const Tag>(tags), true).tag_names,
              (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(names.find(U("00000000-0000-4000-8000-0000000000ee")), nullptr);
    EXPECT_TRUE(make_task_view(t, TagNames(std::span<const Tag>{}), true).tag_names.empty());
}

// Reads the bare task's object with one member changed (or removed when
// `value` is empty) and gives "ok" or the message.
std::string with_member(const std::string& key, const std::string& value) {
    json obj = json::parse(kBareText);
    if (value.empty()) obj.erase(key);
    else obj[key] = json::parse(value);
    return outcome(task_from_json_value(obj));
}

// Missing and null are separate cases. `title` may be neither, `is_pinned` may be missing but not
// null, and `list_id` may be missing. Numbers must be integers within the range of their type:
// 30.0 is refused although it is whole, and 4294967296 is one past the largest u32.
TEST(TaskJson, ReadsMembersByTheirRules) {
    struct Case { const char* key; const char* value; const char* want; };
    // Some values have several accepted spellings: an identifier may have braces, a URN prefix or
    // no hyphens, and a horizon may be an object with a null member. A local date and time takes
    // no zone, so its trailing Z is refused.
    const Case cases[] = {
        {"title", "", "missing field `title`"},
        {"tag_ids", "", "missing field `tag_ids`"},
        {"recurrence_metadata", "", "missing field `recurrence_metadata`"},
        {"is_deleted", "", "missing field `is_deleted`"},
        {"is_pinned", "", "ok"},
        {"is_private", "", "ok"},
        {"list_id", "", "ok"},
        {"series_mark", "null", "ok"},
        {"title", "null", "invalid type: null, expected a string"},
        {"description", "null", "ok"},
        {"is_pinned", "null", "invalid type: null, expected a boolean"},
        {"is_locked", "1", "invalid type: integer `1`, expected a boolean"},
        {"estimated_minutes", "4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"estimated_minutes", "30.0", "invalid type: floating point `30.0`, expected u32"},
        {"estimated_minutes", "null", "ok"},
        {"deferred_count", "-1", "invalid value: integer `-1`, expected u32"},
        {"reminder_lead_minutes", "-2147483648", "ok"},
        {"reminder_lead_minutes", "2147483648", "invalid value: integer `2147483648`, expected i32"},
        {"version", "-1", "invalid value: integer `-1`, expected u64"},
        {"version", "18446744073709551615", "ok"},
        {"status", "\"done\"", "unknown variant `done`, expected one of `active`, `completed`, `let_go`, `archived`"},
        {"horizon", "{\"later\":null}", "ok"},
        {"emotional_weight", "\"quick_win\"", "ok"},
        {"id", "\"{11111111-2222-4333-8444-555555555555}\"", "ok"},
        {"id", "\"URN:UUID:11111111-2222-4333-8444-555555555555\"", "ok"},
        {"id", "\"11111111222243338444555555555555\"", "ok"},
        {"id", "5", "invalid type: integer `5`, expected a formatted UUID string"},
        {"do_date", "\"2024-13-01\"", "input is out of range"},
        {"due_date", "\"2024-03-01T08:00:00+00:00\"", "ok"},
        {"due_date", "\"soon\"", "input contains invalid characters"},
        {"created_at", "null", "invalid type: null, expected an RFC 3339 formatted date and time string"},
        {"due_local", "\"2024-03-01T08:00:00Z\"", "trailing input"},
        {"tag_ids", "[\"x\"]", "UUID parsing failed: invalid character: found `x` at 1"},
        {"subtasks", "{}", "invalid type: map, expected a sequence"},
        {"recurrence_rule", "{\"mode\":{\"mode\":\"weekly\",\"rule\":{}},\"display_text\":\"\"}",
         "unknown variant `weekly`, expected `fixed_schedule` or `after_completion`"},
        {"recurrence_metadata", "null", "invalid type: null, expected struct RecurrenceMetadata"},
        {"day_mark", "{\"day\":\"2024-03-01\"}", "missing field `on`"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(with_member(c.key, c.value), c.want) << c.key << " = " << c.value;
    }
    // Declaration order decides which missing key is named first.
    json obj = json::parse(kBareText);
    obj.erase("title");
    obj.erase("version");
    EXPECT_EQ(outcome(task_from_json_value(obj)), "missing field `title`");
    EXPECT_EQ(outcome(task_from_json_value(json::parse("\"task\""))), "invalid type: string \"task\", expected struct Task");
}

// Duplicates can be tested on text alone, because a parsed `json` object holds one value per key.
// The insert at position 1 puts a second title right after the opening brace.
TEST(TaskJson, TextReaderRefusesDuplicatesAndTrailingText) {
    std::string text = kBareText;
    text.insert(1, R"("title":"a",)");
    EXPECT_EQ(outcome(task_from_json_text(text)), "duplicate field `title`");
    EXPECT_EQ(outcome(task_from_json_text(std::string(kBareText) + " {}")), "trailing characters");
    // An error found while reading text also carries its position, here for a number where an
    // identifier belongs.
    auto located = task_from_json_text(R"({"id":5})");
    ASSERT_FALSE(located);
    EXPECT_TRUE(located.error().has_position());
}

// An array has no names, so position alone decides which member a value belongs to. `keys` must
// therefore follow the declaration order of `Task`, and a new member needs an entry here and a new
// count below.
TEST(TaskJson, ArrayForm) {
    json obj = json::parse(kBareText);
    json arr = json::array();
    // The object's text lists the keys in declaration order; is_private, series_mark and
    // day_mark are missing there, so put them in at their places.
    const char* keys[] = {"id", "list_id", "title", "description", "status", "horizon", "do_date", "due_date",
                          "scheduled_time", "estimated_minutes", "deferred_count", "emotional_weight", "is_pinned",
                          "is_locked", "is_private", "reminder_at", "is_urgent_alarm", "due_local", "reminder_local",
                          "reminder_lead_minutes", "time_zone", "recurrence_rule", "recurrence_metadata", "series_mark",
                          "day_mark", "tag_ids", "order_key", "subtasks", "assigned_to", "completed_by",
                          "import_batch_id", "created_at", "updated_at", "completed_at", "let_go_at", "archived_at",
                          "hlc_timestamp", "device_id", "version", "is_deleted"};
    // Members without a key in the bare text still need a slot: false for `is_private`, null for
    // the two marks. Skipping one would shift all later values by a place.
    for (const char* k : keys) arr.push_back(obj.contains(k) ? obj[k] : (std::string_view(k) == "is_private" ? json(false) : json(nullptr)));
    ASSERT_EQ(arr.size(), 40u);
    EXPECT_EQ(task_from_json_value(arr).value(), bare_task());
    EXPECT_EQ(task_from_json_text(arr.dump()).value(), bare_task());

    // The length must be exactly 40. One element too many or too few is refused, and the message
    // gives the length that was found.
    json longer = arr;
    longer.push_back(1);
    EXPECT_EQ(outcome(task_from_json_value(longer)), "invalid length 41, expected fewer elements in array");
    json shorter = arr;
    shorter.erase(shorter.size() - 1);
    EXPECT_EQ(outcome(task_from_json_value(shorter)), "invalid length 39, expected struct Task with 40 elements");
}

}  // namespace
