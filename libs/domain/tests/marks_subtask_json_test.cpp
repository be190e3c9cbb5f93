/*
 * Checks how series marks, day marks, subtasks, subtask sources and AI metadata turn into JSON and
 * back, with the exact error text for bad input. The mark helpers read a text and write the result
 * again, so one string shows either the normalised form or the message. Subtasks go through a
 * parsed nlohmann tree, while AiMeta is read straight from text. The route matters for messages:
 * surplus array elements are "trailing characters" to the text readers but a counted length error
 * to the value readers. The last test splits a source into two column values and rebuilds it.
 */
#include <gtest/gtest.h>

#include "json_test_support.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/subtask.hpp"
#include "orvane/domain/time/grammar.hpp"

using namespace orvane::domain;
using namespace orvane::domain::test;
namespace json = orvane::base::json;
using orvane::base::Uuid;

namespace {

// Takes value() without a check, as L does below, so both helpers need valid input. Bad dates are
// tested through JSON text instead, such as 2024-02-30 in ReadRules.
CivilDate D(int y, int m, int d) { return new_civil_date(y, m, d).value(); }
CivilDateTime L(std::string_view text) { return parse_local_datetime(text).value(); }

// Gives the rewritten text, or the message if reading fails. series_mark_to_json returns an
// optional that is empty for no mark; here a mark has just been read, so the text is taken out
// directly. day_round_trip works the same way.
std::string series_round_trip(std::string_view text) {
    auto m = series_mark_from_json(text);
    return m ? *series_mark_to_json(*m) : m.error().message;
}
std::string day_round_trip(std::string_view text) {
    auto m = day_mark_from_json(text);
    return m ? *day_mark_to_json(*m) : m.error().message;
}

TEST(MarksJson, WriteForms) {
    // The values are on, due, due_from and put_off. An empty put_off leaves its key out, while an
    // empty due is still written as null, as the first case of ReadRules shows.
    SeriesMark mark{D(2024, 3, 4), L("2024-03-04T17:00:00"), D(2024, 3, 1), std::nullopt};
    EXPECT_EQ(series_mark_to_json(mark), R"({"on":"2024-03-04","due":"2024-03-04T17:00:00","due_from":"2024-03-01"})");
    mark.put_off = PutOff{D(2024, 3, 4), D(2024, 3, 6)};
    EXPECT_EQ(series_mark_to_json(mark),
              R"({"on":"2024-03-04","due":"2024-03-04T17:00:00","due_from":"2024-03-01","put_off":{"on":"2024-03-04","until":"2024-03-06"}})");
    EXPECT_EQ(printed(series_mark_to_json_value(mark)),
              R"({"due":"2024-03-04T17:00:00","due_from":"2024-03-01","on":"2024-03-04","put_off":{"on":"2024-03-04","until":"2024-03-06"}})");
    EXPECT_EQ(series_mark_to_json(std::nullopt), std::nullopt);

    // The third value is the reminder. It is empty here and still written as null, so its key does
    // not disappear the way put_off does.
    DayMark day{D(2024, 3, 5), D(2024, 3, 4), std::nullopt, D(2024, 3, 1)};
    EXPECT_EQ(day_mark_to_json(day), R"({"day":"2024-03-05","on":"2024-03-04","reminder":null,"reminder_from":"2024-03-01"})");
    EXPECT_EQ(day_mark_to_json(std::nullopt), std::nullopt);
}

TEST(MarksJson, ReadRules) {
    struct Case { const char* in; const char* out; };
    // A short array is reported by the position of the first required element it lacks, counted
    // from 0. ["2024-03-04"] has one element, but due may be absent, so the reader passes over it
    // and fails at due_from, position 2, hence "invalid length 2". The due value is a local time,
    // so an offset such as +01:00 is left over as "trailing input". A fraction is written with
    // three digits: .25 comes back as .250.
    const Case series[] = {
        {R"( {"on":"2024-03-04","due":null,"due_from":"2024-03-01"} )", R"({"on":"2024-03-04","due":null,"due_from":"2024-03-01"})"},
        {R"({"due_from":"2024-03-01","on":"2024-03-04","note":1})", R"({"on":"2024-03-04","due":null,"due_from":"2024-03-01"})"},
        {R"({"on":"2024-03-04","due":"2024-03-04T09:30:00.25","due_from":"2024-03-01","put_off":null})",
         R"({"on":"2024-03-04","due":"2024-03-04T09:30:00.250","due_from":"2024-03-01"})"},
        {R"(["2024-03-04",null,"2024-03-01"])", R"({"on":"2024-03-04","due":null,"due_from":"2024-03-01"})"},
        {R"({"due_from":"2024-03-01"})", "missing field `on`"},
        {R"({"on":"2024-03-04"})", "missing field `due_from`"},
        {R"({"on":"2024-03-04","on":"2024-03-04","due_from":"2024-03-01"})", "duplicate field `on`"},
        {R"({"on":"2024-03-04","due":"2024-03-04T17:00:00+01:00","due_from":"2024-03-01"})", "trailing input"},
        {R"({"on":4,"due_from":"2024-03-01"})", "invalid type: integer `4`, expected a formatted date string"},
        {R"({"on":"2024-03-04","due":4,"due_from":"2024-03-01"})",
         "invalid type: integer `4`, expected a formatted date and time string"},
        {R"({"on":"2024-03-04","due_from":"2024-03-01","put_off":{"on":"2024-03-04"}})", "missing field `until`"},
        {R"({"on":"2024-02-30","due_from":"2024-03-01"})", "input is out of range"},
        {R"(["2024-03-04"])", "invalid length 2, expected struct SeriesMark with 4 elements"},
        {R"(["2024-03-04",null,"2024-03-01",null,1])", "trailing characters"},
        {R"("x")", "invalid type: string \"x\", expected struct SeriesMark"},
        {R"({"on":"2024-03-04","due_from":"2024-03-01"} x)", "trailing characters"},
    };
    for (const auto& c : series) EXPECT_EQ(series_round_trip(c.in), c.out) << c.in;

    // The same counting applies here: with two elements given, reminder at position 2 may be
    // absent, and reminder_from at position 3 is the one missing, so the length reported is 3.
    const Case days[] = {
        {R"({"day":"2024-03-05","on":"2024-03-04","reminder_from":"2024-03-01","note":"x"})",
         R"({"day":"2024-03-05","on":"2024-03-04","reminder":null,"reminder_from":"2024-03-01"})"},
        {R"({"day":"2024-03-05","on":"2024-03-04"})", "missing field `reminder_from`"},
        {R"(["2024-03-05","2024-03-04"])", "invalid length 3, expected struct DayMark with 4 elements"},
        {R"(true)", "invalid type: boolean `true`, expected struct DayMark"},
    };
    for (const auto& c : days) EXPECT_EQ(day_round_trip(c.in), c.out) << c.in;

    // The value reader knows the size of the array and reports all 5 elements, where the text
    // reader used above stops after the fourth field with "trailing characters".
    EXPECT_EQ(outcome(json::read_value(parse(R"(["2024-03-05","2024-03-04",null,"2024-03-01",1])"), read_day_mark)),
              "invalid length 5, expected fewer elements in array");
    // put_off may be an array too. Its first element is the on date, so the 1 fails as a date
    // before the missing until is noticed.
    EXPECT_EQ(outcome(json::read_value(parse(R"({"on":"2024-03-04","due_from":"2024-03-01","put_off":[1]})"),
                                       read_series_mark)),
              "invalid type: integer `1`, expected a formatted date string");
}

const char* kStepId = "6f1c2a44-0d4e-4f7a-9a51-1d2b3c4d5e6f";
const char* kTaskId = "0b7e4c1a-9f3d-4e2b-8a6c-5d4e3f2a1b0c";

// A subtask with every field filled, including quotes in the title that need escaping and a
// negative order_index. The creation time has 500,000,000 nanoseconds, which print as .500, and
// completion is 3600 seconds after the whole second, so 08:00 becomes 09:00.
Subtask ai_step() {
    Subtask s;
    s.id = Uuid::parse(kStepId).value();
    s.task_id = Uuid::parse(kTaskId).value();
    s.title = "Buy \"milk\"";
    s.is_completed = true;
    s.source = SubtaskSource{AiGeneratedSource{2, "heuristic"}};
    s.order_index = -3;
    s.created_at = Timestamp::from_unix(1709280000, 500'000'000).value();
    s.completed_at = Timestamp::from_unix(1709283600).value();
    return s;
}

TEST(SubtaskJson, ValueForm) {
    const auto value = subtask_to_json_value(ai_step());
    EXPECT_EQ(printed(value),
              R"({"completed_at":"2024-03-01T09:00:00Z","created_at":"2024-03-01T08:00:00.500Z","id":"6f1c2a44-0d4e-4f7a-9a51-1d2b3c4d5e6f",)"
              R"("is_completed":true,"order_index":-3,"source":{"model_tag":"heuristic","spiciness":2,"type":"ai_generated"},)"
              R"("task_id":"0b7e4c1a-9f3d-4e2b-8a6c-5d4e3f2a1b0c","title":"Buy \"milk\""})");
    EXPECT_EQ(subtask_from_json_value(value).value(), ai_step());

    Subtask manual = ai_step();
    manual.source = SubtaskSource{ManualSource{}};
    // Clearing completed_at checks that a subtask without a completion time also survives the trip
    // through the tree.
    manual.completed_at.reset();
    EXPECT_EQ(subtask_to_json_value(manual)["source"], parse(R"({"type":"manual"})"));
    EXPECT_EQ(subtask_from_json_value(subtask_to_json_value(manual)).value(), manual);
}

TEST(SubtaskJson, ReadRules) {
    // head opens the object and stops just before source; tail ends without the closing brace, so
    // a case can add completed_at or a plain "}" after it.
    const std::string head = std::string(R"({"id":")") + kStepId + R"(","task_id":")" + kTaskId + R"(","title":"","is_completed":false,)";
    const std::string tail = R"("order_index":0,"created_at":"2024-03-01T08:00:00+00:00")";
    // Holds std::string because the inputs are joined at run time; a const char* into those
    // temporaries would dangle once the array is built.
    struct Case { std::string in; std::string want; };
    // Number cases sit just past a limit: 2147483648 is one more than the i32 maximum, and 256 one
    // more than the u8 maximum. 1.0 is refused as a floating point number although it is whole. In
    // {"id":"nope"} the bad id is reported before the other missing fields, and its character
    // position counts from 1.
    const Case cases[] = {
        {head + R"("source":{"type":"manual"},)" + tail + "}", "ok"},
        {head + R"("source":{"type":"manual"},)" + tail + R"(,"completed_at":null})", "ok"},
        {R"({"id":")" + std::string(kStepId) + R"(","step_id":")" + kTaskId + R"(","title":"","is_completed":false,"source":{"type":"manual"},)" + tail + "}",
         "missing field `task_id`"},
        {head + R"("source":{"type":"manual"},"order_index":2147483648,"created_at":"2024-03-01T08:00:00Z"})",
         "invalid value: integer `2147483648`, expected i32"},
        {head + R"("source":{"type":"manual"},"order_index":1.0,"created_at":"2024-03-01T08:00:00Z"})",
         "invalid type: floating point `1.0`, expected i32"},
        {head + R"("source":{"type":"manual"},"order_index":0,"created_at":5})",
         "invalid type: integer `5`, expected an RFC 3339 formatted date and time string"},
        {head + R"("source":{"type":"Manual"},)" + tail + "}", "unknown variant `Manual`, expected `manual` or `ai_generated`"},
        {head + R"("source":{"type":"ai_generated","model_tag":"heuristic"},)" + tail + "}", "missing field `spiciness`"},
        {head + R"("source":{"type":"ai_generated","spiciness":256,"model_tag":"h"},)" + tail + "}",
         "invalid value: integer `256`, expected u8"},
        {head + R"("source":{"spiciness":3},)" + tail + "}", "missing field `type`"},
        {head + R"("source":"manual",)" + tail + "}", "invalid type: string \"manual\", expected internally tagged enum SubtaskSource"},
        {R"({"id":"nope"})", "UUID parsing failed: invalid character: found `n` at 1"},
        {R"([")" + std::string(kStepId) + R"(",")" + kTaskId + R"(","t",false,{"type":"manual"},0,"2024-03-01T08:00:00Z"])", "ok"},
        {R"([")" + std::string(kStepId) + R"(",")" + kTaskId + R"(","t",false])", "invalid length 4, expected struct Subtask with 8 elements"},
        {R"([")" + std::string(kStepId) + R"(",")" + kTaskId + R"(","t",false,{"type":"manual"},0,"2024-03-01T08:00:00Z",null,9])",
         "invalid length 9, expected fewer elements in array"},
        {"7", "invalid type: integer `7`, expected struct Subtask"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(subtask_from_json_value(parse(c.in))), c.want) << c.in;
}

TEST(SubtaskSourceJson, TagAnywhereAndManualTakesNothingBesideIt) {
    struct Case { const char* in; SubtaskSource want; };
    // As an object, manual ignores other members such as spiciness, and the type key may come
    // last. As an array, the tag has to be the first element.
    const Case cases[] = {
        {R"({"type":"manual","spiciness":3})", {ManualSource{}}},
        {R"({"spiciness":2,"model_tag":"heuristic","type":"ai_generated"})", {AiGeneratedSource{2, "heuristic"}}},
        {R"(["ai_generated",1,"openai:gpt"])", {AiGeneratedSource{1, "openai:gpt"}}},
        {R"(["manual"])", {ManualSource{}}},
    };
    for (const auto& c : cases) EXPECT_EQ(json::read_value(parse(c.in), read_subtask_source).value(), c.want) << c.in;
    // Lengths in these messages count what follows the tag, so ["ai_generated",1] has length 1 and
    // ["ai_generated",1,"x",2] has length 3. An empty array has no tag at all and fails with the
    // missing type instead.
    EXPECT_EQ(outcome(json::read_value(parse(R"(["ai_generated",1])"), read_subtask_source)),
              "invalid length 1, expected struct variant SubtaskSource::AiGenerated with 2 elements");
    EXPECT_EQ(outcome(json::read_value(parse(R"(["ai_generated",1,"x",2])"), read_subtask_source)),
              "invalid length 3, expected 2 elements in sequence");
    EXPECT_EQ(outcome(json::read_value(parse(R"([])"), read_subtask_source)), "missing field `type`");
    EXPECT_EQ(outcome(json::read_value(parse(R"(["manual",1])"), read_subtask_source)),
              "invalid length 1, expected 0 elements in sequence");
    EXPECT_EQ(outcome(json::read_value(parse(R"(["manual",1,2,3])"), read_subtask_source)),
              "invalid length 3, expected 0 elements in sequence");
}

TEST(AiMetaJson, StoredDetailText) {
    struct Case { const char* in; const char* want; };
    // By position spiciness comes before model_tag, although the written object puts model_tag
    // first, so [2,"heuristic"] is the right order. The case with "\n" and "\t" is an ordinary
    // literal, which makes them real whitespace around the array. A repeated key is reported
    // before its second value is looked at: "x" would be the wrong type for spiciness, yet the
    // message is about the duplicate.
    const Case cases[] = {
        {R"({"model_tag":"heuristic","spiciness":2})", "ok"},
        {R"({"spiciness":2,"note":[1,{"a":null}],"model_tag":"heuristic"})", "ok"},
        {"\n [2,\"heuristic\"] \t", "ok"},
        {R"([2])", "invalid length 1, expected struct AiMeta with 2 elements"},
        {R"([])", "invalid length 0, expected struct AiMeta with 2 elements"},
        {R"([2,"heuristic",3])", "trailing characters"},
        {R"({"spiciness":2})", "missing field `model_tag`"},
        {R"({"model_tag":"heuristic","spiciness":2}x)", "trailing characters"},
        {R"({"spiciness":256,"model_tag":"h"})", "invalid value: integer `256`, expected u8"},
        {R"({"spiciness":-1,"model_tag":"h"})", "invalid value: integer `-1`, expected u8"},
        {R"({"spiciness":2.0,"model_tag":"h"})", "invalid type: floating point `2.0`, expected u8"},
        {R"({"spiciness":2,"model_tag":null})", "invalid type: null, expected a string"},
        {R"({"spiciness":2,"spiciness":"x","model_tag":"h"})", "duplicate field `spiciness`"},
        {R"(null)", "invalid type: null, expected struct AiMeta"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(ai_meta_from_json(c.in)), c.want) << c.in;
    EXPECT_FALSE(ai_meta_from_json(""));
    EXPECT_EQ(ai_meta_to_json(AiMeta{2, "heuristic"}), R"({"model_tag":"heuristic","spiciness":2})");
}

TEST(AiMetaJson, SourceColumnsRoundTripAndFallBackToManual) {
    // The tag goes into source_type and the remaining fields into the metadata text, in the same
    // form that ai_meta_to_json gives.
    auto cols = subtask_source_columns(SubtaskSource{AiGeneratedSource{2, "heuristic"}});
    EXPECT_EQ(cols.source_type, "ai_generated");
    EXPECT_EQ(cols.source_metadata_json, R"({"model_tag":"heuristic","spiciness":2})");
    // The extra parentheses keep the comma inside the braces from being taken as a macro argument
    // separator.
    EXPECT_EQ(subtask_source_from_columns(cols.source_type, cols.source_metadata_json),
              (SubtaskSource{AiGeneratedSource{2, "heuristic"}}));
    auto manual = subtask_source_columns(SubtaskSource{ManualSource{}});
    EXPECT_EQ(manual.source_type, "manual");
    EXPECT_EQ(manual.source_metadata_json, std::nullopt);

    const SubtaskSource kManual{ManualSource{}};
    // Reading the columns reports no error: a tag in the wrong case, absent metadata and metadata
    // that does not parse, such as [2] with its single element, all give a manual source. A caller
    // cannot tell these from a source stored as manual.
    EXPECT_EQ(subtask_source_from_columns("AI_generated", R"({"model_tag":"h","spiciness":1})"), kManual);
    EXPECT_EQ(subtask_source_from_columns("ai_generated", std::nullopt), kManual);
    EXPECT_EQ(subtask_source_from_columns("ai_generated", std::string("[2]")), kManual);
}

}  // namespace
