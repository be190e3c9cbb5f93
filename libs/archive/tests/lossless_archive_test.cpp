/*
 * Takes whole archives through parsing and writing. parse_lossless_archive wants an archive
 * object, while read_archive_json also accepts a bare array of tasks and returns just the tasks.
 * The tables compare the outcome, ok or the exact message with line and column, so they also fix
 * which of several faults is named. Further tests cover the nesting limit, and the last one builds
 * an archive with a set clock, writes it and reads it back.
 */
#include "orvane/archive/lossless_archive.hpp"
#include "orvane/testing/manual_clock.hpp"

#include <gtest/gtest.h>

#include "archive_fixtures.hpp"

namespace orvane::archive {
namespace {

using namespace fixtures;

struct Case {
    const char* name;
    std::string text;
    std::string outcome;
};

// The text is parsed in full before any field is looked at, then the fields are checked. A fault
// in a field is placed at the first byte of its value: in {"schema_version":1 the brace, the 16
// bytes of the key and the colon put the 1 at column 19. Inside an array the place is the start of
// the element, not of the bad member, so the repeated id in tags points at column 92, where the
// record's brace stands.
TEST(LosslessArchive, ReadsAWholeArchiveOrNamesTheFirstFault) {
    // These three members are 81 bytes long, and columns in the table count on it. With two braces
    // and a blank that makes 84, so the stray x is found at column 85. A change in length moves
    // the expected columns.
    const std::string scalars = R"("schema_version":"1.0","exported_at":"2024-05-01T10:00:00Z","app_version":"0.9.0")";
    const Case cases[] = {
        {"empty object", "{}", "Invalid import format for Orvane LosslessArchive JSON: Missing 'schema_version' and "
                               "'tasks' fields"},
        {"array root", "[]", "Invalid import format for Orvane LosslessArchive JSON: Expected JSON object at root of "
                             "LosslessArchive"},
        {"string root", R"("archive")", "Invalid import format for Orvane LosslessArchive JSON: Expected JSON object "
                                        "at root of LosslessArchive"},
        {"only tasks", R"({"tasks":[]})", "missing field `schema_version`"},
        {"no exported_at", R"({"schema_version":"1.0","tasks":[]})", "missing field `exported_at`"},
        {"no app_version", R"({"schema_version":"1.0","exported_at":"2024-05-01T10:00:00Z"})",
         "missing field `app_version`"},
        {"scalars only", "{" + scalars + "}", "ok"},
        {"any schema and unknown keys", R"({"extra":{"a":[1,{"b":null}]},"schema_version":"9.9",)"
                                        R"("exported_at":"2024-05-01T10:00:00Z","app_version":"x"})",
         "ok"},
        {"schema as number", R"({"schema_version":1,"exported_at":"2024-05-01T10:00:00Z","app_version":"x"})",
         "invalid type: integer `1`, expected a string in `schema_version` at line 1 column 19"},
        {"members null", archive_text(R"("members":null)"), "invalid type: null, expected a sequence in `members` at line 1 column 94"},
        {"tasks as object", archive_text(R"("tasks":{})"), "invalid type: map, expected a sequence in `tasks` at line 1 column 92"},
        {"task element a number", archive_text(R"("tasks":[5])"), "invalid type: integer `5`, expected struct Task in `tasks` at line 1 column 93"},
        {"exported_at a number", R"({"schema_version":"1","exported_at":5,"app_version":"x"})",
         "invalid type: integer `5`, expected an RFC 3339 formatted date and time string in `exported_at` at line 1 column 37"},
        {"exported_at null", R"({"schema_version":"1","exported_at":null,"app_version":"x"})",
         "invalid type: null, expected an RFC 3339 formatted date and time string in `exported_at` at line 1 column 37"},
        {"exported_at without offset", R"({"schema_version":"1","exported_at":"2024-05-01T10:00:00","app_version":"x"})",
         "premature end of input in `exported_at` at line 1 column 37"},
        // The bad key first in byte order is named, wherever it stands.
        {"bad tasks written before bad app_version",
         R"({"tasks":{},"schema_version":"1","exported_at":"2024-05-01T10:00:00Z","app_version":7})",
         "invalid type: integer `7`, expected a string in `app_version` at line 1 column 85"},
        {"bad lists before bad tasks", archive_text(R"("tasks":[5],"lists":{})"),
         "invalid type: map, expected a sequence in `lists` at line 1 column 104"},
        // The parse comes first: a syntax fault after a bad field is what counts.
        {"syntax after a bad field", R"({"schema_version":1,"tasks":[)", "EOF while parsing a list at line 1 column 29"},
        {"empty text", "", "EOF while parsing a value at line 1 column 0"},
        {"text after the object", "{" + scalars + "} x", "trailing characters at line 1 column 85"},
        // A key twice in one object counts with its later value.
        {"repeated app_version", "{" + scalars + R"(,"app_version":"0.9.1"})", "ok"},
        {"bad app_version repeated good", "{" + scalars + R"(,"app_version":1,"app_version":"0.9.1"})", "ok"},
        {"good app_version repeated bad", "{" + scalars + R"(,"app_version":1})",
         "invalid type: integer `1`, expected a string in `app_version` at line 1 column 98"},
        {"repeated key in a record", archive_text(R"("tags":[{"id":"y","id":"x"}])"),
         "UUID parsing failed: invalid character: found `x` at 1 in `tags` at line 1 column 92"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(parse_lossless_archive(c.text)), c.outcome) << c.name;
}

// Both texts break the line after the brace, so the expected places prove that the column starts
// again at 1. In the first, the bracket stands at column 9 where the colon should be; in the
// second, false starts at column 19.
TEST(LosslessArchive, ErrorsNameTheirFieldAndPlace) {
    auto syntax = parse_lossless_archive("{\n\"tasks\" []}");
    ASSERT_FALSE(syntax);
    EXPECT_EQ(import_error_code(syntax.error()), "IMPORT_JSON_UNREADABLE");
    EXPECT_EQ(fmt_import_error(syntax.error()), "JSON deserialization error: expected `:` at line 2 column 9");
    auto field = parse_lossless_archive("{\n\"schema_version\": false}");
    ASSERT_FALSE(field);
    EXPECT_EQ(import_error_args(field.error()),
              (std::vector<std::pair<std::string_view, std::string>>{
                  {"detail", "invalid type: boolean `false`, expected a string in `schema_version` at line 2 column 19"}}));
}

// The limit counts open objects and arrays together. At 128 the error is placed at the bracket
// that goes too deep: 87 bytes come before the brackets, and the 127th of them is at column 214.
TEST(LosslessArchive, NestingOf127LevelsReadsAnd128AreRefused) {
    auto nested = [](int levels) {  // the archive object is the first level
        return archive_text("\"x\":" + std::string(levels - 1, '[') + std::string(levels - 1, ']'));
    };
    EXPECT_EQ(outcome(parse_lossless_archive(nested(127))), "ok");
    EXPECT_EQ(outcome(parse_lossless_archive(nested(128))), "recursion limit exceeded at line 1 column 214");
    // The bare array of tasks: the array is the first level.
    auto bare = [](int levels) {
        // Two levels are used up by the outer array and the task object, so two fewer brackets
        // reach the same depth. Column 503 depends on how many bytes task_text writes before the
        // member x and changes with that fixture.
        return "[" + task_text("x", std::string(levels - 2, '[') + std::string(levels - 2, ']')) + "]";
    };
    EXPECT_EQ(outcome(read_archive_json(bare(127))), "ok");
    EXPECT_EQ(outcome(read_archive_json(bare(128))), "recursion limit exceeded at line 1 column 503");
}

TEST(LosslessArchive, TasksComeFromAnArchiveOrABareArray) {
    auto from_archive = read_archive_json(archive_with_task(task_text()));
    ASSERT_TRUE(from_archive) << outcome(from_archive);
    // The blank in front and the line feed behind show that white space around the array does not
    // hide which of the two forms it is.
    auto bare = read_archive_json(" [" + task_text() + "]\n");
    ASSERT_TRUE(bare) << outcome(bare);
    ASSERT_EQ(bare->size(), 1u);
    EXPECT_EQ(*from_archive, *bare);
    EXPECT_EQ((*bare)[0].title, "Pay rent");

    // An opening brace settles that the text is an archive, so its errors speak of archive fields.
    // The word tasks fails at column 2 because its t can only begin true.
    const Case cases[] = {
        {"empty array", "[]", "ok"},
        // An object is never the bare array: what it lacks as an archive is told.
        {"archive without exported_at", R"({"schema_version":"1","tasks":[],"app_version":"x"})",
         "missing field `exported_at`"},
        {"empty object", " {}",
         "Invalid import format for Orvane LosslessArchive JSON: Missing 'schema_version' and 'tasks' fields"},
        {"text after the array", "[] []", "trailing characters at line 1 column 4"},
        {"not json", "tasks", "expected ident at line 1 column 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(read_archive_json(c.text)), c.outcome) << c.name;
}

TEST(LosslessArchive, WritesCompactlyInFieldOrderAndReadsBack) {
    // 1714557600 seconds is 2024-05-01T10:00:00Z, followed by 123456789 nanoseconds. The text
    // below expects .123456700, so the time is cut to steps of 100 nanoseconds but still written
    // with nine digits.
    base::ManualClock clock(std::chrono::system_clock::time_point(std::chrono::nanoseconds(1714557600123456789)));
    auto task = read_archive_json("[" + task_text("list_id", "\"" + std::string(kListId) + "\"") + "]");
    ASSERT_TRUE(task);
    auto archive = new_lossless_archive(*task, {}, {}, {}, "0.9.0", clock);
    EXPECT_EQ(archive.schema_version, "1.0");
    const std::string text = write_lossless_archive(archive);
    // The start and the end of the text are fixed byte by byte, which pins the order of the
    // members and requires empty collections to be written as [] and not left out.
    EXPECT_TRUE(text.starts_with(
        R"({"schema_version":"1.0","exported_at":"2024-05-01T10:00:00.123456700Z","app_version":"0.9.0","tasks":[{"id":")"))
        << text;
    EXPECT_TRUE(text.ends_with(R"(],"lists":[],"tags":[],"completion_log":[],"members":[],"list_groups":[]})"))
        << text;
    EXPECT_EQ(text.find(' '), text.find(" rent"));  // no blanks but the title's own
    auto back = parse_lossless_archive(text);
    ASSERT_TRUE(back) << outcome(back);
    // Comparing whole archives catches a field that is written but not read, or the other way
    // round.
    EXPECT_EQ(*back, archive);
}

}  // namespace
}  // namespace orvane::archive
