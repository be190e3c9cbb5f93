/*
 * Checks how two snapshots of a task and its steps become a list of field changes, and how that
 * list is written as JSON and read back. The snapshots are built by hand from JSON rows, and lists
 * that went through JSON are compared by their written text.
 */
#include <gtest/gtest.h>

#include "repeat/field_changes.hpp"

namespace orvane::db::repeat_engine {
namespace {

using nlohmann::json;

std::string text_of(const std::vector<Change>& changes) { return changes_to_json(changes); }

void expect_change(const Change& c, const Change& want) {
    EXPECT_EQ(c.e, want.e);
    EXPECT_EQ(c.id, want.id);
    EXPECT_EQ(c.f, want.f);
    EXPECT_EQ(c.was, want.was);
    EXPECT_EQ(c.is, want.is);
}

// Entry 0 holds the task, under the fixed id t1, and entry 1 the steps under their own ids. Rows
// are matched by id, so a step has to keep its id in both snapshots to be compared.
TaskSnapshot snapshot(json task_row, std::map<std::string, json> steps) {
    TaskSnapshot s{TaskSnapshotEntry{Entity::task, {}}, TaskSnapshotEntry{Entity::subtask, {}}};
    s[0].rows["t1"] = std::move(task_row);
    for (auto& [id, row] : steps) s[1].rows[id] = std::move(row);
    return s;
}

TEST(FieldChanges, OnlyRollableFieldsOfEntitiesInBothSnapshotsCount) {
    const auto before = snapshot({{"do_date", "2025-03-03"}, {"title", "a"}, {"roll_forward_count", 1}},
                                 {{"s1", {{"is_completed", 1}, {"title", "x"}}}, {"s2", {{"is_completed", 1}}}});
    const auto after = snapshot({{"do_date", "2025-03-10"}, {"title", "b"}, {"roll_forward_count", 1.0}},
                                {{"s1", {{"is_completed", 0}, {"title", "y"}}}, {"s3", {{"is_completed", 0}}}});
    const auto changes = rolled_changes_between(before, after);
    // The titles differ too but are not rollable, and s2 and s3 each exist in one snapshot only.
    // That leaves the task's two fields, then s1's tick.
    ASSERT_EQ(changes.size(), 3u);
    expect_change(changes[0], Change{"task", "t1", "do_date", "2025-03-03", "2025-03-10"});
    // 1 and 1.0 are different values.
    EXPECT_EQ(changes[1].f, "roll_forward_count");
    expect_change(changes[2], Change{"subtask", "s1", "is_completed", 1, 0});
    EXPECT_TRUE(rolled_changes_between(before, before).empty());
    EXPECT_EQ(changes_to_json({}), "[]");
}

TEST(FieldChanges, JsonFormRoundTripsAndReadsBothShapes) {
    // The quote inside the second id has to be escaped on writing for the round trip to hold.
    const std::vector<Change> changes{{"task", "t1", "do_date", "2025-03-03", nullptr},
                                           {"subtask", "s\"1", "completed_at", "2025-03-03T09:00:00+00:00", nullptr}};
    const auto text = changes_to_json(changes);
    EXPECT_TRUE(text.starts_with(R"([{"e":"task","id":"t1","f":"do_date","was":"2025-03-03","is":null},{)")) << text;
    ASSERT_TRUE(field_changes_from_json(text));
    EXPECT_EQ(text_of(*field_changes_from_json(text)), text);
    // A change may be an array in the order e, id, f, was, is, or an object with its keys in any
    // order. The unknown key x is ignored, and both come out in the object form.
    const auto both = field_changes_from_json(
        R"([["task","t1","do_date",1,2],{"is":2,"was":1,"f":"do_date","id":"t1","e":"task","x":0}])");
    ASSERT_TRUE(both);
    EXPECT_EQ(text_of(*both), R"([{"e":"task","id":"t1","f":"do_date","was":1,"is":2},)"
                              R"({"e":"task","id":"t1","f":"do_date","was":1,"is":2}])");
    // One bad element rejects the whole text. A missing "is" is an error, unlike the explicit null
    // above.
    for (const char* bad : {"", "not json", "{}", "[1]", R"([{"e":"task","id":"t1","f":"do_date","was":1}])",
                            R"([["task","t1","do_date",1]])", "[] x"})
        EXPECT_FALSE(field_changes_from_json(bad)) << bad;
}

}  // namespace
}  // namespace orvane::db::repeat_engine
