// Decoding the task commands' arguments and records: object and array
// forms, absent / null / value, wrong types, unknown and repeated keys.
#include <gtest/gtest.h>

#include "orvane/commands/tasks.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using orvane::ipc::CommandArgs;
using orvane::ipc::Patch;

namespace {

// Wraps the text as the payload argument of save_task and decodes it. A failure to parse the
// arguments and a failure to read the payload come back the same way, so a test need not tell them
// apart. The text is spliced in as it is and must be valid JSON.
ipc::Outcome<TaskPayload> payload_of(const std::string& json) {
    auto args = CommandArgs::parse("save_task", R"({"payload":)" + json + "}");
    if (!args) return std::unexpected(args.error());
    return args->required("payload", read_task_payload);
}

// Builds the state of a member that was given a value. Callers name T where a literal would deduce
// another type: set("n") would make a patch of const char*, not of std::string.
template <class T>
Patch<T> set(T v) {
    return Patch<T>::of(std::move(v));
}
// Builds the state of a member given as null. Nothing in the call lets T be deduced, so it has to
// be named. The third state, left out, is what a default TaskPayload holds.
template <class T>
Patch<T> cleared() {
    return Patch<T>::cleared_value();
}

}  // namespace

// Null means two things here: it clears a three-state member such as title or due_date, but for
// is_pinned, a plain optional, it reads the same as leaving the member out.
TEST(TaskPayloadDecoding, MemberStatesTable) {
    struct Case {
        std::string json;
        std::function<void(const TaskPayload&)> check;
    };
    // The numbers sit at edges: 4294967295 is the largest u32, and -30 shows that the lead time is
    // signed. The title with outer blanks comes through untouched, so trimming is not the
    // decoder's work.
    const std::vector<Case> cases = {
        {"{}", [](const TaskPayload& p) { EXPECT_EQ(p, TaskPayload{}); }},
        {R"({"description":null})", [](const TaskPayload& p) { EXPECT_EQ(p.description, cleared<std::string>()); }},
        {R"({"description":"n"})", [](const TaskPayload& p) { EXPECT_EQ(p.description, set<std::string>("n")); }},
        {R"({"title":null})", [](const TaskPayload& p) { EXPECT_TRUE(p.title.cleared()); }},
        {R"({"is_pinned":null})", [](const TaskPayload& p) { EXPECT_EQ(p.is_pinned, std::nullopt); }},
        {R"({"is_pinned":true})", [](const TaskPayload& p) { EXPECT_EQ(p.is_pinned, true); }},
        {R"({"due_date":null})", [](const TaskPayload& p) { EXPECT_TRUE(p.due_date.cleared()); }},
        {R"({"tag_names":[]})",
         [](const TaskPayload& p) { EXPECT_EQ(p.tag_names, set(std::vector<std::string>{})); }},
        {R"({"tag_names":null})", [](const TaskPayload& p) { EXPECT_TRUE(p.tag_names.cleared()); }},
        {R"({"reminder_lead_minutes":-30})",
         [](const TaskPayload& p) { EXPECT_EQ(p.reminder_lead_minutes, set<std::int32_t>(-30)); }},
        {R"({"estimated_minutes":4294967295})",
         [](const TaskPayload& p) { EXPECT_EQ(p.estimated_minutes, set<std::uint32_t>(4294967295u)); }},
        {R"({"status":"done","title":"  x "})", [](const TaskPayload& p) { EXPECT_EQ(p.title, set<std::string>("  x ")); }},
        {R"({"recurrence":{"mode":{"mode":"after_completion","rule":{"interval_days":3}},"until_date":null,"display_text":"x"}})",
         [](const TaskPayload& p) { EXPECT_TRUE(p.recurrence.is_set()); }},
        // Array form: declaration order, short arrays leave the rest out,
        // null clears a three-state member.
        {R"(["id-1","T",null])",
         [](const TaskPayload& p) {
             // Position decides the member: the first element is the id, the second the title, the
             // third the description.
             EXPECT_EQ(p.id, "id-1");
             EXPECT_EQ(p.title, set<std::string>("T"));
             EXPECT_TRUE(p.description.cleared());
             // Past the end of the array a plain optional is empty and a three-state member is
             // left out, not cleared as the null before it was.
             EXPECT_TRUE(p.horizon == std::nullopt && p.list_id.left_out());
         }},
    };
    for (const auto& c : cases) {
        // The trace names the row in a failure, since the checks share these lines.
        SCOPED_TRACE(c.json);
        auto p = payload_of(c.json);
        // A row that fails to decode ends the whole test, because c.check needs a payload to look
        // at.
        ASSERT_TRUE(p) << p.error();
        c.check(*p);
    }
}

TEST(TaskPayloadDecoding, RefusalsNameTheArgumentAndTheProblem) {
    // Pairs of a payload and a part of its error text. 2147483648 is one past the largest i32, and
    // the array of 20 nulls is one longer than the 19 elements that the message allows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"estimated_minutes":-1})", "invalid value: integer `-1`, expected u32"},
        {R"({"estimated_minutes":1.5})", "invalid type: floating point `1.5`, expected u32"},
        {R"({"reminder_lead_minutes":2147483648})", "expected i32"},
        {R"({"is_pinned":"yes"})", "invalid type: string \"yes\""},
        {R"({"title":1})", "invalid type: integer `1`"},
        {R"("x")", "expected struct TaskPayload"},
        {"null", "expected struct TaskPayload"},
        {R"({"title":"a","title":"b"})", "duplicate field `title`"},
        {"[null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null,null]",
         "invalid length 20, expected 19 elements"},
    };
    for (const auto& [json, part] : cases) {
        SCOPED_TRACE(json);
        auto p = payload_of(json);
        // error() may be read from a failed outcome alone, so a payload that decodes has to stop
        // the test here.
        ASSERT_FALSE(p);
        // The prefix names the argument and the command; the next check looks for the problem
        // itself.
        EXPECT_NE(ipc::failure_text(p.error()).find("invalid args `payload` for command `save_task`: "), std::string::npos) << ipc::failure_text(p.error());
        EXPECT_NE(ipc::failure_text(p.error()).find(part), std::string::npos) << ipc::failure_text(p.error());
    }
}

TEST(StepPayloadDecoding, ErrorsNameTheFault) {
    // An empty want means that the steps must decode; otherwise it is a part of the expected
    // error.
    struct Case { const char* steps; const char* want; };
    // An unknown member is ignored and source may be left out. An array of two elements is refused
    // for its length, unlike a short task payload, and the same goes for a source of one element
    // or three.
    const Case cases[] = {
        {R"([])", ""},
        {R"([{"id":"a","title":"","is_completed":false,"extra":1}])", ""},
        {R"({})", "invalid type: map, expected a sequence"},
        {R"([{"id":"a","title":"t","is_completed":false},{"id":"b","is_completed":false}])", "missing field `title`"},
        {R"([5])", "invalid type: integer `5`, expected struct StepPayload"},
        {R"([["a","t"]])", "invalid length 2, expected struct StepPayload with 4 elements"},
        {R"([{"id":1,"title":"t","is_completed":false}])", "invalid type: integer `1`, expected a string"},
        {R"([{"id":"a","title":"t","is_completed":0}])", "invalid type: integer `0`, expected a boolean"},
        {R"([["a","t",false,[1]]])", "invalid length 1, expected struct StepSourcePayload with 2 elements"},
        {R"([["a","t",false,[1,"h",2]]])", "invalid length 3, expected 2 elements in sequence"},
        {R"([["a","t",false,"h"]])", "invalid type: string \"h\", expected struct StepSourcePayload"},
        {R"([["a","t",false,{"spiciness":1}]])", "missing field `model_tag`"},
    };
    for (const auto& c : cases) {
        auto args = CommandArgs::parse("set_subtasks", std::string(R"({"steps":)") + c.steps + "}");
        // Parsing takes wrongly shaped steps, as their form is checked when the argument is read.
        ASSERT_TRUE(args) << c.steps;
        auto steps = args->required("steps", read_step_payloads);
        // Success becomes an empty text, so one string serves both kinds of row.
        const std::string got = steps ? "" : ipc::failure_text(steps.error());
        // The empty case needs its own comparison: find("") succeeds in any text, so an unexpected
        // error would pass unnoticed.
        if (*c.want == '\0') EXPECT_EQ(got, "") << c.steps;
        else EXPECT_NE(got.find(c.want), std::string::npos) << c.steps << ": " << got;
    }
}

TEST(StepPayloadDecoding, RecordsAndTheirForms) {
    // Several arguments share one object, and each is read by its own call below: the faults in
    // bad, spicy and long do not spoil the reading of steps.
    auto args = CommandArgs::parse(
        "set_subtasks",
        R"({"steps":[{"id":"a","title":"t","is_completed":false,"source":null},["b","u",true,[3,"m"]]],)"
        R"("stepKind":["cooking"],"bad":[{"id":"a","title":"t"}],"spicy":[{"id":"a","title":"t","is_completed":true,"source":{"spiciness":256,"model_tag":"m"}}],)"
        R"("long":[["a","t",true,null,1]]})");
    ASSERT_TRUE(args);
    auto steps = args->required("steps", read_step_payloads);
    ASSERT_TRUE(steps) << steps.error();
    ASSERT_EQ(steps->size(), 2u);
    // A null source reads as no source.
    EXPECT_EQ((*steps)[0].source, std::nullopt);
    // The second step is an array that holds its source as an array too: [3,"m"] fills the two
    // members by position.
    EXPECT_EQ((*steps)[1].source, (domain::StepSourcePayload{3, "m"}));
    auto kind = args->optional("stepKind", read_step_kind_payload);
    // The first test is that reading succeeded, the second that a value was there.
    ASSERT_TRUE(kind && *kind);
    // A short array leaves the two later members empty.
    EXPECT_EQ(**kind, (StepKindPayload{"cooking", std::nullopt, std::nullopt}));
    // An optional argument that was not sent is a success without a value, not an error.
    EXPECT_EQ(args->optional("none", read_step_kind_payload).value(), std::optional<StepKindPayload>{});

    auto missing = args->required("bad", read_step_payloads);
    ASSERT_FALSE(missing);
    EXPECT_NE(ipc::failure_text(missing.error()).find("missing field `is_completed`"), std::string::npos) << ipc::failure_text(missing.error());
    // The step is complete but for its spiciness: 3 was taken above, 256 is refused.
    EXPECT_FALSE(args->required("spicy", read_step_payloads));
    // A fifth element is one more than a step has.
    EXPECT_FALSE(args->required("long", read_step_payloads));
}
