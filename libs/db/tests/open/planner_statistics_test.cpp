#include "db_test_support.hpp"
#include "orvane/db/database_files.hpp"

namespace orvane::db::testing {
namespace {

// A file that grows a task at a time, as a user's does, gets the planner's
// statistics from the open, and new ones once it has grown well past them.
class PlannerStatistics : public DatabaseTest {
protected:
    void add_tasks(int from, int to) {
        auto conn = connection();
        for (int i = from; i < to; ++i) {
            char id[40];
            std::snprintf(id, sizeof id, "10000000-0000-4000-8000-%012d", i);
            ASSERT_TRUE(conn.get().execute(
                "INSERT INTO tasks (id, list_id, title, created_at, updated_at, hlc_timestamp, device_id) VALUES "
                "(?1, '00000000-0000-4000-8000-000000000001', 'Task', '2026-01-01T00:00:00+00:00', "
                "'2026-01-01T00:00:00+00:00', '', 'dev')",
                std::string(id)));
        }
    }
    std::int64_t counted_tasks() {
        auto conn = connection();
        if (int_of(conn.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'") == 0) return -1;
        return int_of(conn.get(), "SELECT coalesce(max(CAST(stat AS INTEGER)), -1) FROM sqlite_stat1 WHERE tbl = "
                                   "'tasks' AND idx IS NOT NULL");
    }
};

TEST_F(PlannerStatistics, TheOpenAnalysesTasksWithoutStatisticsOrFarPastThem) {
    open();
    EXPECT_EQ(counted_tasks(), -1);  // nothing to count yet
    add_tasks(0, 30);
    open();
    EXPECT_EQ(counted_tasks(), 30);
    add_tasks(30, 60);
    open();
    EXPECT_EQ(counted_tasks(), 30);  // twice as many: the statistics still hold
    add_tasks(60, 400);
    open();
    EXPECT_EQ(counted_tasks(), 400);
}

}  // namespace
}  // namespace orvane::db::testing
