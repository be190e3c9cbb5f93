// Tags and steps of a long task list read from the whole child tables give
// what the per-id reads of short lists give: the same rows, the same order,
// ties included, and nothing of tasks outside the list.
#include <gtest/gtest.h>

#include "store/store_fixture.hpp"
#include "store/task_children.hpp"
#include "store/task_queries.hpp"

namespace orvane::db::testing {
namespace {

class ChildTables : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // 3,000 tasks; every seventh deleted (its rows must stay off the live
        // list). Steps tie on order and creation in pairs; some tasks have none.
        ASSERT_TRUE(conn.execute_batch(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, '2025-01-01T00:00:00+00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, is_deleted)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), 'task ' || i, '2025-01-01T00:00:00+00:00',
       '2025-01-01T00:00:00+00:00', '1:0:d', 'd', printf('k%05d', i), i % 7 = 0 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i % 2900, 1 + i % 2900),
       'step ' || i, (i / 2900) % 2, CASE WHEN i % 3 = 0 THEN '2025-01-02T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 7000)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT printf('%08x-0000-4000-a000-%012x', 1 + i % 2950, 1 + i % 2950),
       printf('%08x-0000-4000-9000-%012x', 1 + i % 20, 1 + i % 20),
       CASE WHEN i % 4 = 0 THEN '2025-01-03T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
COMMIT;
)sql"));
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
        // A deleted task's unreadable step, and a step naming a live task in capitals: neither attaches.
        ASSERT_TRUE(conn.execute_batch(
            "INSERT INTO subtasks (id, task_id, title, created_at) VALUES "
            "('ffffffff-0000-4000-b000-000000000001', '00000007-0000-4000-a000-000000000007', 'bad', 'soon'),"
            "('ffffffff-0000-4000-b000-000000000002', '00000001-0000-4000-A000-000000000001', 'caps', "
            "'2025-01-01T00:00:00+00:00')"));
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
    }
};

TEST_F(ChildTables, LongListsReadTheWholeTablesWithTheSameResult) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE is_deleted = 0 ORDER BY id";
    auto whole = load_tasks(conn, sql, {}, env);
    ASSERT_OK(whole);
    ASSERT_GT(whole->size(), 2000u);
    EXPECT_EQ(warnings("skipping unreadable row"), 0u);

    // The same tasks in lists short enough for the per-id reads.
    std::vector<domain::Task> by_id;
    for (std::size_t at = 0; at < whole->size(); at += 500) {
        std::vector<domain::Task> part(whole->begin() + static_cast<std::ptrdiff_t>(at),
                                       whole->begin() + static_cast<std::ptrdiff_t>(std::min(at + 500, whole->size())));
        ASSERT_OK(attach_tags_and_steps(conn, part, env));
        by_id.insert(by_id.end(), part.begin(), part.end());
    }
    ASSERT_EQ(by_id.size(), whole->size());
    std::size_t with_steps = 0, with_tags = 0;
    for (std::size_t i = 0; i < by_id.size(); ++i) {
        SCOPED_TRACE(by_id[i].title);
        EXPECT_EQ((*whole)[i].tag_ids, by_id[i].tag_ids);
        EXPECT_EQ((*whole)[i].subtasks, by_id[i].subtasks);
        with_steps += !by_id[i].subtasks.empty();
        with_tags += !by_id[i].tag_ids.empty();
    }
    EXPECT_GT(with_steps, 2000u);
    EXPECT_GT(with_tags, 2000u);
    const auto& first = (*whole)[0];
    ASSERT_EQ(first.title, "task 1");
    for (const auto& s : first.subtasks) EXPECT_NE(s.title, "caps");

    // A task listed twice takes its rows on its first copy, in both forms.
    auto twice = *whole;
    twice.push_back(twice.front());
    ASSERT_OK(attach_tags_and_steps(conn, twice, env));
    EXPECT_EQ(twice.front().subtasks, first.subtasks);
    EXPECT_TRUE(twice.back().subtasks.empty());
    EXPECT_TRUE(twice.back().tag_ids.empty());

    // Deleted tasks listed too: the unreadable step of one is skipped with its warning.
    static const std::string all_sql = "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks ORDER BY id";
    ASSERT_OK(load_tasks(conn, all_sql, {}, env));
    EXPECT_EQ(warnings("skipping unreadable row"), 1u);
    EXPECT_EQ(field("skipping unreadable row", "what"), "subtask");
}

// Each task's ids as one ordered statement gives them: ties in the order
// fall back to the rows' stored order.
std::vector<std::string> ordered_ids(Connection& conn, const std::string& sql, const base::Uuid& task) {
    std::vector<std::string> out;
    auto st = conn.prepare(sql);
    EXPECT_TRUE(st);
    if (!st || !st->bind(1, task.to_string())) return out;
    while (auto more = st->step()) {
        if (!*more) break;
        out.push_back(*st->text(0));
    }
    return out;
}

TEST_F(ChildTables, RowsOutOfOrderTakeTheStoredOrderInBothForms) {
    static const std::string sql = "SELECT " + std::string(TASK_COLUMNS) + " FROM tasks WHERE is_deleted = 0 ORDER BY id";
    auto whole = load_tasks(conn, sql, {}, env);
    ASSERT_OK(whole);
    ASSERT_GT(whole->size(), 2000u);
    // A short list whose tasks come with stale children: they are replaced.
    std::vector<domain::Task> part(whole->begin() + 100, whole->begin() + 400);
    for (auto& t : part) {
        t.tag_ids.assign(3, t.id);
        t.subtasks.assign(2, domain::Subtask{});
    }
    ASSERT_OK(attach_tags_and_steps(conn, part, env));

    const std::string tags_sql = "SELECT tag_id FROM task_tags WHERE task_id = ?1 ORDER BY assigned_at, tag_id, rowid";
    const std::string steps_sql =
        "SELECT id FROM subtasks WHERE task_id = ?1 ORDER BY order_index, created_at, rowid";
    const auto texts = [](const auto& ids) {
        std::vector<std::string> out;
        for (const auto& id : ids) out.push_back(id.to_string());
        return out;
    };
    const auto step_ids = [&](const domain::Task& t) {
        std::vector<base::Uuid> out;
        for (const auto& s : t.subtasks) out.push_back(s.id);
        return texts(out);
    };
    // Rows stored out of order, so that the order is the reader's work.
    auto out_of_order = conn.query_int64(
        "SELECT count(*) FROM subtasks a JOIN subtasks b ON a.task_id = b.task_id AND a.rowid < b.rowid "
        "AND a.order_index > b.order_index");
    ASSERT_OK(out_of_order);
    EXPECT_GT(*out_of_order, 1000);
    for (std::size_t i = 0; i < whole->size(); ++i) {
        const auto& t = (*whole)[i];
        SCOPED_TRACE(t.title);
        const auto tags = ordered_ids(conn, tags_sql, t.id);
        const auto steps = ordered_ids(conn, steps_sql, t.id);
        EXPECT_EQ(texts(t.tag_ids), tags);
        EXPECT_EQ(step_ids(t), steps);
        if (i >= 100 && i < 400) {
            EXPECT_EQ(texts(part[i - 100].tag_ids), tags);
            EXPECT_EQ(step_ids(part[i - 100]), steps);
        }
    }
}

}  // namespace
}  // namespace orvane::db::testing
