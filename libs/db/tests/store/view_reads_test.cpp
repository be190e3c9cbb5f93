// The views' read through the children digest gives what the read of the
// child tables gives (same tasks, order, tags and steps, same skipped rows),
// after every kind of write to tags and steps, for damaged rows, and on
// files that lack the digest or part of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "store/store_fixture.hpp"
#include "store/task_digest.hpp"
#include "store/task_load_all.hpp"
#include "store/task_queries.hpp"
#include "store/view_reads.hpp"

namespace orvane::db::testing {
namespace {

// Fills a store with tasks, tags and steps, changes them, and loads the same task list twice:
// through the children digest with load_view_tasks, and from the child tables with
// load_tasks_in_order, which is the reference. The fixture's expect_same makes that comparison
// over this query, where the id settles equal order keys so that both reads have one defined
// order. The first read on a connection that can write makes the digest as a side effect, so a
// test of the triggers calls expect_same once before its writes. gtest sets the fixture up anew
// for each test, so no test sees another's changes.
const std::string kOrder = "SELECT rowid FROM tasks WHERE is_deleted = 0 ORDER BY order_key, id";

// Row ids are built from the row's number in hexadecimal, so task 400 is
// 00000190-0000-4000-a000-000000000190. The tests address rows by these ids, and changing the
// format here breaks their SQL.
class ViewReads : public StoreTest {
protected:
    // Steps go to tasks 1 to 350 and tag links to tasks 1 to 370, so 371 to 400 have neither.
    // Steps 1 and 701 show a tie: both fall to task 2 (1 % 350 and 701 % 350 are both 1), both get
    // order 0 (1 / 350 is 0, 701 / 350 is 2, and 2 % 2 is 0), and neither number divides by 3, so
    // both are created on 1 January. Order keys start out distinct because 401 is prime. Every
    // eleventh step title holds quotes, a colon, a newline and non-ASCII letters, which the digest
    // has to give back unchanged.
    void SetUp() override {
        StoreTest::SetUp();
        // 400 tasks, every ninth deleted; steps tie on order and creation in
        // threes, tags tie on their assignment time; some tasks have neither.
        ASSERT_TRUE(conn.execute_batch(R"sql(
BEGIN;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12)
INSERT INTO tags (id, name, created_at)
SELECT printf('%08x-0000-4000-9000-%012x', i, i), 'tag ' || i, '2025-01-01T00:00:00+00:00' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, is_deleted, horizon)
SELECT printf('%08x-0000-4000-a000-%012x', i, i), 'task ' || i, '2025-01-01T00:00:00+00:00',
       '2025-01-01T00:00:00+00:00', '1:0:d', 'd', printf('k%05d', (i * 37) % 401), i % 9 = 0,
       CASE i % 3 WHEN 0 THEN 'today' ELSE 'inbox' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO subtasks (id, task_id, title, order_index, created_at, is_completed, completed_at, source_type,
                      source_metadata_json)
SELECT printf('%08x-0000-4000-b000-%012x', i, i), printf('%08x-0000-4000-a000-%012x', 1 + i % 350, 1 + i % 350),
       'step ' || i || CASE WHEN i % 11 = 0 THEN ' "quoted" 12:34 ~ ' || char(10) || 'ünï' ELSE '' END,
       (i / 350) % 2, CASE WHEN i % 3 = 0 THEN '2025-01-02T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END,
       i % 4 = 0, CASE WHEN i % 4 = 0 THEN '2025-01-05T00:00:00+00:00' END,
       CASE WHEN i % 13 = 0 THEN 'ai_generated' ELSE 'manual' END,
       CASE WHEN i % 13 = 0 THEN '{"model":"m","prompt_version":"2"}' END
FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 900)
INSERT OR IGNORE INTO task_tags (task_id, tag_id, assigned_at)
SELECT printf('%08x-0000-4000-a000-%012x', 1 + i % 370, 1 + i % 370),
       printf('%08x-0000-4000-9000-%012x', 1 + (i * 5) % 12, 1 + (i * 5) % 12),
       CASE WHEN i % 4 = 0 THEN '2025-01-03T00:00:00+00:00' ELSE '2025-01-01T00:00:00+00:00' END FROM n;
COMMIT;
)sql"));
    }

    // The reference read. A failed load is recorded as a test failure and gives an empty list, so
    // the caller goes on and its size check then fails as well unless the other list is empty too.
    std::vector<domain::Task> from_tables() {
        auto r = load_tasks_in_order(conn, kOrder, {}, env);
        EXPECT_TRUE(r) << to_string(r.error());
        return r ? *r : std::vector<domain::Task>{};
    }

    // Both reads give the same tasks and skip the same rows.
    void expect_same(const std::string& what) {
        // An ASSERT that fails in this helper returns only from the helper, so the calling test
        // carries on with its next write; the trace says which step the failure belongs to.
        SCOPED_TRACE(what);
        // The warning count runs on through the whole test, so only differences tell what one read
        // skipped. With 2 warnings before, 5 after the digest read and 8 after the table read,
        // each read skipped 3.
        const auto skipped_before = warnings("skipping unreadable row");
        auto digest = load_view_tasks(conn, kOrder, {}, env);
        ASSERT_OK(digest);
        // This has to be taken before from_tables() runs, or the rows skipped by the table read
        // would be counted for the digest.
        const auto skipped_by_digest = warnings("skipping unreadable row") - skipped_before;
        const auto tables = from_tables();
        const auto skipped_by_tables = warnings("skipping unreadable row") - skipped_before - skipped_by_digest;
        EXPECT_EQ(skipped_by_digest, skipped_by_tables);
        // Equal sizes are a precondition of the loop, which indexes both lists with the same i.
        ASSERT_EQ(digest->size(), tables.size());
        for (std::size_t i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE(tables[i].title);
            // Tags and steps are compared on their own first so that a failure names the part that
            // differs; the comparison of whole tasks then covers the remaining fields.
            EXPECT_EQ((*digest)[i].tag_ids, tables[i].tag_ids);
            EXPECT_EQ((*digest)[i].subtasks, tables[i].subtasks);
            EXPECT_EQ((*digest)[i], tables[i]);
        }
    }
};

TEST_F(ViewReads, DigestGivesWhatTheChildTablesGive) {
    expect_same("first read, which makes the digest");
    ASSERT_TRUE(*task_digest_ready(conn));
    const auto tasks = from_tables();
    // These counts show that the sample holds the cases the comparison is meant to cover; two
    // reads of tasks without children would agree without proving anything.
    std::size_t with_tags = 0, with_steps = 0, tied_steps = 0;
    for (const auto& t : tasks) {
        with_tags += !t.tag_ids.empty();
        with_steps += !t.subtasks.empty();
        // Starts at 1 because it looks back at the previous step, so tasks with no step or a
        // single one add nothing.
        for (std::size_t i = 1; i < t.subtasks.size(); ++i)
            tied_steps += t.subtasks[i].order_index == t.subtasks[i - 1].order_index &&
                          t.subtasks[i].created_at == t.subtasks[i - 1].created_at;
    }
    // The floors leave room below the real figures: 370 tasks get tags and 41 of those are
    // deleted, which leaves 329; 350 get steps and 38 of those are deleted, which leaves 312.
    EXPECT_GT(with_tags, 250u);
    EXPECT_GT(with_steps, 250u);
    EXPECT_GT(tied_steps, 0u);
    // The views themselves read through it.
    auto today = list_today_tasks(conn, *domain::new_civil_date(2025, 3, 15), std::nullopt, env);
    ASSERT_OK(today);
    // An empty view would make the loop below pass without comparing a single task.
    ASSERT_FALSE(today->empty());
    for (const auto& t : *today) {
        // Matched by id and not by position, because the view sorts its tasks differently from
        // kOrder.
        const auto same = std::find_if(tasks.begin(), tasks.end(), [&](const auto& o) { return o.id == t.id; });
        ASSERT_NE(same, tasks.end());
        EXPECT_EQ(*same, t);
    }
}

TEST_F(ViewReads, EachViewComesInItsOwnOrder) {
    // Pinned tasks, upcoming ones with a date, inbox ones with a due date,
    // and order keys that tie so that the creation time and id decide.
    ASSERT_TRUE(conn.execute_batch(
        "UPDATE tasks SET horizon = 'upcoming', do_date = printf('2025-03-%02d', 1 + rowid % 28) WHERE rowid % 5 = 1;"
        "UPDATE tasks SET is_pinned = 1 WHERE rowid % 7 = 0;"
        "UPDATE tasks SET due_date = '2025-04-01T00:00:00+00:00' WHERE horizon = 'inbox' AND rowid % 11 = 0;"
        "UPDATE tasks SET order_key = 'k00001', created_at = '2025-01-0' || (1 + rowid % 3) || 'T00:00:00+00:00' "
        "WHERE rowid % 10 = 0;"));
    // The id is compared as text, as SQLite compares the stored column. Since ids are unique this
    // is a total order, so the unstable std::sort has exactly one possible result.
    const auto by_key = [](const domain::Task& a, const domain::Task& b) {
        return std::tuple(a.order_key, a.created_at, a.id.to_string()) <
               std::tuple(b.order_key, b.created_at, b.id.to_string());
    };
    // When just one of the two is pinned, returning a.is_pinned puts that one first; when both or
    // neither are, the key order decides.
    const auto pinned_first = [&](const domain::Task& a, const domain::Task& b) {
        if (a.is_pinned != b.is_pinned) return a.is_pinned;
        return by_key(a, b);
    };
    // The flag says which comparator the view must agree with. It shares its name with the lambda
    // above, and the loop uses both: c.pinned_first chooses, pinned_first compares.
    struct Case {
        const char* view;
        DbResult<std::vector<domain::Task>> tasks;
        bool pinned_first;
    };
    // Both views are read while this array is initialised, so it has to stand after the updates
    // that pin, date and tie the tasks.
    Case cases[] = {
        {"today", list_today_tasks(conn, *domain::new_civil_date(2025, 3, 15), std::nullopt, env), true},
        {"upcoming", list_upcoming_tasks(conn, std::nullopt, env), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.view);
        ASSERT_OK(c.tasks);
        // A short list could be in order by chance, so each view has to return a fair number of
        // tasks.
        EXPECT_GT(c.tasks->size(), 40u);
        auto sorted = *c.tasks;
        if (c.pinned_first) std::sort(sorted.begin(), sorted.end(), pinned_first);
        else std::sort(sorted.begin(), sorted.end(), by_key);
        // Only the ids are compared. The sorted list is a copy of the view's own result, so it can
        // differ in order but not in content, and a failure prints short lists.
        std::vector<base::Uuid> got, want;
        for (const auto& t : *c.tasks) got.push_back(t.id);
        for (const auto& t : sorted) want.push_back(t.id);
        EXPECT_EQ(got, want);
    }
}

// One digest, made by the first read, is carried through the whole list of writes. The comparison
// after each write then shows which kind of write leaves it out of step.
TEST_F(ViewReads, TriggersKeepTheDigestInStep) {
    expect_same("made");
    struct Write {
        const char* name;
        const char* sql;
    };
    // The writes add up, so their order matters. The steps titled 'tie' are made from those titled
    // 'last' and the 'early' ones from 'tie', and the upsert needs the id that 'step id changed'
    // has set, or it would insert and never reach its conflict branch. REPLACE has an entry for
    // each child table because SQLite fires no delete triggers for the rows it displaces unless
    // recursive_triggers is on.
    const Write writes[] = {
        {"tag added", "INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES "
                      "('00000190-0000-4000-a000-000000000190', '00000001-0000-4000-9000-000000000001', "
                      "'2025-02-01T00:00:00+00:00')"},
        {"tag re-timed", "UPDATE task_tags SET assigned_at = '2024-12-01T00:00:00+00:00' WHERE rowid % 7 = 3"},
        {"tag moved to another task", "UPDATE task_tags SET task_id = '00000002-0000-4000-a000-000000000002' "
                                      "WHERE rowid IN (SELECT rowid FROM task_tags WHERE task_id <> "
                                      "'00000002-0000-4000-a000-000000000002' LIMIT 3) "},
        {"tag link replaced", "INSERT OR REPLACE INTO task_tags (task_id, tag_id, assigned_at) SELECT task_id, "
                              "tag_id, '2025-03-01T00:00:00+00:00' FROM task_tags WHERE rowid % 5 = 1"},
        {"tag link removed", "DELETE FROM task_tags WHERE rowid % 6 = 2"},
        {"tag renamed", "UPDATE tags SET name = 'renamed ' || name"},
        {"tag deleted", "DELETE FROM tags WHERE id = '00000003-0000-4000-9000-000000000003'"},
        {"step added", "INSERT INTO subtasks (id, task_id, title, created_at) VALUES "
                       "('ffffffff-0000-4000-b000-000000000001', '00000190-0000-4000-a000-000000000190', 'new', "
                       "'2025-02-01T00:00:00+00:00')"},
        {"steps added after the rest", "INSERT INTO subtasks (id, task_id, title, order_index, created_at) SELECT "
                                       "printf('ffffffff-0000-4000-c000-%012x', rowid), task_id, 'last', 9, "
                                       "'2025-03-01T00:00:00+00:00' FROM subtasks WHERE rowid % 17 = 1"},
        {"steps added tying the last on order and time",
         "INSERT INTO subtasks (id, task_id, title, order_index, created_at) SELECT "
         "printf('ffffffff-0000-4000-d000-%012x', rowid), task_id, 'tie', 9, '2025-03-01T00:00:00+00:00' "
         "FROM subtasks WHERE title = 'last'"},
        {"steps added before the last", "INSERT INTO subtasks (id, task_id, title, order_index, created_at) SELECT "
                                        "printf('ffffffff-0000-4000-e000-%012x', rowid), task_id, 'early', 0, "
                                        "'2024-01-01T00:00:00+00:00' FROM subtasks WHERE title = 'tie'"},
        {"step added last that the readers can't take",
         "INSERT INTO subtasks (id, task_id, title, order_index, created_at) VALUES "
         "('ffffffff-0000-4000-f000-000000000001', '00000191-0000-4000-a000-000000000191', 'bad', 10, 'soon')"},
        {"first step of a task without steps", "INSERT INTO subtasks (id, task_id, title, created_at) VALUES "
                                               "('ffffffff-0000-4000-f000-000000000002', "
                                               "'00000399-0000-4000-a000-000000000399', 'first', "
                                               "'2025-02-01T00:00:00+00:00')"},
        {"step ticked", "UPDATE subtasks SET is_completed = 1, completed_at = '2025-02-02T00:00:00+00:00' "
                        "WHERE rowid % 5 = 2"},
        {"steps reordered", "UPDATE subtasks SET order_index = 5 - order_index WHERE rowid % 3 = 1"},
        {"step retitled", "UPDATE subtasks SET title = 'retitled' WHERE rowid % 8 = 0"},
        {"step moved to another task", "UPDATE subtasks SET task_id = '00000004-0000-4000-a000-000000000004' "
                                       "WHERE rowid % 50 = 7"},
        {"step id changed", "UPDATE subtasks SET id = 'eeeeeeee-0000-4000-b000-000000000001' "
                            "WHERE id = 'ffffffff-0000-4000-b000-000000000001'"},
        {"step replaced by another task's", "INSERT OR REPLACE INTO subtasks (id, task_id, title, created_at) "
                                            "SELECT id, '00000005-0000-4000-a000-000000000005', 'taken', created_at "
                                            "FROM subtasks WHERE rowid % 40 = 9"},
        {"step upserted", "INSERT INTO subtasks (id, task_id, title, created_at) VALUES "
                          "('eeeeeeee-0000-4000-b000-000000000001', '00000006-0000-4000-a000-000000000006', 'up', "
                          "'2025-02-01T00:00:00+00:00') ON CONFLICT (id) DO UPDATE SET task_id = excluded.task_id"},
        {"step removed", "DELETE FROM subtasks WHERE rowid % 9 = 4"},
        {"clocks and sync marks only", "UPDATE subtasks SET hlc_timestamp = 'x', deleted_at = '2025-02-03T00:00:00+00:00' "
                                       "WHERE rowid % 4 = 1; UPDATE task_tags SET hlc_timestamp = 'y', deleted_at = "
                                       "'2025-02-03T00:00:00+00:00' WHERE rowid % 4 = 2"},
        {"task deleted with its children", "DELETE FROM tasks WHERE rowid % 10 = 3"},
        {"task soft-deleted", "UPDATE tasks SET is_deleted = 1 WHERE rowid % 11 = 5"},
        // Rows the readers skip or cannot take: the digest leaves them to the tables.
        {"step with a number for a title", "UPDATE subtasks SET title = 42 WHERE rowid % 30 = 1"},
        {"step with an unreadable time", "UPDATE subtasks SET created_at = 'soon' WHERE rowid % 31 = 2"},
        {"step with a real order", "UPDATE subtasks SET order_index = 1.5 WHERE rowid % 32 = 3"},
        {"step order out of range", "UPDATE subtasks SET order_index = 5000000000 WHERE rowid % 33 = 4"},
        {"step id that is no UUID", "UPDATE subtasks SET id = 'step-' || rowid WHERE rowid % 34 = 5"},
        {"step title that is no UTF-8", "UPDATE subtasks SET title = CAST(x'6869ff' AS TEXT) WHERE rowid % 35 = 6"},
        {"step with a blob", "UPDATE subtasks SET source_metadata_json = x'00ff' WHERE rowid % 36 = 7"},
        {"tag id that is no UUID", "UPDATE task_tags SET tag_id = 'tag-' || rowid WHERE rowid % 37 = 8"},
        {"task id in capitals", "UPDATE tasks SET id = upper(id) WHERE rowid % 38 = 9"},
        {"children in capitals", "UPDATE subtasks SET task_id = upper(task_id) WHERE rowid % 39 = 10"},
    };
    for (const auto& w : writes) {
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = OFF"));
        auto r = conn.execute_batch(w.sql);
        // Enforcement comes back before r is checked, so a write that fails does not leave the
        // connection without it.
        ASSERT_TRUE(conn.execute_batch("PRAGMA foreign_keys = ON"));
        ASSERT_OK(r);
        expect_same(w.name);
        // Checked after every write, since equal results alone would also come from a digest that
        // had been given up in favour of the tables.
        ASSERT_TRUE(*task_digest_ready(conn));
    }
    // A tag deleted with the schema's links on takes its links with it.
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tags WHERE id = '00000004-0000-4000-9000-000000000004'"));
    expect_same("tag deleted through its links");
    // A rolled-back write leaves the digest as it was.
    ASSERT_TRUE(conn.execute_batch("BEGIN; DELETE FROM task_tags; UPDATE subtasks SET title = 'gone'; ROLLBACK;"));
    // What a trigger writes belongs to the transaction that fired it, so ROLLBACK takes back the
    // changes to the digest together with those to the child rows.
    expect_same("rolled back");
    // The digest holds nothing the tables do not: remade from scratch (in
    // one pass per table, not task by task) it holds the same texts, save
    // where a write left a task to the tables.
    ASSERT_TRUE(conn.execute_batch("CREATE TEMP TABLE kept AS SELECT * FROM task_children_digest"));
    // The copy in kept must exist before this call, which replaces the digest that the triggers
    // maintained.
    ASSERT_OK(build_task_digest(conn));
    // Guards the next two checks against passing on an almost empty digest. length() of NULL is
    // NULL, so rows left to the tables do not count here.
    EXPECT_GT(count("SELECT count(*) FROM task_children_digest WHERE length(steps) > 0 AND length(tags) > 0"), 200);
    // A NULL in kept marks a part that a write left to the tables and is passed over. IS NOT
    // treats NULL as a value, so a kept text whose remade counterpart is NULL counts as a
    // difference, where <> would miss it. The join drops tasks found on one side only; the next
    // query looks for those that only the remade digest has.
    EXPECT_EQ(count("SELECT count(*) FROM kept k JOIN task_children_digest d USING (task_id) WHERE "
                    "(k.tags IS NOT NULL AND k.tags IS NOT d.tags) OR (k.steps IS NOT NULL AND k.steps IS NOT d.steps)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM task_children_digest d WHERE NOT EXISTS (SELECT 1 FROM kept k WHERE "
                    "k.task_id = d.task_id)"),
              0);
    expect_same("remade");
}

TEST_F(ViewReads, FilesWithoutTheDigestOrPartOfItAreRemade) {
    const auto file = dir.path() / "store.db";
    // The checkpoint moves the write-ahead log into the main file and empties the log. Without it
    // the copy, which takes the main file alone, could lack the latest writes.
    const auto copy_to = [&](const std::filesystem::path& to) {
        ASSERT_TRUE(conn.execute_batch("PRAGMA wal_checkpoint(TRUNCATE)"));
        std::filesystem::copy_file(file, to, std::filesystem::copy_options::overwrite_existing);
    };
    // A file saved before the digest existed, and one saved after, as a restore brings them back.
    copy_to(dir.path() / "without.db");
    // This read makes the digest, so it has to stand between the two copies: without.db is saved
    // before it and with.db after it.
    expect_same("made");
    copy_to(dir.path() / "with.db");
    // Moves the live file on after both copies, so that restoring either one really brings back
    // older rows.
    ASSERT_TRUE(conn.execute_batch("DELETE FROM task_tags WHERE rowid % 3 = 0"));
    for (const char* name : {"without.db", "with.db"}) {
        // The connection has to be closed before its file is replaced underneath it.
        conn.close();
        // A log and shared-memory file left from the replaced database do not belong to the
        // restored one and must not be there when it is opened.
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        std::filesystem::copy_file(dir.path() / name, file, std::filesystem::copy_options::overwrite_existing);
        conn = open_keyed(file);
        // Written before the first read, so for with.db the restored triggers have to carry the
        // change, while for without.db the digest made by the read has to pick it up.
        ASSERT_TRUE(conn.execute_batch("UPDATE subtasks SET title = 'after the restore' WHERE rowid % 4 = 1"));
        expect_same(name);
    }
    // A missing trigger (a child table remade by an upgrade, a copy made by
    // hand) means the whole digest is remade at open; so does a missing table
    // whose triggers would make every write to the child tables fail.
    const char* pieces[] = {"DROP TRIGGER task_digest_tag_delete", "DROP TRIGGER task_digest_step_update",
                            "DROP TRIGGER task_digest_step_taken", "DROP TABLE task_children_digest"};
    for (const char* drop : pieces) {
        ASSERT_TRUE(conn.execute_batch(drop));
        EXPECT_FALSE(*task_digest_ready(conn));
        // Called directly, which tests the repair done at open without closing and reopening the
        // file.
        ASSERT_OK(make_task_digest_at_open(conn));
        EXPECT_TRUE(*task_digest_ready(conn));
        // Writes after the repair show that the triggers work again, beyond the readiness check
        // finding them present.
        ASSERT_TRUE(conn.execute_batch("DELETE FROM task_tags WHERE rowid % 5 = 0;"
                                       "UPDATE subtasks SET title = 'unseen' WHERE rowid % 5 = 0"));
        expect_same(drop);
    }
    // A file with none of it is left to the first read.
    for (const char* trigger : {"task_digest_tag_insert", "task_digest_tag_update", "task_digest_tag_delete",
                                "task_digest_step_added", "task_digest_step_update", "task_digest_step_delete",
                                "task_digest_step_taken", "task_digest_step_renamed"})
        ASSERT_TRUE(conn.execute_batch(std::string("DROP TRIGGER ") + trigger));
    // With the triggers and the table both gone, the delete that follows succeeds and leaves no
    // trace, so the next read can only be right if it works from the child tables.
    ASSERT_TRUE(conn.execute_batch("DROP TABLE task_children_digest"));
    ASSERT_TRUE(conn.execute_batch("DELETE FROM task_tags WHERE rowid % 7 = 0"));
    expect_same("made again at the first read");
    EXPECT_TRUE(*task_digest_ready(conn));
    // VACUUM may renumber the rowids of tasks; the digest does not depend on them.
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks WHERE rowid % 3 = 1; VACUUM;"));
    expect_same("after vacuum");
}

TEST_F(ViewReads, AConnectionThatCannotWriteReadsTheTables) {
    // With query_only on, any statement that would change the database fails, so the read cannot
    // create the digest and has to give its result without one.
    ASSERT_TRUE(conn.execute_batch("PRAGMA query_only = ON"));
    expect_same("read-only");
    ASSERT_TRUE(conn.execute_batch("PRAGMA query_only = OFF"));
    EXPECT_FALSE(*task_digest_ready(conn));
    // The pattern matches the table task_children_digest as well as the triggers named
    // task_digest_..., so a digest made only in part would show up too.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'task_%digest%'"), 0);
}

TEST_F(ViewReads, EmptyDatabaseKeepsNoDigest) {
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks"));
    auto r = load_view_tasks(conn, kOrder, {}, env);
    ASSERT_OK(r);
    EXPECT_TRUE(r->empty());
    // A read that finds no tasks must leave the schema as it was, with neither the table nor the
    // triggers added.
    EXPECT_EQ(int_of(conn, "SELECT count(*) FROM sqlite_master WHERE name LIKE 'task_%digest%'"), 0);
}

}  // namespace
}  // namespace orvane::db::testing
