// A task row with more than one damaged column is skipped for the first
// fault the mapper meets: the columns in their order, the id checked
// before the columns after is_deleted.
#include <gtest/gtest.h>

#include "store/store_fixture.hpp"

namespace orvane::db::testing {
namespace {

class TaskRows : public StoreTest {};

TEST_F(TaskRows, ARowIsSkippedForItsFirstFault) {
    struct Case {
        const char* extra;
        const char* column;
    };
    const Case cases[] = {
        {"is_pinned = 'yes', title = CAST(X'C328' AS TEXT)", "2"},
        {"version = 'x', estimated_minutes = 2.5", "9"},
        {"id = 'not-a-uuid', is_locked = 'x'", "0"},
        {"created_at = 'x', updated_at = 'y', day_mark = X'00'", "23"},
        {"is_locked = 'x'", "35"},
        {"reminder_lead_minutes = 'x', day_mark = X'00'", "36"},
        {"day_mark = X'00'", "39"},
        {"time_zone = CAST(X'FF' AS TEXT)", "34"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks"));
        logs.sink->clear();
        raw_task("aaaaaaaa-0000-4000-8000-000000000001", "good");
        raw_task("aaaaaaaa-0000-4000-8000-000000000002", "bad", c.extra);
        auto st = conn.prepare("SELECT " + std::string(TASK_COLUMNS) + " FROM tasks ORDER BY rowid");
        ASSERT_TRUE(st);
        auto tasks = read_task_rows(*st, env);
        ASSERT_TRUE(tasks) << to_string(tasks.error());
        ASSERT_EQ(tasks->size(), 1u);
        EXPECT_EQ((*tasks)[0].title, "good");
        EXPECT_EQ(field("skipping unreadable row", "column"), c.column);
    }
}

}  // namespace
}  // namespace orvane::db::testing
