/*
 * Writes import batches into a pooled test database, takes them back, and reads the tables with
 * plain SQL to see what each step left behind. A test builds rows with task(), wraps them with
 * batch(), stores them with commit() and, where it matters, reverses them with undo(). The batch
 * id in the header ties the two halves together, so undo() needs the id of a batch that has been
 * committed. Time comes from the fixture's clock, which some tests move between the two steps.
 */
#include <gtest/gtest.h>

#include "store/import_store.hpp"
#include "store/store_ops_fixture.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::db {
namespace {

using namespace testing;
using std::chrono::seconds;

base::Uuid new_uuid() { return *base::Uuid::new_v4(); }

class ImportStore : public PooledStore {
protected:
    domain::Timestamp now() const { return domain::Timestamp::from_time_point(clock.now()); }

    // Leaves list_id unset and gives the list and tags by name, so the import has to find or make
    // them. A test that wants its lists matched by id sets task.list_id itself.
    ImportTaskRow task(std::string title, std::optional<std::string> list = std::nullopt,
                       std::vector<std::string> tags = {}) {
        ImportTaskRow r;
        r.task.id = new_uuid();
        r.task.title = std::move(title);
        // All rows share one order key, so no test here can rely on the order of tasks.
        r.task.order_key = "0|hzzzzz:";
        r.task.created_at = r.task.updated_at = now();
        r.task.device_id = "importer-generic-csv";
        r.task.version = 1;
        r.list_name = std::move(list);
        r.tag_names = std::move(tags);
        return r;
    }

    ImportBatchWrite batch(std::vector<ImportTaskRow> tasks) {
        ImportBatchWrite w;
        w.header.id = new_uuid().to_string();
        w.header.provider = "csv";
        w.header.imported_at = now();
        w.tasks = std::move(tasks);
        return w;
    }

    // A failed write is recorded as a test failure and gives an empty outcome. EXPECT is used
    // because gtest's ASSERT macros cannot leave a function that returns a value.
    BatchWriteOutcome commit(const ImportBatchWrite& w) {
        auto r = commit_import_batch(db, w);
        EXPECT_TRUE(r) << (r ? "" : to_string(r.error()));
        return r ? *r : BatchWriteOutcome{};
    }

    // Hands over the same roll_back_import_batch that the cache size test calls directly on its
    // own unit of work.
    DbResult<std::uint64_t> undo(std::string_view id) {
        return undo_import_batch(db, id, roll_back_import_batch);
    }

    std::int64_t tasks_named(std::string_view title) {
        return count("SELECT count(*) FROM tasks WHERE title = '" + std::string(title) + "'");
    }
};

TEST_F(ImportStore, UndoRightAfterTakesEverythingBackOnce) {
    auto w = batch({task("Buy milk", "Errands", {"shop"}), task("Call mum", "Errands"), task("Plain")});
    domain::CompletionLogEntry done;
    const auto out = commit(w);
    EXPECT_EQ(out.imported_count, 3u);
    EXPECT_TRUE(out.problems.empty());
    EXPECT_EQ(count("SELECT task_count FROM import_batches"), 3);
    // Two of the three rows name Errands, yet one list is made for both.
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Errands'"), 1);
    EXPECT_EQ(text("SELECT color_hex FROM lists WHERE name = 'Errands'"), "#b38865");
    // A row without a list name lands in the list with this fixed id, the Inbox.
    EXPECT_EQ(text("SELECT t.list_id FROM tasks t WHERE title = 'Plain'"), "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(count("SELECT count(*) FROM task_tags tt JOIN tags g ON g.id = tt.tag_id WHERE g.name = 'shop'"), 1);

    const auto removed = undo(w.header.id);
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, 3u);
    // Undo removes the tasks and also the list and the tag that the import had to make for them.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE import_batch_id IS NOT NULL"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Errands'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE name = 'shop'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM import_batch_rows"), 0);
    // The batch row itself stays and is marked. That is how a second undo can answer "already
    // rolled back", while an id that never existed answers "not found".
    EXPECT_EQ(count("SELECT is_rolled_back FROM import_batches"), 1);

    const auto again = undo(w.header.id);
    ASSERT_FALSE(again);
    EXPECT_EQ(to_string(again.error()), "Invalid state transition or invariant violation: Import batch " + w.header.id +
                                            " has already been rolled back");
    const auto unknown = undo("no-such-batch");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(to_string(unknown.error()), "Entity not found: Import batch no-such-batch not found");
}

// The limit is inclusive: 86,400 seconds after the import the undo still works, and one nanosecond
// more is refused and leaves the task in place.
TEST_F(ImportStore, TheUndoWindowIsTwentyFourHoursToTheNanosecond) {
    struct Case {
        std::chrono::nanoseconds after;
        bool undone;
    };
    for (const auto& c : {Case{seconds(86'400), true}, Case{seconds(86'400) + std::chrono::nanoseconds(1), false}}) {
        const auto start = clock.now();
        auto w = batch({task("Late")});
        commit(w);
        clock.advance(c.after);
        const auto r = undo(w.header.id);
        EXPECT_EQ(bool(r), c.undone) << c.after.count();
        if (!r) {
            EXPECT_EQ(to_string(r.error()), "Invalid state transition or invariant violation: Import batch " +
                                                w.header.id + " is more than 24 hours old and can no longer be undone");
        }
        EXPECT_EQ(tasks_named("Late"), c.undone ? 0 : 1);
        // The refused case leaves its task behind, so the table is emptied to let each case count
        // from zero. The clock goes back too, for both cases to start at the same moment.
        ASSERT_OK(raw().execute_batch("DELETE FROM tasks"));
        clock.set(start);
    }
}

TEST_F(ImportStore, AFailingRowIsSkippedAlone) {
    // Stands in for any row the database refuses.
    ASSERT_OK(raw().execute_batch("CREATE TRIGGER refuse_boom BEFORE INSERT ON tasks WHEN NEW.title = 'boom' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The refused row sits in the middle and brings a list and a tag of its own. This shows that
    // rows after it are still written, and that what was made for its sake goes away with it.
    auto w = batch({task("first"), task("boom", "Made by boom", {"boomtag"}), task("third", "Kept")});
    const auto out = commit(w);
    EXPECT_EQ(out.imported_count, 2u);
    ASSERT_EQ(out.problems.size(), 1u);
    // Row numbers in problems count from 1, so the second row is Row 2.
    EXPECT_TRUE(out.problems[0].starts_with("Row 2 (boom): ")) << out.problems[0];
    EXPECT_EQ(count("SELECT task_count FROM import_batches"), 2);
    EXPECT_EQ(tasks_named("boom"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Made by boom'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE name = 'boomtag'"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Kept'"), 1);
    EXPECT_EQ(tasks_named("first") + tasks_named("third"), 2);
    // Nothing of a try that was taken back stays behind.
    EXPECT_EQ(count("SELECT count(*) FROM import_batches"), 1);
    // Clocks are kept per field, so one task can have several rows here; DISTINCT counts the
    // tasks.
    EXPECT_EQ(count("SELECT count(DISTINCT entity_id) FROM field_clocks WHERE entity = 'task'"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM import_batch_rows WHERE entity = 'task'"), 2);
}

// The connection goes back to its pool: a write that widens its page cache
// puts the size back, also when the write fails part way.
TEST_F(ImportStore, TheConnectionsCacheSizeIsPutBackAfterAnImportAndItsUndo) {
    const auto configured = count("PRAGMA cache_size");
    // The refused pass has to come last: its trigger stays in the database and would stop the
    // import and the undo of the written pass as well.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "written");
        if (refused)
            ASSERT_OK(raw().execute_batch("CREATE TRIGGER refuse_count BEFORE UPDATE ON import_batches "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        std::vector<ImportTaskRow> rows;
        for (int i = 0; i < 200; ++i) rows.push_back(task("Row " + std::to_string(i), "Bulk"));
        auto w = batch(std::move(rows));
        // The test opens the unit of work itself instead of using commit(), so that it can read
        // the cache size right after the write and again after the rollback, before anything is
        // committed.
        auto uow = begin_unit_of_work(raw(), db.uow);
        ASSERT_TRUE(uow);
        auto out = write_import_batch(*uow, w);
        EXPECT_EQ(count("PRAGMA cache_size"), configured);
        if (refused) {
            EXPECT_FALSE(out);
            // The failed unit of work is dropped here without a commit.
            continue;
        }
        ASSERT_TRUE(out) << to_string(out.error());
        EXPECT_EQ(out->imported_count, 200u);
        auto removed = roll_back_import_batch(*uow, w.header.id);
        ASSERT_TRUE(removed) << to_string(removed.error());
        EXPECT_EQ(*removed, 200u);
        EXPECT_EQ(count("PRAGMA cache_size"), configured);
        ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    }
}

TEST_F(ImportStore, ATombstonedTagIsRevivedAndRestsAgainAfterUndo) {
    ASSERT_OK(raw().execute_batch("INSERT INTO tags (id, name, color_hex, is_system, created_at, deleted_at) VALUES "
                                  "('6f1c2f4e-0000-4000-8000-000000000001', 'Focus', '#94A3B8', 0, "
                                  "'2025-01-01T00:00:00+00:00', '2025-02-01T00:00:00+00:00')"));
    // The batch asks for "focus" while the deleted tag is "Focus". The match ignores case and
    // clears deleted_at on the old row, so there is still one tag and the task is linked to its
    // old id.
    auto w = batch({task("Deep work", std::nullopt, {"focus"})});
    commit(w);
    EXPECT_EQ(count("SELECT count(*) FROM tags"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tags WHERE deleted_at IS NULL"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM task_tags WHERE tag_id = '6f1c2f4e-0000-4000-8000-000000000001'"), 1);
    ASSERT_TRUE(undo(w.header.id));
    // The import did not make this tag, so undo keeps the row and gives it back its earlier
    // deletion time.
    EXPECT_EQ(text("SELECT deleted_at FROM tags"), "2025-02-01T00:00:00+00:00");
}

// Undo spares a task that was edited after the import. An edit is recognised by comparing with the
// updated_at the import stored, with some slack for edits made soon afterwards.
TEST_F(ImportStore, ChangedSinceTheImportIsJudgedByWhatItWrote) {
    auto future = task("From a fast clock");
    // This stamp lies an hour ahead of the import and is never touched again. Judged by the import
    // time alone it would look like a later edit and the task would be kept.
    future.task.updated_at = *domain::add_seconds(now(), 3600);
    auto edited = task("Edited later");
    auto w = batch({future, edited, task("Edited soon")});
    commit(w);
    clock.advance(seconds(60));
    ASSERT_OK(raw().execute("UPDATE tasks SET updated_at = ?1 WHERE title = 'Edited soon'",
                            domain::format_timestamp_rfc3339(now())));
    // The first edit came 60 seconds after the import and does not save its task; this one comes
    // at 60 + 240 = 300 seconds and does. Undo therefore removes 2 of the 3.
    clock.advance(seconds(240));
    ASSERT_OK(raw().execute("UPDATE tasks SET updated_at = ?1 WHERE title = 'Edited later'",
                            domain::format_timestamp_rfc3339(now())));
    const auto removed = undo(w.header.id);
    ASSERT_TRUE(removed);
    EXPECT_EQ(*removed, 2u);
    EXPECT_EQ(tasks_named("From a fast clock"), 0);
    EXPECT_EQ(tasks_named("Edited soon"), 0);
    EXPECT_EQ(tasks_named("Edited later"), 1);
}

// The two lists differ by case alone, so matching by a name that ignores case would fold them into
// one. Their ids keep them apart.
TEST_F(ImportStore, AnArchivesListsAreMappedByIdAndComeInPersonal) {
    auto w = batch({});
    domain::List work, lower;
    for (auto* l : {&work, &lower}) {
        l->id = new_uuid();
        // The kind and the foreign owner must not carry over: both lists arrive as personal and
        // without members.
        l->kind = domain::ListKind::shared;
        l->owner_id = new_uuid();
        l->color_hex = "#10B981";
        l->created_at = l->updated_at = now();
    }
    work.name = "Work";
    lower.name = "work";
    w.lists = {work, lower};
    auto a = task("A", "Work");
    // The task points at the id the list has in the batch, and the import follows that id to the
    // list it stored.
    a.task.list_id = work.id;
    auto b = task("B", "work");
    b.task.list_id = lower.id;
    w.tasks = {a, b};
    commit(w);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name IN ('Work', 'work') AND kind = 'personal'"), 2);
    EXPECT_EQ(count("SELECT count(DISTINCT list_id) FROM tasks WHERE title IN ('A', 'B')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM list_members"), 0);
}

// A look gives colour and system flag to a list or tag that the import makes by name. Without one,
// Errands gets #b38865, as the first test shows.
TEST_F(ImportStore, ListsAndTagsMadeByNameTakeTheLookTheBatchGave) {
    auto w = batch({task("Old", "Errands", {"from-earlier"})});
    domain::List look;
    look.name = "Errands";
    look.color_hex = "#F59E0B";
    domain::Tag tag_look;
    tag_look.name = "from-earlier";
    tag_look.color_hex = "#F59E0B";
    tag_look.is_system = true;
    w.list_looks = {look};
    w.tag_looks = {tag_look};
    commit(w);
    EXPECT_EQ(text("SELECT color_hex FROM lists WHERE name = 'Errands'"), "#F59E0B");
    EXPECT_EQ(text("SELECT color_hex || ' ' || is_system FROM tags WHERE name = 'from-earlier'"), "#F59E0B 1");
}

// The second batch reuses an id that is already taken, so its task is stored beside the first
// under a new one. It counts as imported and as copied.
TEST_F(ImportStore, TakenIdsComeInAsCopiesAndLockedStaysLocked) {
    auto t = task("Twice");
    t.task.is_locked = false;
    auto first = batch({t});
    commit(first);
    ASSERT_OK(raw().execute_batch("UPDATE tasks SET is_locked = 1"));
    auto second = batch({t});
    const auto out = commit(second);
    EXPECT_EQ(out.imported_count, 1u);
    EXPECT_EQ(out.copied_count, 1u);
    EXPECT_EQ(tasks_named("Twice"), 2);
    // The row says unlocked, but the stored task with its id was locked in between. Two locked
    // rows mean that the copy took over that lock and the first task kept it.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE is_locked = 1"), 2);
}

}  // namespace
}  // namespace orvane::db
