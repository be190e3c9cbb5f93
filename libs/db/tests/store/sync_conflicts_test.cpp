/*
 * Exercises listing and resolving of sync conflicts against rows written straight into the
 * database with SQL. The fixture's helpers insert a task, its steps and an unresolved conflict; a
 * test then calls the store function with `db` and reads the tables back to see what changed. The
 * task has to carry the conflict's local text when a strategy is to be applied, so tests that
 * change the task's text by hand depend on doing so before they resolve. An outcome of false goes
 * with an applied strategy, true with a conflict that was merely closed.
 */
#include <gtest/gtest.h>

#include "settings/meta_store.hpp"
#include "store/sync_conflicts.hpp"
#include "store/store_ops_fixture.hpp"

namespace orvane::db {
namespace {

using namespace testing;

// Several statements below spell this id out inside their SQL, so a change here has to be made
// there too.
constexpr const char* kTask = "10000000-0000-4000-8000-000000000001";

class SyncConflicts : public PooledStore {
protected:
    // Version 4 and clock 1741000000000:0003:aaaa are the baseline later checks count from:
    // keep_remote must give version 5 and a greater clock, while keep_both must leave the original
    // at 4.
    void task(const char* id = kTask, const char* title = "Buy milk", const char* notes = "two litres") {
        ASSERT_OK(raw().execute(
            "INSERT INTO tasks (id, title, description, created_at, updated_at, hlc_timestamp, device_id, order_key, "
            "version) VALUES (?1, ?2, ?3, '2025-01-01T10:00:00+00:00', '2025-01-01T10:00:00+00:00', "
            "'1741000000000:0003:aaaa', 'peer-device', 'n0', 4)",
            id, title, notes));
    }
    void step(const char* id, const char* task_id = kTask) {
        ASSERT_OK(raw().execute("INSERT INTO subtasks (id, task_id, title, created_at) "
                                "VALUES (?1, ?2, 'step', '2025-01-01T10:00:00+00:00')",
                                id, task_id));
    }
    // The local clock equals the one `task` writes. With the default notes the two sides differ in
    // their titles alone, and std::nullopt stands for a side without notes.
    void conflict(const char* cid, const char* local_title, const char* remote_title, const char* remote_hlc,
                  const char* task_id = kTask, std::optional<std::string> local_notes = "two litres",
                  std::optional<std::string> remote_notes = "two litres") {
        ASSERT_OK(raw().execute(
            "INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, local_notes, remote_notes, "
            "local_hlc, remote_hlc, remote_device_id, resolved) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
            "'1741000000000:0003:aaaa', ?7, 'other-device', 0)",
            cid, task_id, local_title, remote_title, local_notes, remote_notes, remote_hlc));
    }
};

// Clocks compare by their first number, then by the counter: 0010 comes before 0002 within
// 1741000000000, and 1740000000000 comes last in spite of its counter 0099. c-gone has the newest
// clock of all, so its absence is due to its deleted task and not to its place in the order.
TEST_F(SyncConflicts, OpenConflictsOfLiveTasksNewestRemoteClockFirst) {
    task();
    task("10000000-0000-4000-8000-000000000002");
    conflict("c-low", "a", "b", "1741000000000:0002:node");
    conflict("c-high", "a", "b", "1741000000000:0010:node");
    conflict("c-old", "a", "b", "1740000000000:0099:node");
    conflict("c-gone", "a", "b", "1742000000000:0000:node", "10000000-0000-4000-8000-000000000002");
    ASSERT_OK(raw().execute("UPDATE tasks SET is_deleted = 1 WHERE id = '10000000-0000-4000-8000-000000000002'"));
    const auto open = list_sync_conflicts(db);
    ASSERT_OK(open);
    ASSERT_EQ(open->size(), 3u);
    EXPECT_EQ((*open)[0].conflict_id, "c-high");
    EXPECT_EQ((*open)[1].conflict_id, "c-low");
    EXPECT_EQ((*open)[2].conflict_id, "c-old");
    EXPECT_EQ((*open)[0].remote_device_id, "other-device");

    // c-low and the task get the same unreadable id, so the conflict still matches a live task.
    // The listing must then fail as a whole instead of dropping the row.
    ASSERT_OK(raw().execute("UPDATE sync_conflicts SET task_id = 'not-a-uuid' WHERE conflict_id = 'c-low'"));
    ASSERT_OK(raw().execute("UPDATE tasks SET id = 'not-a-uuid' WHERE id = ?1", kTask));
    EXPECT_FALSE(list_sync_conflicts(db));
}

TEST_F(SyncConflicts, RefusalsCarryTheirMessages) {
    task();
    conflict("c1", "Buy milk", "Buy oat milk", "1741000000000:0009:node");
    // Strategy names match exactly: another case, a trailing blank, an empty name and a mere
    // prefix are all refused. The refusals leave c1 open, or keep_local could not succeed on it
    // further down.
    for (const char* bad : {"Keep_remote", "keep_remote ", "", "keep"}) {
        const auto r = resolve_sync_conflict(db, "c1", bad);
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.error().is_validation());
        EXPECT_EQ(r.error().message, std::string("Unsupported conflict resolution strategy: ") + bad);
    }
    const auto missing = resolve_sync_conflict(db, "nope", "keep_local");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Sync conflict nope not found");
    // Comparing whole results checks success and outcome at once. keep_local leaves the title
    // alone, yet counts as applied and closes the conflict, which is why the second call is an
    // invalid state.
    EXPECT_EQ(resolve_sync_conflict(db, "c1", "keep_local"), DbResult<ResolveOutcome>(false));
    EXPECT_EQ(text("SELECT title FROM tasks"), "Buy milk");
    const auto again = resolve_sync_conflict(db, "c1", "keep_local");
    ASSERT_FALSE(again);
    EXPECT_TRUE(again.error().is_invalid_state());
    EXPECT_EQ(again.error().message, "Sync conflict c1 has already been resolved");
}

// Neither strategy may touch the tasks: 'Buy bread' is no longer the local text the conflict was
// recorded with, so keep_remote must not overwrite it, and keep_both has no task 9 to copy, so the
// count stays at 1. Both conflicts still end up resolved.
TEST_F(SyncConflicts, GoneTasksAndMootConflictsOnlyClose) {
    task();
    conflict("moot", "Buy milk", "Buy oat milk", "1741000000000:0009:node");
    conflict("gone", "x", "y", "1741000000000:0009:node", "10000000-0000-4000-8000-000000000009");
    ASSERT_OK(raw().execute("UPDATE tasks SET title = 'Buy bread'"));
    EXPECT_EQ(resolve_sync_conflict(db, "moot", "keep_remote"), DbResult<ResolveOutcome>(true));
    EXPECT_EQ(resolve_sync_conflict(db, "gone", "keep_both"), DbResult<ResolveOutcome>(true));
    EXPECT_EQ(text("SELECT title FROM tasks"), "Buy bread");
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts WHERE resolved = 1"), 2);
}

TEST_F(SyncConflicts, KeepRemoteTakesTheOtherTextsUnderANewClock) {
    task("10000000-0000-4000-8000-000000000001", "Buy milk", "");
    // Makes the task's notes NULL like the conflict's local side, so that the conflict still
    // applies.
    ASSERT_OK(raw().execute("UPDATE tasks SET description = NULL"));
    // Only the notes differ; the local side had none. The remote clock is older.
    conflict("c1", "Buy milk", "Buy milk", "1740000000000:0001:node", kTask, std::nullopt, "oat, not cow");
    EXPECT_EQ(resolve_sync_conflict(db, "c1", "keep_remote"), DbResult<ResolveOutcome>(false));
    EXPECT_EQ(text("SELECT description FROM tasks"), "oat, not cow");
    EXPECT_EQ(count("SELECT version FROM tasks"), 5);
    const auto clock = text("SELECT hlc_timestamp FROM tasks");
    // The new clock must pass the task's own, not just the remote one: taking over
    // 1740000000000:0001 would make this edit look older than the text it replaces. The
    // description's field clock has to be that same new clock.
    EXPECT_TRUE(domain::compare_hlc_text(clock, "1741000000000:0003:aaaa") == std::strong_ordering::greater) << clock;
    EXPECT_EQ(text("SELECT hlc FROM field_clocks WHERE entity = 'task' AND field = 'description'"), clock);
    EXPECT_EQ(count("SELECT resolved FROM sync_conflicts"), 1);
}

TEST_F(SyncConflicts, KeepBothMakesACopyOnThisDeviceWithFreshStepIds) {
    task();
    step("20000000-0000-4000-8000-000000000001");
    step("20000000-0000-4000-8000-000000000002");
    step("20000000-0000-4000-8000-000000000003");
    ASSERT_OK(set_meta(raw(), "device_id", "this-device"));
    conflict("c1", "Buy milk", "Buy oat milk", "1741000000000:0009:node");
    EXPECT_EQ(resolve_sync_conflict(db, "c1", "keep_both"), DbResult<ResolveOutcome>(false));
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 2);
    EXPECT_EQ(text("SELECT title FROM tasks WHERE id = '10000000-0000-4000-8000-000000000001'"), "Buy milk");
    EXPECT_EQ(count("SELECT version FROM tasks WHERE id = '10000000-0000-4000-8000-000000000001'"), 4);
    const auto copy = text("SELECT id FROM tasks WHERE id <> '10000000-0000-4000-8000-000000000001'");
    EXPECT_EQ(text("SELECT title FROM tasks WHERE id = '" + copy + "'"), "Buy oat milk");
    EXPECT_EQ(text("SELECT device_id FROM tasks WHERE id = '" + copy + "'"), "this-device");
    EXPECT_EQ(count("SELECT version FROM tasks WHERE id = '" + copy + "'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM subtasks WHERE task_id = '" + copy + "'"), 3);
    // The three originals keep their ids and none of the copied steps shares their prefix, so the
    // copies did not reuse or take over the old rows.
    EXPECT_EQ(count("SELECT count(*) FROM subtasks WHERE id LIKE '20000000-%'"), 3);
    EXPECT_GT(count("SELECT count(*) FROM field_clocks WHERE entity_id = '" + copy + "'"), 0);

    conflict("c2", "Buy milk", "Buy rice milk", "1741000000000:0011:node");
    // Here the new copy takes the local title and keeps the original's device id, unlike the
    // keep_both copy above, which belongs to this-device. The two rows counted are the original
    // and this copy.
    EXPECT_EQ(resolve_sync_conflict(db, "c2", "keep_both_local_text"), DbResult<ResolveOutcome>(false));
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE title = 'Buy milk' AND device_id = 'peer-device'"), 2);
}

}  // namespace
}  // namespace orvane::db
