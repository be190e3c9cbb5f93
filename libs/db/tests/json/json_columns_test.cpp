/*
 * Pins the exact text written to JSON columns and how much variation is accepted when it is read
 * back. Writers are compared character by character, so a change in key order or number of digits
 * shows up here. The readers fail in different ways: the snapshot and id list readers return an
 * error, while actor_from_json just yields no actor.
 */
#include "db_test_support.hpp"
#include "orvane/domain/time/grammar.hpp"

namespace orvane::db {
namespace {

base::Uuid id(std::string_view text) { return base::Uuid::parse(text).value(); }

TEST(JsonColumns, GenericEncodings) {
    // Whitespace around the value is allowed; text after it, or no value at all, is not.
    EXPECT_TRUE(parse_json_column(" \n{\"a\":[1,2.5]}\t").has_value());
    for (const char* bad : {"{\"a\":1} x", "", "   "}) EXPECT_FALSE(parse_json_column(bad)) << bad;

    EXPECT_EQ(string_list_to_json({}), "[]");
    EXPECT_EQ(string_list_to_json({"q\"", "line\nbreak"}), R"(["q\"","line\nbreak"])");
    // Sorted by byte value, so the capital "B" comes before "a".
    EXPECT_EQ(string_set_to_json({"b", "a", "B"}), R"(["B","a","b"])");
    // Keys are sorted too, and a missing value is written as null, not left out.
    EXPECT_EQ(string_map_to_json({{"b", std::nullopt}, {"a", "x"}}), R"({"a":"x","b":null})");

    EXPECT_EQ(id_list_from_json("[]").value(), std::vector<base::Uuid>{});
    EXPECT_EQ(id_list_from_json(R"(["00000000-0000-4000-8000-000000000001"])").value().size(), 1u);
    // One bad id fails the whole list.
    EXPECT_FALSE(id_list_from_json(R"(["not-a-uuid"])"));
}

TEST(JsonColumns, FreshStartSnapshotRoundTripAndRefusals) {
    FreshStartSnapshot s;
    s.sweep_id = id("11111111-2222-4333-8444-555555555555");
    // Given with one fractional digit, written back with three: .5Z becomes .500Z.
    s.swept_at = domain::parse_timestamp_text("2024-03-01T08:00:00.5Z").value();
    s.swept_task_ids = {id("00000000-0000-4000-8000-000000000001")};
    // Each entry is written as an array of id, horizon and date, with null for the absent date.
    s.previous_states = {{id("00000000-0000-4000-8000-000000000001"), domain::Horizon::today,
                          domain::parse_civil_date("2024-02-28").value()},
                         {id("00000000-0000-4000-8000-000000000002"), domain::Horizon::later, std::nullopt}};
    const std::string text = fresh_start_snapshot_to_json(s);
    EXPECT_EQ(text,
              R"({"sweep_id":"11111111-2222-4333-8444-555555555555","swept_at":"2024-03-01T08:00:00.500Z",)"
              R"("swept_task_ids":["00000000-0000-4000-8000-000000000001"],"previous_states":)"
              R"([["00000000-0000-4000-8000-000000000001","today","2024-02-28"],)"
              R"(["00000000-0000-4000-8000-000000000002","later",null]],"is_reverted":false})");
    EXPECT_EQ(fresh_start_snapshot_from_json(text).value(), s);

    std::string with_note = text;
    // Position 1 is just after the opening brace. A field the reader does not know is ignored.
    with_note.insert(1, R"("note":"x",)");
    EXPECT_EQ(fresh_start_snapshot_from_json(with_note).value(), s);
    // The snapshot may also come as an array in field order, so the final true is is_reverted.
    const std::string positional =
        R"(["11111111-2222-4333-8444-555555555555","2024-03-01T08:00:00.5Z",[],[],true])";
    EXPECT_TRUE(fresh_start_snapshot_from_json(positional).value().is_reverted);

    // is_reverted has no default: leaving it out is an error that names the field.
    auto missing = fresh_start_snapshot_from_json(
        R"({"sweep_id":"11111111-2222-4333-8444-555555555555","swept_at":"2024-03-01T08:00:00Z","swept_task_ids":[],"previous_states":[]})");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("missing field `is_reverted`"), std::string::npos);
    std::string capital = text;
    // The 7 characters are the five letters of today and its two quotes. Horizon names are
    // case-sensitive.
    capital.replace(capital.find("\"today\""), 7, "\"Today\"");
    auto bad = fresh_start_snapshot_from_json(capital);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().message.find("unknown variant `Today`"), std::string::npos);
}

TEST(JsonColumns, ChangesAndActors) {
    // The old and new values keep their JSON types: text, null and booleans are written as such.
    std::vector<Change> changes{{"task", "t1", "do_date", "2024-03-01", nullptr},
                                {"subtask", "s1", "is_completed", true, false}};
    EXPECT_EQ(changes_to_json(changes),
              R"([{"e":"task","id":"t1","f":"do_date","was":"2024-03-01","is":null},)"
              R"({"e":"subtask","id":"s1","f":"is_completed","was":true,"is":false}])");

    // An actor without a name leaves "n" out and does not write null.
    EXPECT_EQ(actor_to_json({"agent", std::nullopt}), R"({"k":"agent"})");
    EXPECT_EQ(actor_to_json({"agent", "Claude Code"}), R"({"k":"agent","n":"Claude Code"})");
    EXPECT_EQ(actor_from_json(R"({"k":"agent"})"), (Actor{"agent", std::nullopt}));
    EXPECT_EQ(actor_from_json(R"(["agent","X"])"), (Actor{"agent", "X"}));
    // In turn: no "k", no JSON, text after the object, a number as "k", and "k" given twice.
    for (const char* none : {R"({"n":"x"})", "not json", R"({"k":"agent"} x)", R"({"k":1})", R"({"k":"a","k":"b"})"})
        EXPECT_EQ(actor_from_json(none), std::nullopt) << none;
}

TEST(JsonColumns, TimestampColumnsAndTaskFieldWarnings) {
    // An offset of +00:00 and a Z are the same instant.
    EXPECT_EQ(read_timestamp_column(3, "2024-03-01T08:00:00.25+00:00").value(),
              read_timestamp_column(3, "2024-03-01T08:00:00.25Z").value());
    // The first lacks seconds and the second lacks an offset; both are required.
    for (const char* bad : {"2024-03-01T08:00Z", "2024-03-01T08:00:00"}) {
        auto r = read_timestamp_column(3, bad);
        ASSERT_FALSE(r) << bad;
        EXPECT_EQ(r.error().detail, SqlDetail::conversion);
        // The column index passed in comes back in the error, so a bad value can be traced to its
        // column.
        EXPECT_EQ(r.error().column, 3);
    }

    testing::LogCapture logs;
    warn_unreadable_task_field(logs.env().log, "t1", "let_go_at");
    const auto line = logs.sink->find("unreadable task field, left empty", base::LogLevel::warn);
    ASSERT_TRUE(line);
    // The target is more specific than the plain "orvane_db" logger that env() hands out.
    EXPECT_EQ(line->target, "orvane_db::repositories::task_repo");
    EXPECT_EQ(line->field("task_id"), "t1");
    EXPECT_EQ(line->field("column"), "let_go_at");
}

}  // namespace
}  // namespace orvane::db
