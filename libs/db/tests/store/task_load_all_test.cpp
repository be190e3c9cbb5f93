// The load of every live task gives what one statement in display order
// gives: the same tasks in the same order, ties included, with the same tags
// and steps, unreadable and deleted rows left out, and rowids far apart; an
// order chosen over rowids gives what the whole rows' statement gives.
#include <gtest/gtest.h>

#include "feed/task_changes.hpp"
#include "schema/read_indexes.hpp"
#include "store/store_fixture.hpp"
#include "store/task_load_all.hpp"
#include "store/task_queries.hpp"

namespace orvane::db::testing {
namespace {

class LoadAll : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // 2,500 tasks of every status, every 50th pinned, order keys and
        // creation times tied in groups, every ninth deleted; steps and tags
        // for most of them.
        ASSERT_OK(conn.execute_batch(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, '2025-01-01T00:00:00+00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO tasks (id, title, status, is_pinned, created_at, updated_at, hlc_timestamp, device_id, order_key,
                   is_deleted)
SELECT printf('%08x-0000-4000-a000-%012x', (i * 7919) % 10007, i), 'task ' || i,
       CASE i % 5 WHEN 0 THEN 'completed' WHEN 1 THEN 'let_go' WHEN 2 THEN 'archived' ELSE 'active' END,
       i % 50 = 0, printf('2025-01-%02dT00:00:00+00:00', 1 + i % 3), '2025-01-04T00:00:00+00:00', '1:0:d', 'd',
       printf('k%03d', i % 40), i % 9 = 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at)
SELECT printf('%08x-0000-4000-b000-%012x', i, i),
       (SELECT id FROM tasks WHERE rowid = 1 + i % 2400), 'step ' || i, (i / 2400) % 2,
       CASE WHEN i % 3 = 0 THEN '2025-01-02T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT (SELECT id FROM tasks WHERE rowid = 1 + i % 2450), printf('%08x-0000-4000-9000-%012x', 1 + i % 12, 1 + i % 12),
       CASE WHEN i % 4 = 0 THEN '2025-01-03T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
COMMIT;
)sql"));
        // A row whose id is no UUID is skipped by every task read.
        raw_task("not-a-uuid", "broken");
        // As the database's open leaves it: the order's ties are then the index's.
        ASSERT_OK(ensure_read_indexes(conn));
    }

    std::vector<domain::Task> one_statement() {
        static const std::string sql =
            "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE is_deleted = 0 " + std::string(kTaskDisplayOrder);
        auto all = load_tasks(conn, sql, {}, env);
        EXPECT_TRUE(all) << to_string(all.error());
        return all ? std::move(*all) : std::vector<domain::Task>{};
    }

    void expect_same_as_one_statement() {
        const auto expected = one_statement();
        ASSERT_GT(expected.size(), 1000u);
        auto loaded = load_live_tasks(conn, env);
        ASSERT_OK(loaded);
        ASSERT_EQ(loaded->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ((*loaded)[i].id, expected[i].id) << "at " << i;
            ASSERT_EQ((*loaded)[i], expected[i]) << "at " << i;
        }
    }
};

TEST_F(LoadAll, GivesWhatOneStatementInDisplayOrderGives) {
    expect_same_as_one_statement();
    EXPECT_GE(warnings("skipping unreadable row"), 1u);
    EXPECT_TRUE(conn.is_autocommit());
}

TEST_F(LoadAll, RowidsFarApartKeepTheirPlaces) {
    // Rows moved to rowids far beyond the others: the places are then looked
    // up in a sorted list instead of an array.
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET rowid = rowid * 1000003 WHERE rowid % 3 = 0"));
    expect_same_as_one_statement();
}

TEST_F(LoadAll, ReadsInsideTheCallersTransaction) {
    ASSERT_OK(conn.execute_batch("BEGIN"));
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET is_deleted = 1 WHERE rowid % 2 = 0"));
    expect_same_as_one_statement();
    EXPECT_FALSE(conn.is_autocommit());
    ASSERT_OK(conn.execute_batch("ROLLBACK"));
}

TEST_F(LoadAll, AnOrderChosenOverRowidsGivesWhatTheWholeRowsStatementGives) {
    // Filters and orders of the views' kind, ties included; the last matches nothing.
    const std::pair<std::string, std::vector<SqlValue>> cases[] = {
        {"is_deleted = 0 AND status = 'active' ORDER BY order_key ASC, created_at ASC, id ASC", {}},
        {"is_deleted = 0 ORDER BY is_pinned DESC, order_key ASC, created_at ASC, id ASC", {}},
        {"rowid IN (SELECT rowid FROM tasks WHERE status = 'let_go' UNION SELECT rowid FROM tasks WHERE is_pinned = 1) "
         "AND is_deleted = 0 ORDER BY created_at DESC, id DESC",
         {}},
        {"is_deleted = 0 AND order_key = ?1 ORDER BY created_at ASC, id ASC", {std::string("k007")}},
        {"is_deleted = 0 AND order_key = ?1 ORDER BY id", {std::string("none")}},
    };
    for (const auto& [rest, params] : cases) {
        auto whole = load_tasks(conn, "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE " + rest, params, env);
        ASSERT_OK(whole);
        auto ordered = load_tasks_in_order(conn, "SELECT rowid FROM tasks WHERE " + rest, params, env);
        ASSERT_OK(ordered);
        EXPECT_EQ(*ordered, *whole) << rest;
    }
    EXPECT_TRUE(conn.is_autocommit());
}

TEST_F(LoadAll, NoLiveTaskGivesNone) {
    ASSERT_OK(conn.execute_batch("UPDATE tasks SET is_deleted = 1"));
    auto loaded = load_live_tasks(conn, env);
    ASSERT_OK(loaded);
    EXPECT_TRUE(loaded->empty());
}

}  // namespace
}  // namespace orvane::db::testing
