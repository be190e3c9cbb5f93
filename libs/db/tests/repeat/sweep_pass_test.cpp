// One sweep pass moves many tasks under shared savepoints; what it leaves
// must be exactly what moving each task alone leaves.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "uow_fixture.hpp"
#include "repeat/sweep.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::step_id;
using repeat_engine::testing::task_id;
using repeat_engine::testing::UTC;

// Every row a move may write, rowids and the feed's sequence included.
std::string rows(Connection& c) {
    // Each query has a fixed order, so equal databases give equal text. rowid is named because *
    // leaves it out, and it shows a difference in the order rows were inserted. sqlite_sequence
    // holds the AUTOINCREMENT counters.
    static constexpr const char* kReads[] = {
        "SELECT rowid, * FROM tasks ORDER BY rowid",        "SELECT rowid, * FROM subtasks ORDER BY rowid",
        "SELECT rowid, * FROM field_clocks ORDER BY rowid", "SELECT rowid, * FROM rolled_fields ORDER BY rowid",
        "SELECT seq, task_id FROM task_changes ORDER BY seq", "SELECT * FROM sqlite_sequence ORDER BY name",
        "SELECT value FROM meta WHERE key = 'hlc_last'"};
    std::string out;
    for (const char* sql : kReads) {
        auto st = c.prepare(sql);
        EXPECT_TRUE(st);
        if (!st) continue;
        while (*st->step()) {
            for (int col = 0; col < st->column_count(); ++col) {
                // SQLite returns a null pointer for SQL NULL, printed as <null> so that it differs
                // from empty text. The pointer lasts only until the statement steps on, so the
                // text is copied at once.
                const auto* text = sqlite3_column_text(st->handle(), col);
                out += text ? reinterpret_cast<const char*>(text) : "<null>";
                out += '\t';
            }
            out += '\n';
        }
        // The separator keeps a row at the end of one table from being taken for the first row of
        // the next.
        out += "--\n";
    }
    return out;
}

class SweepPass : public UowDb {
protected:
    // Moved, twice moved, failing and left-alone repeats side by side.
    void seed(Connection& c) {
        // The device id goes into the clocks, so both databases need the same one for their rows
        // to compare equal.
        ASSERT_OK(set_meta(c, "device_id", "6f1c2d3e-4a5b-4c6d-8e7f-8091a2b3c4d5"));
        const auto weekly = domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1));
        const auto daily = domain::recurrence_rule_to_json(repeat_engine::testing::daily());
        const auto after = domain::recurrence_rule_to_json(repeat_engine::testing::after_completion(3));
        for (int i = 0; i < 40; ++i) {
            const auto id = task_id(i);
            // The remainder picks the variety: 0 weekly, 1 weekly and a week further behind, 2
            // daily, 3 repeating after completion, 4 not yet due, 5 moved once before. Forty tasks
            // give seven each of kinds 0 to 3 and six each of 4 and 5.
            const int kind = i % 6;
            insert_task(c, id.c_str());
            // Measured against the pass at 2025-03-05, 2025-02-24 and 2025-03-03 are past and
            // 2025-03-10 is still ahead.
            const char* day = kind == 1 || kind == 5 ? "2025-02-24" : kind == 4 ? "2025-03-10" : "2025-03-03";
            const std::string& rule = kind == 2 ? daily : kind == 3 ? after : weekly;
            ASSERT_OK(c.execute("UPDATE tasks SET do_date = ?2, horizon = 'today', due_local = ?2 || 'T17:00:00', "
                                "due_date = ?2 || 'T17:00:00+00:00', recurrence_rule_json = ?3, "
                                "hlc_timestamp = '1000:0002:peer', version = 5 WHERE id = ?1",
                                id, day, rule));
            // Only the first step is done. Kind 1 therefore mixes a done step with an open one,
            // kind 2 has none to reopen, and the rest have a single done step.
            for (int s = 0; s < (kind == 1 ? 2 : kind == 2 ? 0 : 1); ++s)
                ASSERT_OK(c.execute("INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) "
                                    "VALUES (?1, ?2, 'step', '2025-02-20T00:00:00+00:00', ?3, CASE WHEN ?3 = 1 THEN "
                                    "'2025-02-24T09:00:00+00:00' END)",
                                    step_id(i, s), id, static_cast<std::int64_t>(s == 0)));
            // Writes what it puts back, then finds nothing to move: undone.
            if (kind == 3)
                ASSERT_OK(c.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                                    "VALUES (?1, 'task', ?1, 'do_date', '\"2025-03-01\"')",
                                    id));
            // Moved once already, so it moves again from its clock values.
            if (kind == 5) {
                // This has to run after the update and the steps above, since it moves the task
                // from those values and leaves rolled rows for the later pass to start from.
                ASSERT_TRUE(bring_series_up_to_date(c, *base::Uuid::parse(id), monday_before(), ctx.env));
            }
        }
        // A value that cannot be put back: this one fails and stays as it was.
        ASSERT_OK(c.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                            "VALUES (?1, 'task', ?1, 'do_date', '{not json')",
                            task_id(13)));
    }
    // Noon UTC on 2025-02-26, two days after the 2025-02-24 that kind 5 starts on, so those tasks
    // are already due to move.
    static RepeatClock monday_before() { return repeat_clock_at(UTC(2025, 2, 26, 12, 0), nullptr); }
    // Noon UTC on 2025-03-05, the moment used for both ways of moving in the comparison.
    static RepeatClock wednesday() { return repeat_clock_at(UTC(2025, 3, 5, 12, 0), nullptr); }
};

TEST_F(SweepPass, OnePassLeavesTheRowsFeedAndClocksThatMovingEachAloneLeaves) {
    // A second database in the same temporary directory takes the tasks moved one at a time, while
    // conn takes the shared pass.
    Connection alone = open_keyed(dir.path() / "alone.db");
    ASSERT_OK(run_migrations(alone));
    seed(alone);
    seed(conn);
    // A fatal assertion inside seed returns only from seed, so the test has to stop here itself
    // when seeding failed.
    ASSERT_FALSE(HasFatalFailure());

    LogCapture alone_logs;
    // Each way has its own log but both use the same clock, so values taken from the time cannot
    // differ between the two databases.
    DbEnv alone_env{alone_logs.env().log, &clock};
    ASSERT_OK(alone.execute_batch("BEGIN"));
    const auto ids = list_series_to_bring_up_to_date(alone, wednesday(), alone_env);
    ASSERT_OK(ids);
    std::size_t alone_moved = 0;
    // Tasks are moved in the listed order. The dumps include rowids and the feed's sequence, so
    // another order would show up as a difference.
    for (const auto& id : *ids)
        if (bring_series_up_to_date(alone, id, wednesday(), alone_env)) ++alone_moved;
    ASSERT_OK(alone.execute_batch("COMMIT"));

    LogCapture pass_logs;
    DbEnv pass_env{pass_logs.env().log, &clock};
    ASSERT_OK(conn.execute_batch("BEGIN"));
    const auto tasks = list_tasks_to_bring_up_to_date(conn, wednesday(), pass_env);
    ASSERT_OK(tasks);
    // The call returns a plain count, not a result: a task that fails is left out of the count and
    // does not stop the others.
    const auto pass_moved = bring_tasks_up_to_date(conn, *tasks, wednesday(), pass_env);
    ASSERT_OK(conn.execute_batch("COMMIT"));

    // Kinds 0, 1, 2 and 5 move: 7 + 7 + 7 + 6 = 27. Task 13 is of kind 1 (13 % 6) and fails on its
    // unreadable value, which leaves 26. Kinds 3 and 4 add nothing.
    EXPECT_EQ(alone_moved, 26u);
    EXPECT_EQ(pass_moved, alone_moved);
    EXPECT_EQ(rows(conn), rows(alone));
    // One task out of forty cannot be read, and either way that gives a single log line. The kind
    // 3 tasks that are undone add none.
    EXPECT_EQ(pass_logs.sink->size(), 1u);
    EXPECT_EQ(alone_logs.sink->size(), 1u);
}

// Its reopened steps' rolled values outnumber what one statement may bind.
TEST_F(SweepPass, ARepeatWithThousandsOfDoneStepsMovesAndKeepsEveryRolledValue) {
    ASSERT_OK(set_meta(conn, "device_id", "6f1c2d3e-4a5b-4c6d-8e7f-8091a2b3c4d5"));
    const auto id = task_id(1);
    insert_task(conn, id.c_str());
    ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-03', horizon = 'today', recurrence_rule_json = ?2, "
                           "hlc_timestamp = '1000:0002:peer' WHERE id = ?1",
                           id, domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1))));
    // Two rolled fields per step make 8400 rows, and at five columns a row that is 42000 values.
    constexpr std::int64_t kSteps = 4200;
    // The recursive query numbers the steps from 1 to ?2 and inserts them all in one statement.
    // Padding the number to twelve digits gives each step its own id in UUID form.
    ASSERT_OK(conn.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                           "INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) "
                           "SELECT printf('30000000-0000-4000-8000-%012d', i), ?1, 'step', "
                           "'2025-02-20T00:00:00+00:00', 1, '2025-03-03T09:00:00+00:00' FROM n",
                           id, kSteps));

    EXPECT_TRUE(bring_series_up_to_date(conn, *base::Uuid::parse(id), wednesday(), ctx.env));
    EXPECT_EQ(*conn.query_int64("SELECT count(*) FROM subtasks WHERE is_completed = 0"), kSteps);
    // Each reopened step keeps two earlier values, is_completed and completed_at. A batch dropped
    // or written twice would change this count.
    EXPECT_EQ(*conn.query_int64("SELECT count(*) FROM rolled_fields WHERE entity = 'subtask'"), 2 * kSteps);
    // How many of the task's own fields are rolled is not the point here, so the check only asks
    // that there are some.
    EXPECT_GT(*conn.query_int64("SELECT count(*) FROM rolled_fields WHERE entity = 'task'"), 0);
}

}  // namespace
}  // namespace orvane::db::repeat_engine
