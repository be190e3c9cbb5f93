/*
 * Runs the retention purge and the quarantine sweep on a test database and temporary folders, then
 * checks what is gone and what stays. The fixture builds a deleted task with rows in the tables
 * that hang on it and calls the purge at a fixed now of 2026-06-01, so ages follow from the dates
 * in each test. Counts come from the purge's own result, survivors are read with SQL.
 * last_vacuumed holds the flag of the latest purge() call, so it must be read before the next one.
 */
#include <fstream>

#include "orvane/domain/time/grammar.hpp"
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid RFC 3339 timestamp.
domain::Timestamp at(const char* text) { return *domain::parse_rfc3339_timestamp(text); }

class RetentionTest : public UowPoolDb {
protected:
    // A deleted task last changed at `updated`, with a step, a tag link, a
    // completion entry, a conflict and field clocks.
    void deleted_task(const char* id, const char* updated) {
        insert_task(conn, id);
        ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1, updated_at = ?2, hlc_timestamp = '100:0001:n' "
                               "WHERE id = ?1",
                               id, updated));
        // id + 1 skips the first character, so the step id is the task id with that character
        // turned into 5: 1abc gives 5abc.
        const std::string step = std::string("5") + (id + 1);
        insert_step(conn, step.c_str(), id);
        // Two tasks of one test share tag-1, so the second call finds the row already there and
        // must pass over it.
        ASSERT_OK(conn.execute("INSERT OR IGNORE INTO tags (id, name, created_at) VALUES ('tag-1', 'home', 'x')"));
        ASSERT_OK(conn.execute("INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, 'tag-1', 'x')", id));
        ASSERT_OK(conn.execute("INSERT INTO completion_log (id, task_id, title, status, completed_at) "
                               "VALUES (?1 || '-log', ?1, 'T', 'completed', '2026-01-01T00:00:00Z')",
                               id));
        ASSERT_OK(conn.execute("INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, "
                               "local_hlc, remote_hlc, remote_device_id) VALUES (?1 || '-c', ?1, 'a', 'b', '1', '2', 'd')",
                               id));
        ASSERT_OK(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES "
                               "('task', ?1, 'title', '90:0000:n'), ('task', ?1, 'is_deleted', '100:0001:n')",
                               id));
    }
    // Thirty days before this now is 2026-05-02. The nullopt stands where the quarantine test
    // passes its folder, so these runs name no folder to sweep.
    PurgeCounts purge() {
        auto r = run_retention_purge(db, at("2026-06-01T00:00:00Z"), std::nullopt);
        EXPECT_TRUE(r) << to_string(r.error());
        last_vacuumed = r->vacuumed;
        return r->counts;
    }
    bool last_vacuumed = false;
};

TEST_F(RetentionTest, PurgesTombstonesPastThirtyDaysWithWhatHangsOnThem) {
    sync(true);
    deleted_task(kTaskA, "2026-04-20T00:00:00+00:00");  // 42 days
    deleted_task(kTaskB, "2026-05-05T00:00:00+00:00");  // 27 days
    add_list(kListS);
    ASSERT_OK(conn.execute("UPDATE lists SET is_deleted = 1, deleted_at = '2026-01-01T00:00:00Z' WHERE id = ?1", kListS));
    const auto n = purge();
    EXPECT_EQ(n.tasks, 1);
    EXPECT_EQ(n.steps, 1);
    EXPECT_EQ(n.task_tags, 1);
    EXPECT_EQ(n.completion_log, 1);
    EXPECT_EQ(n.lists, 1);
    // tag-1 is not deleted and still hangs on the second task, so it stays though one of its links
    // went.
    EXPECT_EQ(n.tags, 0);
    EXPECT_TRUE(last_vacuumed);
    EXPECT_EQ(text_of(conn, "SELECT group_concat(id) FROM tasks"), kTaskB);
    // Each deleted_task call adds one conflict, so 1 means that the purged task's conflict went
    // with it.
    EXPECT_EQ(count("SELECT count(*) FROM sync_conflicts"), 1);
    // The title clock is gone, and the deletion lives on as field "deleted" with the stamp
    // 100:0001:n. The task's hlc_timestamp and its is_deleted clock both hold that stamp, so this
    // does not tell which one it came from.
    EXPECT_EQ(text_of(conn, std::string("SELECT group_concat(field || '@' || hlc) FROM field_clocks WHERE entity_id = '") +
                                kTaskA + "'"),
              "deleted@100:0001:n");
    // Nothing left to purge: no VACUUM.
    EXPECT_FALSE(purge().any());
    EXPECT_FALSE(last_vacuumed);
}

TEST_F(RetentionTest, DeletedTagGoesOnlyWithItsLastLinks) {
    sync(false);
    deleted_task(kTaskA, "2026-04-20T00:00:00+00:00");
    ASSERT_OK(conn.execute("UPDATE tags SET deleted_at = '2026-04-01T00:00:00Z'"));
    insert_task(conn, kTaskB);
    ASSERT_OK(conn.execute("INSERT INTO tags (id, name, created_at, deleted_at) VALUES ('tag-2', 'kept', 'x', "
                           "'2026-04-01T00:00:00Z')"));
    ASSERT_OK(conn.execute("INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES (?1, 'tag-2', 'x')", kTaskB));
    // Both tags were deleted 61 days before the purge. tag-1 loses its last link when the first
    // task goes, and the same run must then remove it, so links have to go before tags are judged;
    // tag-2 is held by the live second task.
    EXPECT_EQ(purge().tags, 1);
    EXPECT_EQ(text_of(conn, "SELECT group_concat(id) FROM tags"), "tag-2");
}

// Which deletion clocks survive, by sync state and whether this install was
// ever linked to an account.
TEST_F(RetentionTest, DeletionClocksSurviveWhileSyncOnOrOnceLinked) {
    // Either flag alone keeps the deletion clocks, but only sync being on keeps the old outbox
    // row: linked with sync off gives 2 and 0.
    const struct {
        bool sync_on;
        bool linked;
        std::int64_t deleted_clocks;  // the purged task's and an older row removed outright
        std::int64_t old_outbox;
    } cases[] = {{true, false, 2, 1}, {false, true, 2, 0}, {false, false, 0, 0}};
    for (const auto& c : cases) {
        // The cases share one database, so rows left by the previous case, its account link in
        // meta included, would change the next counts.
        ASSERT_OK(conn.execute_batch("DELETE FROM tasks; DELETE FROM field_clocks; DELETE FROM outbox; "
                                     "DELETE FROM meta WHERE key = 'sync_user_id'"));
        sync(c.sync_on);
        if (c.linked) ASSERT_OK(set_meta(conn, "sync_user_id", "user-1"));
        deleted_task(kTaskA, "2026-04-20T00:00:00+00:00");
        // A wall of 1000 ms is one second into 1970, far past the thirty days. The widget clock is
        // just as old, yet must outlive the purge in all three cases.
        ASSERT_OK(conn.execute("INSERT INTO field_clocks (entity, entity_id, field, hlc) VALUES "
                               "('subtask', 'gone', 'deleted', '1000:0000:n'), ('subtask', 'gone', 'title', "
                               "'1000:0000:n'), ('widget', 'w', 'x', '1000:0000:n')"));
        // 1780000000000 ms is 2026-05-28T20:26:40Z, four days before the purge's now, so op-new
        // stays in each case, while op-old depends on sync.
        ASSERT_OK(conn.execute("INSERT INTO outbox (op_id, entity, entity_id, field, value_json, hlc) VALUES "
                               "('op-old', 'task', 'x', 'title', '1', '1000:0000:n'), "
                               "('op-new', 'task', 'x', 'title', '1', '1780000000000:0000:n')"));
        purge();
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field = 'deleted'"), c.deleted_clocks)
            << c.sync_on << c.linked;
        EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE entity = 'widget'"), 1);
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE op_id = 'op-old'"), c.old_outbox);
        EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE op_id = 'op-new'"), 1);
    }
}

// The warning names the error's kind as every log line does, never the
// system's sentence; the purge itself goes on.
TEST_F(RetentionTest, AQuarantineThatCannotBeSweptIsLoggedWithTheErrorsKind) {
    LogCapture logs;
    db.uow.env = logs.env();
    // An ordinary file in the folder's place makes the sweep fail without relying on file
    // permissions.
    const auto not_a_folder = dir.path() / "quarantine";
    std::ofstream(not_a_folder) << "x";
    auto r = run_retention_purge(db, at("2026-06-01T00:00:00Z"), not_a_folder);
    ASSERT_TRUE(r) << to_string(r.error());
    EXPECT_EQ(r->quarantine_files, 0);
    const auto line = logs.sink->find("old quarantined files could not all be deleted", base::LogLevel::warn);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->field("error"), "NotADirectory");
}

TEST(QuarantineSweep, RemovesOnlyStampedFilesPastTheCutoff) {
    TempDir dir;
    const auto q = dir.path() / "quarantine";
    // Its stamp is old enough, but it is a folder, and the sweep deletes only files.
    std::filesystem::create_directories(q / "20240101T000000.000Z-folder");
    // Only the first two go. The second carries two stamps; the first of them, with month 99, is
    // no date, and the old 20240102 one gets it swept. The third is eighteen days later than the
    // cutoff.
    for (const char* name : {"tasks-20240101T000000.000Z.db", "tasks-29999999T000000.000Z-20240102T000000.000Z.db",
                             "tasks-20260520T000000.000Z.db", "notes.txt"})
        std::ofstream(q / name) << "x";
    LogCapture log;
    auto n = sweep_quarantine(q, at("2026-05-02T00:00:00Z"), log.env());
    ASSERT_TRUE(n);
    EXPECT_EQ(*n, 2);
    EXPECT_TRUE(std::filesystem::exists(q / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(q / "tasks-20260520T000000.000Z.db"));
    EXPECT_TRUE(std::filesystem::exists(q / "20240101T000000.000Z-folder"));
    // A folder that does not exist gives 0, not an error.
    EXPECT_EQ(sweep_quarantine(dir.path() / "missing", at("2026-05-02T00:00:00Z")), 0);

    // The same file name was swept above; here only the folder's name differs, and that is enough
    // to leave it alone.
    const auto other = dir.path() / "other-key";
    std::filesystem::create_directories(other);
    std::ofstream(other / "tasks-20240101T000000.000Z.db") << "x";
    EXPECT_EQ(sweep_quarantine(other, at("2026-05-02T00:00:00Z"), log.env()), 0);
    EXPECT_TRUE(std::filesystem::exists(other / "tasks-20240101T000000.000Z.db"));
}

}  // namespace
}  // namespace orvane::db::testing
