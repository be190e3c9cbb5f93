/*
 * Checks what a reader of the task change feed gets when it comes back with the sequence number it
 * last saw. The tests write rows with plain SQL on conn and read them through task_changes::since
 * on db, which answers with either a TaskChangesSince or a TaskChangesAhead. A second test covers
 * query_id_list, which turns a query's text column into ids.
 */
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

class TaskChangesTest : public UowPoolDb {
protected:
    // For the normal answer only; the test of a number beyond the feed calls task_changes::since
    // itself.
    TaskChangesSince since(std::int64_t seq) {
        auto r = task_changes::since(db, seq);
        EXPECT_TRUE(r) << to_string(r.error());
        EXPECT_TRUE(std::holds_alternative<TaskChangesSince>(*r));
        return std::get<TaskChangesSince>(std::move(*r));
    }
    // Keeps the order of the input, so the comparisons below check order as well as content.
    static std::vector<std::string> ids(const std::vector<base::Uuid>& v) {
        std::vector<std::string> out;
        for (const auto& id : v) out.push_back(id.to_string());
        return out;
    }
    static std::vector<std::string> ids(const std::vector<domain::Task>& v) {
        std::vector<std::string> out;
        for (const auto& t : v) out.push_back(t.id.to_string());
        return out;
    }
};

constexpr const char* kTaskC = "10000000-0000-4000-8000-000000000003";
constexpr const char* kTaskD = "10000000-0000-4000-8000-000000000004";

TEST_F(TaskChangesTest, ResetChangedRemovedAndLiveIds) {
    auto fresh = since(0);
    EXPECT_TRUE(fresh.tasks.empty());
    EXPECT_EQ(fresh.seq, 0);

    insert_task(conn, kTaskA);
    insert_task(conn, kTaskB);
    insert_task(conn, kTaskC);
    insert_task(conn, kTaskD);
    insert_step(conn, kStep1, kTaskC);
    // Sets up the order check: B is pinned and comes first, while A is pinned too but completed,
    // and comes last.
    ASSERT_OK(conn.execute("UPDATE tasks SET status = 'completed', is_pinned = 1 WHERE id = ?1", kTaskA));
    ASSERT_OK(conn.execute("UPDATE tasks SET is_pinned = 1 WHERE id = ?1", kTaskB));
    // Read after all the setup writes, so none of them counts as a change below.
    const auto head = *latest_task_change_seq(conn);

    // Given the head: nothing changed, every live id.
    auto same = since(head);
    EXPECT_TRUE(same.tasks.empty());
    EXPECT_TRUE(same.removed.empty());
    EXPECT_EQ(ids(same.ids), (std::vector<std::string>{kTaskB, kTaskC, kTaskD, kTaskA}));
    EXPECT_EQ(same.seq, head);

    // The only step belongs to C, so this must report C although its own row is not touched.
    ASSERT_OK(conn.execute("UPDATE subtasks SET title = 'x'"));                          // C via its step
    ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id = ?1", kTaskB));   // soft delete
    // The row is gone afterwards, yet D must still be listed as removed.
    ASSERT_OK(conn.execute("DELETE FROM tasks WHERE id = ?1", kTaskD));                 // outright
    ASSERT_OK(conn.execute("UPDATE tasks SET title = 'again' WHERE id = ?1", kTaskC));  // twice
    // A logged id that is no UUID must neither fail the call nor show up in a list.
    ASSERT_OK(conn.execute("INSERT INTO task_changes (task_id) VALUES ('not-a-uuid')"));
    auto later = since(head);
    EXPECT_EQ(ids(later.tasks), (std::vector<std::string>{kTaskC}));
    EXPECT_EQ(ids(later.removed), (std::vector<std::string>{kTaskB, kTaskD}));
    EXPECT_EQ(ids(later.ids), (std::vector<std::string>{kTaskC, kTaskA}));
    EXPECT_GT(later.seq, head);

    // The newest number itself is a normal request; one past it is answered with TaskChangesAhead.
    auto ahead = task_changes::since(db, later.seq + 1);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(std::holds_alternative<TaskChangesAhead>(*ahead));
}

TEST_F(TaskChangesTest, IdListRefusesParametersAndNonTextIds) {
    // There is no value to bind to ?1, so the query is refused.
    EXPECT_FALSE(query_id_list(conn, "SELECT id FROM tasks WHERE id = ?1"));
    EXPECT_FALSE(query_id_list(conn, "SELECT NULL"));
    // Text that is no UUID is dropped, not refused as NULL is: 'abc' goes and one id is left.
    auto skipped = query_id_list(conn, "SELECT 'abc' UNION ALL SELECT '10000000-0000-4000-8000-000000000001'");
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->size(), 1u);
}

}  // namespace
}  // namespace orvane::db::testing
