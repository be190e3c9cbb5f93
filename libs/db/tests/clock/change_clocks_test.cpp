/*
 * Checks how clocks are compared and stamped, and what recording a change does around shared
 * lists. newest_row_clock picks a clock out of row snapshots, and stamp_changes must give a stamp
 * later than it. The fixture tests pass record two steps, a capture of the task and the edit
 * itself, and then look at the side effects. The last test covers the parsing of entity names.
 */
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

TEST(RowClocks, GreatestParsableTextWins) {
    const auto a = nlohmann::json::parse(R"({"hlc_timestamp":"1000:0001:a"})");
    const auto x = nlohmann::json::parse(R"({"hlc_timestamp":"x"})");
    const auto num = nlohmann::json::parse(R"({"hlc_timestamp":5})");
    const auto b = nlohmann::json::parse(R"({"hlc_timestamp":"1000:0002:b"})");
    // The text "x" and the number 5 are passed over, not treated as errors. Swapping the inputs
    // below shows that position does not matter, and with no usable clock the result is empty.
    EXPECT_EQ(newest_row_clock({&a, &x, &num, &b}), "1000:0002:b");
    EXPECT_EQ(newest_row_clock({&b, &x, &a}), "1000:0002:b");
    EXPECT_FALSE(newest_row_clock({&x, &num}));
}

using Stamping = UowDb;

TEST_F(Stamping, StampOrdersAfterRowClocksAheadOfTheLocalOne) {
    insert_task(conn, kTaskA);
    // A minute ahead of now_ms() with counter 7, so a stamp made from the local time alone would
    // sort before it and fail the comparison.
    const auto ahead = std::to_string(now_ms() + 60'000) + ":0007:other";
    ASSERT_OK(conn.execute("UPDATE tasks SET hlc_timestamp = ?1", ahead));
    auto uow = begin_unit_of_work(conn, ctx);
    auto changes = task_capture(*uow, kTaskA);
    auto stamp = stamp_changes(*uow, changes, now_ms());
    ASSERT_TRUE(stamp);
    EXPECT_TRUE(domain::compare_hlc_text(*stamp, ahead) > 0);
    // Rows without a clock: a plain tick after the last one.
    auto tick = stamp_changes(*uow, {}, now_ms());
    ASSERT_TRUE(tick);
    EXPECT_TRUE(domain::compare_hlc_text(*tick, *stamp) > 0);
}

TEST_F(Stamping, MoveIntoAShareRefreshesTheSeriesFirst) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    insert_task(conn, kTaskA);
    std::vector<std::string> refreshed;
    // Stands in for the real refresh and notes each id, so the check below also catches a second
    // call for the same task.
    ctx.refresh_series = [&](UnitOfWork&, std::string_view id) -> DbResult<void> {
        refreshed.emplace_back(id);
        return {};
    };
    // The task is inserted without a list argument, so this update is what brings it into the
    // share.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET list_id = ?1", kListS)); });
    EXPECT_EQ(refreshed, std::vector<std::string>{kTaskA});
}

TEST_F(Stamping, PersonalEditInAShareLeavesSharedRolledFields) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    insert_task(conn, kTaskA, kListS);
    ASSERT_OK(conn.execute("UPDATE tasks SET due_date = '2026-01-09T00:00:00+00:00', do_date = '2026-01-08'"));
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) VALUES "
                           "(?1, 'task', ?1, 'due_date', '\"2026-01-02T00:00:00+00:00\"'), "
                           "(?1, 'task', ?1, 'day_mark', 'null')",
                           kTaskA));
    // horizon is neither of the two rolled fields, so any change to rolled_fields comes from
    // recording the edit and not from the update's own column.
    record([&](UnitOfWork& u) { return task_capture(u, kTaskA); },
           [&](Connection& c) { ASSERT_OK(c.execute("UPDATE tasks SET horizon = 'today'")); });
    // The shared due_date waits for a shared edit; the personal day_mark settles.
    EXPECT_EQ(text_of(conn, "SELECT group_concat(field) FROM rolled_fields"), "due_date");
}

TEST(EntityKinds, NamesAreExact) {
    EXPECT_EQ(parse_entity_kind("list_group"), Entity::list_group);
    EXPECT_EQ(parse_entity_kind("subtask"), Entity::subtask);
    // Case, a plural, the empty string and a leading space each make a name unknown; nothing is
    // trimmed or folded.
    for (const char* bad : {"Task", "list_groups", "", " tag"}) EXPECT_FALSE(parse_entity_kind(bad)) << bad;
}

}  // namespace
}  // namespace orvane::db::testing
