/*
 * Checks the text and JSON forms of the domain enums. Values go from enum to text and back, then
 * through the JSON readers in both accepted shapes, with refusals compared by their full error
 * text. The last test covers writing an optional weight.
 */
#include "orvane/domain/enum_json.hpp"

#include <gtest/gtest.h>

#include "json_test_support.hpp"
#include "orvane/domain/list.hpp"
#include "orvane/domain/task_records.hpp"

using namespace orvane::domain;
using namespace orvane::domain::test;
namespace json = orvane::base::json;

namespace {

TEST(EnumText, EveryValueHasItsText) {
    EXPECT_EQ(enum_text(TaskStatus::let_go), "let_go");
    EXPECT_EQ(enum_text(Horizon::someday), "someday");
    EXPECT_EQ(enum_text(EmotionalWeight::heavy_admin), "heavy_admin");
    // Both enums have five values, numbered from 0, so one loop serves them; adding a value to
    // either means changing the bound.
    for (std::uint8_t i = 0; i < 5; ++i) {
        EXPECT_EQ(enum_from_text<Horizon>(enum_text(static_cast<Horizon>(i))), static_cast<Horizon>(i));
        EXPECT_EQ(enum_from_text<EmotionalWeight>(enum_text(static_cast<EmotionalWeight>(i))),
                  static_cast<EmotionalWeight>(i));
    }
    // Matching is exact: neither letter case nor surrounding spaces are forgiven.
    for (const char* bad : {"Today", "TODAY", " today", "today ", ""}) EXPECT_FALSE(enum_from_text<Horizon>(bad));
}

TEST(EnumJson, ReadsStringsAndUnitObjects) {
    // A value may be a plain string or an object whose single key is the name and whose value is
    // null. An empty object and one with two keys fail with the same message. want holds "ok" or
    // the whole error text, which lists the variants in order, so renaming or reordering them
    // changes these rows.
    struct Case { const char* value; const char* want; };
    const Case cases[] = {
        {R"("today")", "ok"},
        {R"({"today":null})", "ok"},
        {R"("Today")", "unknown variant `Today`, expected one of `inbox`, `today`, `upcoming`, `later`, `someday`"},
        {R"({"today":true})", "invalid type: boolean `true`, expected unit"},
        {R"({})", "invalid value: map, expected map with a single key"},
        {R"({"today":null,"later":null})", "invalid value: map, expected map with a single key"},
        {R"(3)", "invalid type: integer `3`, expected string or map"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome(json::read_value(parse(c.value), read_horizon)), c.want) << c.value;

    EXPECT_EQ(json::read_value(parse(R"({"let_go":null})"), read_task_status), TaskStatus::let_go);
    EXPECT_EQ(outcome(json::read_value(parse(R"("done")"), read_task_status)),
              "unknown variant `done`, expected one of `active`, `completed`, `let_go`, `archived`");
    EXPECT_EQ(outcome(json::read_value(parse(R"("quick")"), read_emotional_weight)),
              "unknown variant `quick`, expected one of `quick_win`, `low_energy`, `medium_energy`, "
              "`high_energy`, `heavy_admin`");

    // Two names are joined by "or".
    auto kind = json::read_value(parse(R"("Shared")"), read_list_kind);
    EXPECT_EQ(outcome(kind), "unknown variant `Shared`, expected `personal` or `shared`");
    EXPECT_EQ(json::read_value(parse(R"({"shared":null})"), read_list_kind).value(), ListKind::shared);
    EXPECT_EQ(outcome(json::read_value(parse(R"("Viewer")"), read_member_role)),
              "unknown variant `Viewer`, expected one of `owner`, `member`, `viewer`");
}

// A missing weight is written as an explicit null and not left out. Both calls share one object to
// keep the test short, which is why the key appears twice in the expected text.
TEST(EnumJson, AbsentWeightWritesNull) {
    std::string out;
    json::Writer w(out);
    w.begin_object();
    write_emotional_weight_member(w, std::nullopt);
    write_emotional_weight_member(w, EmotionalWeight::quick_win);
    w.end_object();
    EXPECT_EQ(out, R"({"emotional_weight":null,"emotional_weight":"quick_win"})");
}

}  // namespace
