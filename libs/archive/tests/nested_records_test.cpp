/*
 * Puts nested records, namely steps, marks and repeat rules, into a task and reads that task by
 * two routes. One route goes through an archive whose text is parsed to a document first; the
 * other reads a bare array straight from the text. The routes should accept nearly the same input,
 * but they word some faults differently, and the text route adds line and column. Helpers build
 * the JSON by cutting and joining strings, and run() checks one table row on both routes. The
 * final test covers a form that just one path of the text route takes.
 */
#include <gtest/gtest.h>

#include "archive_fixtures.hpp"
#include "orvane/archive/records.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;

// A task member holding a nested record, read on the document route (inside
// an archive) and on the text route (a bare array, the member alone on the
// second line).
struct NestedCase {
    std::string key;
    std::string value;
    std::string document;  // "ok" or the message
    // Outcome on the text route, with the place. The column counts from the start of the member's
    // key, since that key opens the second line.
    std::string text;
};

// Any required member of the same name is removed first, because the text route refuses a key that
// occurs twice. The object's closing brace is then replaced by a comma, a line feed and the
// member. Columns therefore do not depend on the rest of the task: "series_mark": takes 14 bytes,
// so its value starts at column 15.
std::string on_second_line(std::string_view key, std::string_view value) {
    Members members = required_task_members();
    std::erase_if(members, [&](const auto& m) { return m.first == key; });
    std::string text = object_text(members);
    text.pop_back();
    return text + ",\n\"" + std::string(key) + "\":" + std::string(value) + "}";
}

void run(const NestedCase& c) {
    // Rows share keys such as subtasks, so a failure has to show the value as well to be found.
    SCOPED_TRACE(c.key + " = " + c.value);
    EXPECT_EQ(document_outcome(task_text(c.key, c.value)), c.document);
    EXPECT_EQ(text_outcome(on_second_line(c.key, c.value)), c.text);
}

// A full step apart from the optional member at its end. The helpers below search this text for
// exact fragments and cut out fixed lengths, so its spelling and spacing matter to them.
const std::string kStep = R"({"id":")" + std::string(kStepId) + R"(","task_id":")" + std::string(kTaskId) +
                          R"(","title":"Call","is_completed":false,"source":{"type":"manual"},"order_index":0,)"
                          R"("created_at":"2024-05-01T09:30:00Z"})";

// Adds the member at the end without removing one of the same name. Given order_index it makes a
// repeated key on purpose; given a new name it adds an unknown member.
std::string step_with(std::string_view key, std::string_view value) {
    std::string out = kStep;
    out.pop_back();
    return out + ",\"" + std::string(key) + "\":" + std::string(value) + "}";
}

std::string big_order_index() {
    std::string out = kStep;
    // The fragment replaced is 15 bytes long, and the new number is one more than 2147483647, the
    // largest value of an i32.
    return out.replace(out.find("\"order_index\":0"), 15, "\"order_index\":2147483648");
}

// Writes the first n fields in the record's order, with n at most 9, the size of the table. Seven
// is the shortest step that reads, eight is the full record, and the ninth element is one too
// many. The source parameter fills the fifth place, so a case can try other sources inside an
// otherwise good step.
std::string step_array(std::size_t n, std::string_view source = R"({"type":"manual"})") {
    const std::string p[] = {"\"" + std::string(kStepId) + "\"", "\"" + std::string(kTaskId) + "\"", R"("Call")",
                             "false", std::string(source), "0", R"("2024-05-01T09:30:00Z")", "null", "null"};
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + p[i];
    return out + "]";
}

// With nine elements the routes part ways: the document knows the whole length and says 9, while
// the text route stops at column 153, where the ninth element begins. The same holds for a
// repeated key: the document has kept the later value and judges that, but the text route refuses
// the second key before it reads the value, so order_index true gives two different messages.
TEST(ArchiveSteps, StepsAndTheirSourceInBothForms) {
    // In the row for is_completed the old member is cut out again, 21 bytes with its comma, to
    // avoid a repeated key. The offset found in kStep is still right in the longer text, because
    // step_with changes nothing before the end. The rows with step_array(8, ...) vary the source:
    // its type is required, is matched by exact case, and stands first in the array form. A
    // spiciness of 256 is one above what a u8 holds.
    const NestedCase cases[] = {
        {"subtasks", "[" + kStep + "," + step_array(7) + "," + step_array(8) + "]", "ok", "ok"},
        {"subtasks", "[" + step_array(6) + "]", "invalid length 6, expected struct Subtask with 8 elements",
         "invalid length 6, expected struct Subtask with 8 elements at line 2 column 124"},
        {"subtasks", "[" + step_array(9) + "]", "invalid length 9, expected fewer elements in array",
         "trailing characters at line 2 column 153"},
        {"subtasks", R"([{"id":")" + std::string(kStepId) + R"("}])", "missing field `task_id`",
         "missing field `task_id` at line 2 column 57"},
        {"subtasks", "[" + big_order_index() + "]", "invalid value: integer `2147483648`, expected i32",
         "invalid value: integer `2147483648`, expected i32 at line 2 column 193"},
        {"subtasks", "[" + step_with("is_completed", "1").replace(kStep.find("\"is_completed\":false,"), 21, "") + "]",
         "invalid type: integer `1`, expected a boolean", "invalid type: integer `1`, expected a boolean at line 2 column 216"},
        // A repeated key: the later value in an archive, refused in a bare array.
        {"subtasks", "[" + step_with("order_index", "1") + "]", "ok", "duplicate field `order_index` at line 2 column 235"},
        {"subtasks", "[" + step_with("order_index", "true") + "]", "invalid type: boolean `true`, expected i32",
         "duplicate field `order_index` at line 2 column 235"},
        {"subtasks", "[" + step_with("note", "[1,2]") + "]", "ok", "ok"},
        {"subtasks", "[" + step_array(8, R"({"type":"manual","spiciness":5})") + "]", "ok", "ok"},
        {"subtasks", "[" + step_array(8, R"(["ai_generated",3,"m"])") + "]", "ok", "ok"},
        {"subtasks", "[" + step_array(8, R"({"type":"ai_generated","spiciness":3})") + "]",
         "missing field `model_tag`", "missing field `model_tag` at line 2 column 141"},
        {"subtasks", "[" + step_array(8, R"({"type":"ai_generated","model_tag":"x","spiciness":256})") + "]",
         "invalid value: integer `256`, expected u8", "invalid value: integer `256`, expected u8 at line 2 column 159"},
        {"subtasks", "[" + step_array(8, R"({"type":"AI_GENERATED"})") + "]",
         "unknown variant `AI_GENERATED`, expected `manual` or `ai_generated`",
         "unknown variant `AI_GENERATED`, expected `manual` or `ai_generated` at line 2 column 126"},
        {"subtasks", "[" + step_array(8, R"({"type":1})") + "]", "invalid type: integer `1`, expected variant identifier",
         "invalid type: integer `1`, expected variant identifier at line 2 column 113"},
        {"subtasks", "[" + step_array(8, R"({"kind":"manual"})") + "]", "missing field `type`",
         "missing field `type` at line 2 column 121"},
        {"subtasks", "[" + step_array(8, R"("manual")") + "]",
         "invalid type: string \"manual\", expected internally tagged enum SubtaskSource",
         "invalid type: string \"manual\", expected internally tagged enum SubtaskSource at line 2 column 112"},
        {"subtasks", "[" + step_array(8, "[]") + "]", "missing field `type`", "missing field `type` at line 2 column 106"},
    };
    for (const auto& c : cases) run(c);
}

TEST(ArchiveSteps, BothFormsReadTheSameStep) {
    auto object = read_archive_json("[" + task_text("subtasks", "[" + kStep + "]") + "]");
    auto array = read_archive_json("[" + task_text("subtasks", "[" + step_array(7) + "]") + "]");
    ASSERT_TRUE(object && array);
    // Equal steps show that the left out eighth element and the left out member of the object end
    // up as the same value. The title check below makes sure that the two lists are not equal
    // merely by being empty.
    EXPECT_EQ(object->front().subtasks, array->front().subtasks);
    EXPECT_EQ(object->front().subtasks.at(0).title, "Call");
}

// The length in a message is the position of the first required element that is missing, not the
// number of elements given. The series mark ["2024-03-04"] has one element; due at index 1 may be
// left out, due_from at index 2 may not, so the message says 2. A day mark with two dates says 3
// for the same reason.
TEST(ArchiveMarks, SeriesDayAndPutOffMarks) {
    // The dates take a day and nothing after it: a time of day in due is trailing input, and
    // 2024-02-30 has the right shape but is out of range. Inside put_off both dates are needed, so
    // a null is refused there although put_off itself may be null.
    const NestedCase cases[] = {
        {"series_mark", "null", "ok", "ok"},
        {"series_mark", R"({"on":"2024-03-04","due":null,"due_from":"2024-03-01","put_off":null,"extra":1})", "ok",
         "ok"},
        {"series_mark", R"(["2024-03-04",null,"2024-03-01"])", "ok", "ok"},
        {"series_mark", R"(["2024-03-04"])", "invalid length 2, expected struct SeriesMark with 4 elements",
         "invalid length 2, expected struct SeriesMark with 4 elements at line 2 column 28"},
        {"series_mark", R"({"due_from":"2024-03-01"})", "missing field `on`", "missing field `on` at line 2 column 39"},
        {"series_mark", R"({"on":"2024-03-04","due_from":"2024-03-01","put_off":{"on":"2024-03-02"}})",
         "missing field `until`", "missing field `until` at line 2 column 86"},
        {"series_mark", R"({"on":"2024-03-04","due_from":"2024-03-01","put_off":["2024-03-02",null]})",
         "invalid type: null, expected a formatted date string",
         "invalid type: null, expected a formatted date string at line 2 column 85"},
        {"series_mark", R"({"on":"2024-03-04","due":"2024-03-04T09:00:00Z","due_from":"2024-03-01"})", "trailing input",
         "trailing input at line 2 column 61"},
        {"series_mark", R"({"on":20240304,"due_from":"2024-03-01"})",
         "invalid type: integer `20240304`, expected a formatted date string",
         "invalid type: integer `20240304`, expected a formatted date string at line 2 column 28"},
        {"day_mark", R"(["2024-03-04","2024-03-04",null,"2024-03-03"])", "ok", "ok"},
        {"day_mark", R"(["2024-03-04","2024-03-04"])", "invalid length 3, expected struct DayMark with 4 elements",
         "invalid length 3, expected struct DayMark with 4 elements at line 2 column 38"},
        {"day_mark", R"({"day":"2024-03-04","on":"2024-02-30","reminder_from":"2024-03-03"})",
         "input is out of range", "input is out of range at line 2 column 48"},
    };
    for (const auto& c : cases) run(c);
}

// A valid weekly pattern, shared by the rows that test the wrapping around it and not the pattern
// itself.
const std::string kWeekly = R"({"cadence":"weekly","interval":1,"days_of_week":[1]})";

// Wraps a mode in a repeat rule. The mode argument is itself an object or array with its own mode
// and rule, so the word mode occurs at two depths. A row passes rest when it wants to test the
// members beside the mode.
std::string rule(std::string_view mode, std::string_view rest = R"("until_date":null,"display_text":"every Monday")") {
    return R"({"mode":)" + std::string(mode) + "," + std::string(rest) + "}";
}

// The mode holds a tag and a content, which may come in either order or as an array of two. The
// tag may also be an object with the tag as its one key, whose value must then be null:
// {"fixed_schedule":null} reads, {"fixed_schedule":{}} does not. A pattern as an array starts with
// its cadence, and the lengths in messages leave that out, so ["daily",1,2] is reported as length
// 2 where 1 is expected.
TEST(ArchiveRepeatRule, RulesModesAndPatterns) {
    // For monthly_nth the member also_nth may be missing, in the array form too, but an explicit
    // null is refused. After_completion takes its content as an object and not as an array, unlike
    // the patterns. The numbers -1 and 128 lie just outside u32 and i8. The metadata row with []
    // reports length 2, since the first two elements may be left out and the third may not.
    const NestedCase cases[] = {
        {"recurrence_rule", "null", "ok", "ok"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":)" + kWeekly + "}"), "ok", "ok"},
        {"recurrence_rule", rule(R"({"rule":)" + kWeekly + R"(,"note":1,"mode":"fixed_schedule"})"), "ok", "ok"},
        {"recurrence_rule", rule(R"({"mode":{"fixed_schedule":null},"rule":{"interval":1,"days_of_week":[],"cadence":"weekly"}})"),
         "ok", "ok"},
        {"recurrence_rule", rule(R"(["after_completion",{"interval_days":3}])"), "ok", "ok"},
        {"recurrence_rule", rule(R"({"mode":{"fixed_schedule":{}},"rule":)" + kWeekly + "}"),
         "invalid type: map, expected unit", "invalid type: map, expected unit at line 2 column 53"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":{"cadence":"weekly","interval":1}})"),
         "missing field `days_of_week`", "missing field `days_of_week` at line 2 column 91"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":["monthly_nth",1,2,3]})"), "ok", "ok"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":["monthly_nth",1,2,3,[],5]})"),
         "invalid length 5, expected 4 elements in sequence",
         "invalid length 5, expected 4 elements in sequence at line 2 column 84"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":{"cadence":"monthly_nth","interval":1,"nth":1,"weekday":2,"also_nth":null}})"),
         "invalid type: null, expected a sequence", "invalid type: null, expected a sequence at line 2 column 132"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":["daily",1,2]})"),
         "invalid length 2, expected 1 element in sequence",
         "invalid length 2, expected 1 element in sequence at line 2 column 71"},
        {"recurrence_rule", rule(R"({"mode":"after_completion","rule":[3]})"),
         "invalid type: sequence, expected struct variant RecurrenceMode::AfterCompletion",
         "invalid type: sequence, expected struct variant RecurrenceMode::AfterCompletion at line 2 column 61"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":{"cadence":"daily","interval":-1}})"),
         "invalid value: integer `-1`, expected u32", "invalid value: integer `-1`, expected u32 at line 2 column 91"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":{"cadence":"monthly_workday","interval":1,"nth":128}})"),
         "invalid value: integer `128`, expected i8", "invalid value: integer `128`, expected i8 at line 2 column 110"},
        {"recurrence_rule", rule(R"({"mode":"fixed_schedule","rule":{"cadence":"Weekly"}})"),
         "unknown variant `Weekly`, expected one of `daily`, `weekly`, `monthly`, `monthly_nth`, `monthly_days`, "
         "`monthly_workday`, `yearly`",
         "unknown variant `Weekly`, expected one of `daily`, `weekly`, `monthly`, `monthly_nth`, `monthly_days`, "
         "`monthly_workday`, `yearly` at line 2 column 77"},
        {"recurrence_rule", rule(R"({"mode":"after_completion","rule":{"interval_days":3}})", R"("display_text":null)"),
         "invalid type: null, expected a string", "invalid type: null, expected a string at line 2 column 100"},
        {"recurrence_rule", rule(R"({"mode":"after_completion","rule":{"interval_days":3}})",
                                 R"("until_date":5,"display_text":"x")"),
         "invalid type: integer `5`, expected a formatted date string",
         "invalid type: integer `5`, expected a formatted date string at line 2 column 95"},
        {"recurrence_rule", R"([{"mode":"after_completion","rule":{"interval_days":3}}])",
         "invalid length 2, expected struct RecurrenceRule with 3 elements",
         "invalid length 2, expected struct RecurrenceRule with 3 elements at line 2 column 74"},
        {"recurrence_metadata", "[]", "invalid length 2, expected struct RecurrenceMetadata with 3 elements",
         "invalid length 2, expected struct RecurrenceMetadata with 3 elements at line 2 column 24"},
        {"recurrence_metadata", R"([null,"2024-03-01",2])", "ok", "ok"},
    };
    for (const auto& c : cases) run(c);
}

// A cadence given as its index is a buffered value's form: only the text
// route's held path, `rule` met before `mode`, takes it.
TEST(ArchiveRepeatRule, TheHeldValuePathTakesACadenceIndex) {
    // With rule in front, the text route has to hold its value until mode tells how to read it.
    // Index 1 then stands for the second cadence in the list, weekly.
    const std::string held = rule(R"({"rule":{"cadence":1,"interval":1,"days_of_week":[1]},"mode":"fixed_schedule"})");
    auto tasks = read_archive_json("[" + task_text("recurrence_rule", held) + "]");
    ASSERT_TRUE(tasks) << outcome(tasks);
    const auto& mode = tasks->front().recurrence_rule->mode.value;
    // Has to be an assertion that ends the test, since std::get below throws when the mode is of
    // another kind.
    ASSERT_TRUE(std::holds_alternative<domain::RecurrenceMode::FixedSchedule>(mode));
    EXPECT_TRUE(std::holds_alternative<domain::SchedulePattern::Weekly>(
        std::get<domain::RecurrenceMode::FixedSchedule>(mode).rule.value));

    // The document route refuses the index even for this same order of members.
    EXPECT_EQ(document_outcome(task_text("recurrence_rule", held)),
              "invalid type: integer `1`, expected variant identifier");
    // The same members with mode first: the rule is read directly from the text, and the error
    // sits at column 70, on the index itself.
    const std::string in_order =
        rule(R"({"mode":"fixed_schedule","rule":{"cadence":1,"interval":1,"days_of_week":[1]}})");
    EXPECT_EQ(text_outcome(on_second_line("recurrence_rule", in_order)),
              "invalid type: integer `1`, expected variant identifier at line 2 column 70");
    // There are seven cadences, with indexes 0 to 6, so 7 is the first one out of range. The error
    // comes at column 84, the end of the value of mode and well past the 7, because the held rule
    // is not examined until the mode is known.
    const std::string out_of_range = rule(R"({"rule":{"cadence":7,"interval":1},"mode":"fixed_schedule"})");
    EXPECT_EQ(text_outcome(on_second_line("recurrence_rule", out_of_range)),
              "invalid value: integer `7`, expected variant index 0 <= i < 7 at line 2 column 84");
}

}  // namespace
}  // namespace orvane::archive
