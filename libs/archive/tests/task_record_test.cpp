/*
 * Checks how a task is read from JSON by two routes that share the field rules but order, word or
 * place some faults differently: `document_outcome`, and `text_outcome`, whose reader faults can
 * end in a line and column. Cases start from a valid task and replace, drop, repeat or reorder
 * members, then compare exact messages or the fields read. A task may also be an array of 40
 * positions, built by `task_positions` and `array_of`. Columns count bytes, so changing the sample
 * task's text shifts the numbers written into the expectations.
 */
#include <gtest/gtest.h>

#include "archive_fixtures.hpp"
#include "orvane/archive/records.hpp"
#include "orvane/domain/json_encodings.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;

// One member of a task changed, read on both routes. On the text route the
// member stands last on a line of its own, so a fault in its value is at
// line 2 and the column of the value's last byte.
struct MemberCase {
    std::string key;
    std::string value;  // empty: the member is dropped
    // Holds the message without a position; the tests append line and column for the text route.
    std::string message;  // "ok" when the task reads
};

std::string text_route_task(const MemberCase& c) {
    Members members = required_task_members();
    // The old entry must go first: a required member left in place would appear twice, and the
    // text route refuses that as a duplicate field. A key that is not among the required members
    // removes nothing and is simply added below.
    std::erase_if(members, [&](const auto& m) { return m.first == c.key; });
    std::string text = object_text(members);
    // Takes off the closing brace so that the member can be appended; it is put back on return.
    text.pop_back();
    if (!c.value.empty()) text += ",\n\"" + c.key + "\":" + c.value;
    else text += "\n";
    return text + "}";
}

TEST(ArchiveTask, EachMemberIsReadByItsKindOnBothRoutes) {
    // Null passes for optional members such as `do_date`, but not for `is_pinned` or `tag_ids`.
    // Numbers are refused rather than wrapped or rounded: 4294967295 is the largest u32 and reads,
    // 4294967296 is one too many, and 1.0 is not taken as an integer.
    const MemberCase cases[] = {
        {"title", R"("")", "ok"},
        {"title", "null", "invalid type: null, expected a string"},
        {"do_date", R"("")", "premature end of input"},
        {"do_date", R"("2024-02-30")", "input is out of range"},
        {"do_date", "null", "ok"},
        {"due_date", R"("2024-05-01 09:30:00+02:00")", "ok"},
        {"due_date", R"("2024-05-01T09:30:00")", "premature end of input"},
        {"status", R"("Active")", "unknown variant `Active`, expected one of `active`, `completed`, `let_go`, `archived`"},
        {"status", R"({"active":null})", "ok"},

        {"emotional_weight", "null", "ok"},
        {"is_pinned", "null", "invalid type: null, expected a boolean"},
        {"recurrence_metadata", "null", "invalid type: null, expected struct RecurrenceMetadata"},
        {"deferred_count", "-1", "invalid value: integer `-1`, expected u32"},
        {"deferred_count", "1.0", "invalid type: floating point `1.0`, expected u32"},
        {"deferred_count", "4294967295", "ok"},
        {"deferred_count", "4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"deferred_count", R"("3")", "invalid type: string \"3\", expected u32"},
        {"version", "18446744073709551615", "ok"},
        {"reminder_lead_minutes", "-2147483648", "ok"},
        {"reminder_lead_minutes", "2147483648", "invalid value: integer `2147483648`, expected i32"},
        {"tag_ids", "null", "invalid type: null, expected a sequence"},
        {"tag_ids", R"("a")", "invalid type: string \"a\", expected a sequence"},

        {"x", R"({"a":[1,{"b":2}]})", "ok"},
        {"series_mark", R"("2024-03-04")", "invalid type: string \"2024-03-04\", expected struct SeriesMark"},
        {"day_mark", "7", "invalid type: integer `7`, expected struct DayMark"},
        {"recurrence_rule", "true", "invalid type: boolean `true`, expected struct RecurrenceRule"},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE(c.key + " = " + c.value);
        EXPECT_EQ(document_outcome(task_text(c.key, c.value)), c.message);
        const std::string member = "\"" + c.key + "\":" + c.value;
        EXPECT_EQ(text_outcome(text_route_task(c)),
                  c.message == "ok" ? "ok" : c.message + " at line 2 column " + std::to_string(member.size()));
    }
}

TEST(ArchiveTask, MissingMembersAreNamedInFieldOrder) {
    // Being a flag does not decide whether a member may be absent: `is_private` may, `is_deleted`
    // may not.
    const MemberCase cases[] = {
        {"is_private", "", "ok"},
        {"is_deleted", "", "missing field `is_deleted`"},
        {"recurrence_metadata", "", "missing field `recurrence_metadata`"},
        {"subtasks", "", "missing field `subtasks`"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(document_outcome(task_text(c.key, c.value)), c.message);
        // The reader stands at the closing brace on the line after.
        EXPECT_EQ(text_outcome(text_route_task(c)), c.message == "ok" ? "ok" : c.message + " at line 2 column 1");
    }
    // With both members gone only one is reported, and it is `id`, the earlier field, although
    // `title` was dropped last.
    auto without_both = task_with("title", "", task_with("id", ""));
    EXPECT_EQ(document_outcome(object_text(without_both)), "missing field `id`");
}

TEST(ArchiveTask, AnObjectWithOnlyTheRequiredMembersDefaultsTheRest) {
    auto tasks = read_archive_json("[" + task_text() + "]");
    ASSERT_TRUE(tasks);
    const auto& t = tasks->front();
    // One expression covers the whole group, so a failure says that some member was set but not
    // which.
    EXPECT_FALSE(t.list_id || t.description || t.do_date || t.estimated_minutes || t.emotional_weight ||
                 t.recurrence_rule || t.series_mark || t.day_mark || t.completed_at || t.time_zone);
    EXPECT_FALSE(t.is_pinned || t.is_locked || t.is_private || t.is_urgent_alarm);
    EXPECT_EQ(t.recurrence_metadata.roll_forward_count, 0u);
}

TEST(ArchiveTask, RoutesDifferInKeyOrderAndRepeatedKeys) {
    // Two bad members: the document route meets `id` first (byte order),
    // the text route whichever is written first.
    Members members = required_task_members();
    // Relies on the fixture listing `id` and then `title` first. After the swap, index 0 is the
    // title, so the text route meets the 1 before the 2.
    std::swap(members[0], members[1]);
    members[0].second = "1";  // title
    members[1].second = "2";  // id
    const std::string task = object_text(members);
    EXPECT_EQ(document_outcome(task), "invalid type: integer `2`, expected a formatted UUID string");
    EXPECT_EQ(text_outcome(task), "invalid type: integer `1`, expected a string at line 1 column 11");

    std::string repeated = task_text();
    // Inserting at `size() - 1` lands just before the closing brace, which makes the repeat the
    // last member.
    repeated.insert(repeated.size() - 1, R"(,"title":"later")");
    EXPECT_EQ(text_outcome(repeated), "duplicate field `title` at line 1 column 381");
    // Inside an archive the later value counts.
    auto archive = parse_lossless_archive(archive_with_task(repeated));
    ASSERT_TRUE(archive) << outcome(archive);
    EXPECT_EQ(archive->tasks.at(0).title, "later");

    // An empty object where a word belongs: a value the document knows is
    // a map, a syntax fault in text.
    EXPECT_EQ(document_outcome(task_text("status", "{}")), "invalid value: map, expected map with a single key");
    // A status may be an object whose single key is the word, but its value must be null, as in
    // `{"active":null}` above; here the key is accepted and the 1 is refused.
    EXPECT_EQ(document_outcome(task_text("status", R"({"active":1})")), "invalid type: integer `1`, expected unit");
    EXPECT_EQ(text_outcome(task_text("status", R"({"active":1})")),
              "invalid type: integer `1`, expected unit at line 1 column 85");
    EXPECT_EQ(document_outcome(task_text("subtasks", "{}")), "invalid type: map, expected a sequence");
    EXPECT_EQ(text_outcome(task_text("subtasks", "{}")), "invalid type: map, expected a sequence at line 1 column 209");
    // The value opens at column 75 in both status cases: `{"active":1}` is faulted at its 1, ten
    // bytes on at column 85, and `{}` at its closing brace, column 76, where a key should start.
    EXPECT_EQ(text_outcome(task_text("status", "{}")), "expected value at line 1 column 76");
}

// The 40 positions of a task, as the writer would put them in an array.
std::vector<std::string> task_positions() {
    // Order alone gives a value its meaning, so an absent member still needs its `null`. Counting
    // from 0, index 2 is the title, 4 the status and 10 the deferred count.
    return {"\"" + std::string(kTaskId) + "\"", "null", R"("Pay rent")", "null", R"("active")", R"("today")",
            "null", "null", "null", "null", "0", "null", "false", "false", "false", "null", "false", "null", "null",
            "null", "null", "null", R"({"roll_forward_count":0})", "null", "null", "[]", R"("a0")", "[]", "null",
            "null", "null", R"("2024-05-01T09:30:00Z")", R"("2024-05-01T09:30:00Z")", "null", "null", "null",
            R"("1714555800000-0000-dev")", R"("dev")", "1", "false"};
}

std::string array_of(std::size_t n) {
    auto p = task_positions();
    while (p.size() < n) p.push_back("null");
    std::string out = "[";
    // Takes the first `n` positions, so a length under 40 cuts the tail off and 41 adds one extra
    // null.
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + p[i];
    return out + "]";
}

TEST(ArchiveTask, TheArrayFormIsPositional) {
    auto object = read_archive_json("[" + task_text() + "]");
    auto array = read_archive_json("[" + array_of(40) + "]");
    ASSERT_TRUE(object && array) << outcome(array);
    // Holds only while `task_positions` carries the same values as the fixture's task; change the
    // two together.
    EXPECT_EQ(*object, *array);
    // The first required position at or after the array's end is named.
    const std::pair<std::size_t, std::size_t> short_arrays[] = {{0, 0}, {7, 9}, {13, 21}, {29, 31}, {34, 36},
                                                                {39, 39}};
    // The number reported is a position, not the array's length: with 7 elements, positions 7 and
    // 8 can be left out, so 9 is named. A required position may still hold null, as 9 does in the
    // sample.
    for (auto [length, position] : short_arrays) {
        EXPECT_EQ(document_outcome(array_of(length)),
                  "invalid length " + std::to_string(position) + ", expected struct Task with 40 elements")
            << length;
    }
    EXPECT_EQ(text_outcome(array_of(7)), "invalid length 9, expected struct Task with 40 elements at line 1 column 84");
    // For a surplus the document route reports the real length, 41, while the text route stops
    // where the extra element begins.
    EXPECT_EQ(document_outcome(array_of(41)), "invalid length 41, expected fewer elements in array");
    EXPECT_EQ(text_outcome(array_of(41)), "trailing characters at line 1 column 322");
    // A position holds the kind of its field.
    auto bad = task_positions();
    // Index 10 is the deferred count, a u32, so the fault matches the one for the named member.
    bad[10] = "-1";
    std::string text = "[";
    for (std::size_t i = 0; i < bad.size(); ++i) text += (i ? "," : "") + bad[i];
    EXPECT_EQ(document_outcome(text + "]"), "invalid value: integer `-1`, expected u32");
}

TEST(ArchiveTask, UuidsReadInEveryTextForm) {
    const std::string forms[] = {
        "0B9A7C1E-6F57-4F0C-9A57-3C2A8D1E5F00",
        "0b9a7c1e6f574f0c9a573c2a8d1e5f00",
        "{0b9a7c1e-6f57-4f0c-9a57-3c2a8d1e5f00}",
        "urn:uuid:0b9a7c1e-6f57-4f0c-9a57-3c2a8d1e5f00",
        "URN:UUID:0b9a7c1e-6f57-4f0c-9a57-3c2a8d1e5f00",
    };
    const auto expected = base::Uuid::parse(kTaskId);
    ASSERT_TRUE(expected);
    for (const auto& form : forms) {
        // The same id is given twice to show that repeats in `tag_ids` are kept, not merged.
        auto tasks = read_archive_json("[" + task_text("tag_ids", "[\"" + form + "\",\"" + form + "\"]") + "]");
        ASSERT_TRUE(tasks) << form << ": " << outcome(tasks);
        EXPECT_EQ(tasks->front().tag_ids, (std::vector<base::Uuid>{*expected, *expected})) << form;
    }
    // Blanks are not trimmed, and the position in the message counts from 1.
    EXPECT_EQ(document_outcome(task_text("id", "\" " + std::string(kTaskId) + "\"")),
              "UUID parsing failed: invalid character: found ` ` at 1");
    EXPECT_EQ(document_outcome(task_text("id", "null")), "invalid type: null, expected a formatted UUID string");
}

}  // namespace
}  // namespace orvane::archive
