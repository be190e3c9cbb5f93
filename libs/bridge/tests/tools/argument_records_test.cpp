// What the readers hold once arguments read: the three states of the update
// records, ids of either case, cursors, dates and instants, and the frame's
// last step for a member missing inside a value.
#include <gtest/gtest.h>

#include "orvane/bridge/tools/list_args.hpp"
#include "orvane/bridge/tools/other_args.hpp"
#include "orvane/bridge/tools/step_tag_args.hpp"
#include "orvane/bridge/tools/task_args.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::bridge::tools {
namespace {

using nlohmann::json;
// In lower case, the form ids are printed in; the first test sends the same id in capitals and
// expects this text back.
constexpr const char* kId = "0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a";

// A mistake in a test's JSON throws here, so it shows as a broken test and not as a refusal by the
// reader.
json args(std::string_view text) { return json::parse(text); }

// A field in an update can be absent (leave it alone), null (clear it) or hold a value. Folding
// the first two together would make an update clear fields that its sender never mentioned.
TEST(UpdateTaskArgs, KeepsNullApartFromLeavingOut) {
    auto r = parse_update_task_args(args(R"({"id":"0B4E7C1A-9F3D-4C2B-8A6E-5D1F2E3C4B5A","notes":null,
        "due_date":"2026-11-16","reminder_at":"2026-11-16T09:30:00.250+01:00","is_pinned":null,
        "estimated_minutes":45,"tags":["a","a"]})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->id.to_string(), kId);
    EXPECT_TRUE(r->notes.is_null());
    EXPECT_TRUE(r->title.absent());
    ASSERT_TRUE(r->due_date.has_value());
    EXPECT_EQ(domain::format_civil_date(std::get<domain::CivilDate>(r->due_date.value)), "2026-11-16");
    // The offset is resolved to UTC, so 09:30 at +01:00 becomes 08:30Z, and the milliseconds are
    // kept.
    EXPECT_EQ(domain::format_timestamp_z(r->reminder_at.value), "2026-11-16T08:30:00.250Z");
    EXPECT_TRUE(r->is_pinned.is_null());
    EXPECT_EQ(r->estimated_minutes.value, 45u);
    // The reader passes repeated tags on as they came.
    EXPECT_EQ(r->tags.value, (std::vector<std::string>{"a", "a"}));

    // Both notes and is_pinned were sent as null, but notes may be cleared and is_pinned may not,
    // so one problem comes back. Reading accepts either null; the refusal is a separate step on
    // the finished record.
    EXPECT_EQ(update_task_clear_problems(*r),
              (FieldProblems{{"is_pinned", std::string(cant_clear_text), {}}}));
}

// Problems come in the operation's own field order, which is neither the order sent nor the
// alphabetical one a json object keeps its keys in.
TEST(UpdateTaskArgs, OperationRefusesClearingInItsOrderAndAnEmptyChange) {
    auto r = parse_update_task_args(args(R"({"id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a","is_urgent_alarm":null,
        "list_name":null,"horizon":null,"title":null})"));
    ASSERT_TRUE(r.has_value());
    std::vector<std::string> fields;
    for (const auto& p : update_task_clear_problems(*r)) fields.push_back(p.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"title", "horizon", "list_name", "is_urgent_alarm"}));

    // A revision to compare with isn't a change, so an id with if_revision still counts as sending
    // nothing.
    auto only_id = parse_update_task_args(args(R"({"id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a","if_revision":"r"})"));
    ASSERT_TRUE(only_id.has_value());
    EXPECT_EQ(update_task_clear_problems(*only_id),
              (FieldProblems{{"arguments", "Send at least one field to change.", {}}}));
}

// The due date holds either a day or an instant. Text with a time must come out as the instant,
// not be cut down to its day.
TEST(UpdateTaskArgs, DueInstantIsTriedBeforeTheDay) {
    auto r = parse_update_task_args(args(R"({"id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a",
        "due_date":"2026-11-16T09:30:00Z"})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(std::holds_alternative<domain::Timestamp>(r->due_date.value));
}

TEST(RepeatRule, MissingMemberIsNamedByTheLastStep) {
    auto r = parse_update_task_args(args(R"({"id":"x","recurrence":{"display_text":"d"}})"));
    ASSERT_FALSE(r.has_value());
    // A bad id is a problem of its own, so the missing mode waits behind it.
    EXPECT_EQ(r.error(), (FieldProblems{{"id", "Not a valid id.", {}}}));

    // With a good title nothing else is wrong, so the missing member is reported, under its bare
    // name mode and without the recurrence around it.
    auto alone = parse_new_task_args(args(R"({"title":"t","recurrence":{"display_text":"d"}})"));
    ASSERT_FALSE(alone.has_value());
    EXPECT_EQ(alone.error(), (FieldProblems{{"mode", "missing field `mode`", {}}}));
}

TEST(UpdateStepAndList, ThreeStatesAndTheOperationsRefusals) {
    auto step = parse_update_step_args(args(R"({"task_id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a",
        "step_id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a","done":null})"));
    ASSERT_TRUE(step.has_value());
    EXPECT_TRUE(step->done.is_null());
    EXPECT_TRUE(step->title.absent());
    EXPECT_EQ(update_step_clear_problems(*step), (FieldProblems{{"done", std::string(cant_clear_text), {}}}));
    // Back to the absent state. With title absent as well, the step has nothing to change, and the
    // complaint moves from the field to the arguments as a whole.
    step->done = {};
    EXPECT_EQ(update_step_clear_problems(*step), (FieldProblems{{"arguments", "Send title or done.", {}}}));

    auto list = parse_update_list_args(args(R"({"id":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a","icon":null,
        "group_id":null,"color":"#aBcDeF"})"));
    ASSERT_TRUE(list.has_value());
    EXPECT_TRUE(list->icon.is_null());
    EXPECT_TRUE(list->group_id.is_null());
    EXPECT_EQ(list->color.value, "#aBcDeF");
    // Icon and group may be cleared, so their nulls raise no problem.
    EXPECT_TRUE(update_list_clear_problems(*list).empty());
    // Only the state is switched here; the check goes by the state, so the text still held in
    // color.value doesn't save it from being refused.
    list->name.state = Change<std::string>::State::null;
    list->color.state = Change<std::string>::State::null;
    EXPECT_EQ(update_list_clear_problems(*list),
              (FieldProblems{{"name", std::string(cant_clear_text), {}}, {"color", std::string(cant_clear_text), {}}}));
}

// Unlike in the update records, null has no meaning of its own when something is created, so it
// reads the same as a missing key.
TEST(CreateListGroupArgs, NullListIdsIsLeftOut) {
    auto r = parse_create_list_group_args(args(R"({"name":"g","list_ids":null})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->list_ids.has_value());
}

// A cursor carries the letter of the tool that made it. The task search takes one made with 't'
// and gets both parts back, while the tag list refuses the very same text.
TEST(Cursors, RoundTripAndStayWithTheirTool) {
    struct Case {
        std::string first, second;
    };
    // Two empty parts, plain ASCII, and multi-byte characters: the boundary between the parts has
    // to survive all three.
    for (const Case& c : {Case{"", ""}, Case{"2026-11-16T09:30:00Z", "0b4e7c1a"}, Case{"ünï", "\xF0\x9F\x98\x80"}}) {
        const std::string text = encode_cursor('t', c.first, c.second);
        // The encoding leaves its padding off.
        EXPECT_EQ(text.find('='), std::string::npos);
        auto r = parse_search_tasks_args(json{{"cursor", text}});
        ASSERT_TRUE(r.has_value()) << text;
        EXPECT_EQ(*r->cursor, (Cursor{c.first, c.second}));
        EXPECT_FALSE(parse_list_tags_args(json{{"cursor", text}}).has_value());
    }
    // Bytes that are no UTF-8 are no cursor.
    EXPECT_FALSE(parse_list_lists_args(json{{"cursor", "bB-A"}}).has_value());
}

TEST(ImportArgs, WordsAndDefaults) {
    // A word from a fixed set may also come as an object with that word as its one key and null as
    // its value. Empty data is read without complaint.
    auto r = parse_import_args(args(R"({"format":{"things3":null},"data":"","skip_duplicates":null})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->format, ImportSource::things3);
    EXPECT_FALSE(r->sanitize_mode.has_value());
    EXPECT_FALSE(r->skip_duplicates.has_value());

    auto e = parse_export_plain_args(args(R"({"format":"json","confirm_unencrypted":false})"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->format, ExportFormat::json);
    // The reader hands on a false confirmation as a value; it isn't an error at this stage.
    EXPECT_FALSE(e->confirm_unencrypted);
}

// Reading takes any text as a role, and is_member_role then compares it exactly: a capital letter,
// a leading space, an empty text or no role at all doesn't pass.
TEST(ShareArgs, RoleWordsAreTheOperationsToCheck) {
    auto r = parse_share_args(args(R"({"role":"Viewer","email":""})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(is_member_role(r->role));
    EXPECT_EQ(r->email, "");
    for (const char* role : {"viewer", "collaborator"}) EXPECT_TRUE(is_member_role(std::string(role)));
    for (const char* role : {"owner", " viewer", ""}) EXPECT_FALSE(is_member_role(std::string(role)));
    EXPECT_FALSE(is_member_role(std::nullopt));
}

// A name of blanks comes through untrimmed, so whoever uses the record has to run the name check
// as well.
TEST(CheckNameArgs, KeepsTheNameUnchecked) {
    auto r = parse_check_name_args(args(R"({"kind":"step","name":"  ","scope":"0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a"})"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->kind, NameKind::step);
    EXPECT_EQ(r->name, "  ");
    EXPECT_TRUE(r->scope.has_value());
}

// The limits are inclusive and depend on the kind: 100 characters pass for a list and 101 don't,
// while a task may have 500.
TEST(CheckNameArgs, TheNameIsCheckedUnderItsKindsLimit) {
    struct Case {
        const char* kind;
        std::size_t length;
        std::optional<std::string> message;
    };
    for (const Case& c : {Case{"list", 100, {}}, Case{"list", 101, "Too long: 101 characters, at most 100."},
                          Case{"tag", 51, "Too long: 51 characters, at most 50."}, Case{"task", 500, {}},
                          Case{"step", 501, "Too long: 501 characters, at most 500."}, Case{"task", 0, "Can't be empty."}}) {
        auto r = parse_check_name_args(json{{"kind", c.kind}, {"name", std::string(c.length, 'n')}});
        // Names that are empty or too long still parse; the problem appears in the next call.
        ASSERT_TRUE(r.has_value());
        auto p = check_name_text_problem(*r);
        // Reduces the optional problem to its optional message, so that cases with and without a
        // problem share one comparison.
        EXPECT_EQ(p ? std::optional(p->message) : std::nullopt, c.message) << c.kind << c.length;
        if (p) {
            EXPECT_EQ(p->field, "name");
        }
    }
}

// A problem without ids has no ids key at all, not an empty array. The whole text is compared, so
// a change of wording in the hint or message shows up here; the keys are in alphabetical order
// because json objects sort them.
TEST(FieldErrors, TheValidationErrorCarriesIdsOnlyWhereGiven) {
    FieldProblems p;
    add_field_problem(p, "id", "Not a valid id.");
    p.push_back({"list_name", "Two lists have that name.", {kId}});
    EXPECT_EQ(field_errors_to_json(p).dump(),
              R"({"code":"VALIDATION","fields":[{"field":"id","message":"Not a valid id."},)"
              R"({"field":"list_name","ids":["0b4e7c1a-9f3d-4c2b-8a6e-5d1f2e3c4b5a"],"message":"Two lists have that name."}],)"
              R"("hint":"Fix what `fields` names and send it again; sent unchanged, it fails the same way.",)"
              R"("message":"Some of what was sent isn't valid.","retryable":false,"see":"orvane://guide/errors#validation"})");
}

}  // namespace
}  // namespace orvane::bridge::tools
