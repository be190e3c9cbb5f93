/*
 * Checks what is written to the outbox when a whole list or a single row is sent out, either to a
 * share or back to the personal stream. The fixture fills one list with a plain, a locked, a
 * private and a deleted task, so each test can tell which of them a call leaves out. Operations
 * are written within a unit of work and counted there, before any commit.
 */
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

constexpr const char* kLocked = "10000000-0000-4000-8000-00000000000a";
constexpr const char* kPrivate = "10000000-0000-4000-8000-00000000000b";
constexpr const char* kDeleted = "10000000-0000-4000-8000-00000000000c";

class StreamSnapshots : public UowDb {
protected:
    void SetUp() override {
        UowDb::SetUp();
        add_list(kListS);
        for (const char* id : {kTaskA, kLocked, kPrivate, kDeleted}) insert_task(conn, id, kListS);
        insert_step(conn, kStep1, kTaskA);
        // This step sits under the locked task, to show that steps follow their task.
        insert_step(conn, kStep2, kLocked);
        ASSERT_OK(conn.execute("UPDATE tasks SET is_locked = 1 WHERE id = ?1", kLocked));
        ASSERT_OK(conn.execute("UPDATE tasks SET is_private = 1 WHERE id = ?1", kPrivate));
        ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id = ?1", kDeleted));
    }
};

TEST_F(StreamSnapshots, ShareItemsLeaveOutPrivateLockedAndDeletedTasks) {
    sync(true);
    auto uow = begin_unit_of_work(conn, ctx);
    auto items = collect_share_items(*uow, kListS);
    ASSERT_TRUE(items);
    std::vector<std::string> ids;
    for (const auto& i : *items) ids.push_back(i.entity_id);
    // The list comes first, then the task, then its step. The second step is missing because its
    // task is locked.
    EXPECT_EQ(ids, (std::vector<std::string>{kListS, kTaskA, kStep1}));
    // Back into the personal stream everything live goes, locked and private too.
    EXPECT_EQ(write_list_snapshot(*uow, kListS, "9:0001:n"), 6);
    // A missing row is reported as false or 0, not as an error.
    EXPECT_EQ(write_snapshot_op(*uow, Entity::task, "no-such-id", std::nullopt, "9:0002:n"), false);
    EXPECT_EQ(write_entity_field_ops(*uow, Entity::task, "no-such-id", "s1", "9:0002:n"), 0);

    ASSERT_OK(conn.execute("UPDATE lists SET is_private = 1 WHERE id = ?1", kListS));
    // A private list shares nothing, not even its plain task.
    EXPECT_EQ(write_share_field_ops(*uow, kListS, "s1", "9:0003:n"), 0);
}

TEST_F(StreamSnapshots, FieldOpsCarryTheirOwnClocksAndRolledValues) {
    sync(true);
    ASSERT_OK(conn.execute("UPDATE tasks SET due_date = '2026-01-09T00:00:00+00:00' WHERE id = ?1", kTaskA));
    ASSERT_OK(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES ('task', ?1, 'title', "
                           "'3:0000:n')",
                           kTaskA));
    // A due date stored here takes the place of the task's own: the 2nd is written, not the 9th.
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) VALUES "
                           "(?1, 'task', ?1, 'due_date', '\"2026-01-02T00:00:00+00:00\"')",
                           kTaskA));
    auto uow = begin_unit_of_work(conn, ctx);
    auto n = write_entity_field_ops(*uow, Entity::task, kTaskA, "s1", "9:0000:n");
    ASSERT_TRUE(n) << to_string(n.error());
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM outbox WHERE field = 'title'"), "3:0000:n");
    // No clock is stored for created_at, so it gets the one passed in, while title keeps its own
    // older clock.
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM outbox WHERE field = 'created_at'"), "9:0000:n");
    EXPECT_EQ(text_of(conn, "SELECT value_json FROM outbox WHERE field = 'due_date'"), "\"2026-01-02T00:00:00+00:00\"");
    // Personal fields and fields that aren't shared must not reach the stream.
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE field IN ('do_date', 'horizon', 'is_locked', 'version')"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), *n);
}

TEST_F(StreamSnapshots, SyncOffWritesNothing) {
    sync(false);
    auto uow = begin_unit_of_work(conn, ctx);
    EXPECT_EQ(write_list_snapshot(*uow, kListS, "9:0000:n"), 0);
    // True although no row is written: the result tells that the task was found, not that
    // something was stored.
    EXPECT_EQ(write_snapshot_op(*uow, Entity::task, kTaskA, std::nullopt, "9:0000:n"), true);
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
