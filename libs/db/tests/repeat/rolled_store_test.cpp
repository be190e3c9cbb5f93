/*
 * Checks the two ways a repeating task that was moved ahead gets earlier values back. In one, rows
 * in rolled_fields hold the earlier values as JSON, and clearing them writes the values to the
 * task and its steps and deletes the rows. In the other, the record of a completion holds a before
 * and an after value for each change, and the before values return only where the current state
 * still allows it. Each test starts from one task already sitting on 2025-03-10, then reads the
 * tables back with plain SQL. Those reads can leave out a WHERE on tasks because kTaskA is the
 * task under test.
 */
#include <gtest/gtest.h>

#include "uow_fixture.hpp"
#include "capture/change_recorder.hpp"
#include "repeat/rolled_store.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;

class RolledStore : public UowDb {
protected:
    // A task moved from Monday 2025-03-03 to 2025-03-10 with two steps reopened.
    void moved_task(const char* list = kInbox) {
        insert_task(conn, kTaskA, list);
        insert_step(conn, kStep1, kTaskA);
        insert_step(conn, kStep2, kTaskA);
        ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-10', horizon = 'upcoming', "
                               "due_date = '2025-03-10T17:00:00+00:00' WHERE id = ?1",
                               kTaskA));
    }
    // value_json is JSON text, so a string carries its own quotes inside the raw literal, and an
    // earlier empty value is the JSON word null, not SQL NULL. task_id is kTaskA whatever the
    // entity, which lets a test file a stray list row under this task.
    void rolled(const char* entity, const char* id, const char* field, const char* value_json) {
        ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                               "VALUES (?1, ?2, ?3, ?4, ?5)",
                               kTaskA, entity, id, field, value_json));
    }
    std::string column(const char* sql) { return text_of(conn, sql); }

    // What completing the task on 2025-03-03 changed, as its log keeps it.
    static std::string completion_record() {
        // Each entry is entity, id, field, value before, value after. The after values match what
        // moved_task leaves, so by default nothing looks edited since. The last two entries name
        // fields that must not be put back; the title's after value equals the current title, so
        // only the field name can rule it out.
        return changes_to_json({
            {"task", kTaskA, "do_date", "2025-03-03", "2025-03-10"},
            {"task", kTaskA, "horizon", "today", "upcoming"},
            {"task", kTaskA, "due_date", "2025-03-03T17:00:00+00:00", "2025-03-10T17:00:00+00:00"},
            {"subtask", kStep1, "is_completed", 1, 0},
            {"subtask", kStep1, "completed_at", "2025-03-03T09:00:00+00:00", nullptr},
            {"subtask", kStep2, "is_completed", 1, 0},
            {"task", kTaskA, "title", "old", "Task"},
            {"list", kInbox, "name", "x", "y"},
        });
    }
};

TEST_F(RolledStore, ClearingPutsTheClockValuesBackAndEmptiesTheRows) {
    moved_task();
    // With no rows the call succeeds and answers false; true is kept for a call that found
    // something to put back.
    EXPECT_EQ(clear_rolled_fields(conn, kTaskA), DbResult<bool>(false));
    rolled("task", kTaskA, "do_date", R"("2025-03-03")");
    // JSON null must end up as SQL NULL in the column, which the IS NULL count below tells apart
    // from the text "null".
    rolled("task", kTaskA, "due_date", "null");
    // A JSON boolean goes into an integer column, so true is read back as 1.
    rolled("subtask", kStep1, "is_completed", "true");
    // Only completed_at is rolled for this step, without is_completed: each field is put back by
    // itself.
    rolled("subtask", kStep2, "completed_at", R"("2025-03-03T09:00:00+00:00")");
    ASSERT_EQ(clear_rolled_fields(conn, kTaskA), DbResult<bool>(true));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE due_date IS NULL"), 1);
    EXPECT_EQ(count("SELECT is_completed FROM subtasks WHERE id = '20000000-0000-4000-8000-000000000001'"), 1);
    EXPECT_EQ(column("SELECT completed_at FROM subtasks WHERE id = '20000000-0000-4000-8000-000000000002'"),
              "2025-03-03T09:00:00+00:00");
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields"), 0);
}

// Task rows first, then step rows, each by id and field; rows another build
// left are passed over, and clearing puts back only what was rolled.
TEST_F(RolledStore, LoadingReadsTheTaskFirstAndPassesOverStrayRows) {
    moved_task();
    // The rows go in out of order on purpose, a step before the task, so the order read back has
    // to come from the loader and not from insertion.
    rolled("subtask", kStep1, "is_completed", "true");
    rolled("task", kTaskA, "title", R"("old title")");
    rolled("task", kTaskA, "horizon", R"("today")");
    rolled("list", kInbox, "name", R"("x")");
    rolled("subtask", kStep1, "title", R"("old step")");
    rolled("task", kTaskA, "do_date", R"("2025-03-03")");
    const auto rows = load_rolled_fields(conn, kTaskA);
    ASSERT_OK(rows);
    std::vector<std::string> read;
    for (const auto& r : *rows) read.push_back(std::string(entity_name(r.kind)) + "." + r.field);
    // Six rows went in and three come out: both titles and the list name are passed over, and
    // do_date sorts before horizon.
    EXPECT_EQ(read, (std::vector<std::string>{"task.do_date", "task.horizon", "subtask.is_completed"}));
    ASSERT_EQ(clear_rolled_fields(conn, kTaskA), DbResult<bool>(true));
    // The three columns are joined into one string: day and horizon are back at their rolled
    // values, while the title is still "Task" and not "old title".
    EXPECT_EQ(column("SELECT do_date || horizon || title FROM tasks"), "2025-03-03todayTask");
    // The stray rows are deleted too, although their values were never applied.
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields"), 0);
}

TEST_F(RolledStore, OnlyRepeatFieldsCanBeWrittenBack) {
    moved_task();
    // The first element spells out std::pair because the braced ones after it give the loop no
    // type to deduce. The third field name contains do_date, so it is refused only if the whole
    // name is matched. SQL cannot bind a column name as a parameter, which makes that match
    // matter.
    for (auto [entity, field] : {std::pair{"task", "title"}, {"list", "name"}, {"task", "title = 'x', do_date"}}) {
        auto r = restore_rolled_value(conn, entity, field, kTaskA, "x");
        ASSERT_FALSE(r) << field;
        EXPECT_TRUE(r.error().is_validation());
    }
    EXPECT_EQ(column("SELECT title FROM tasks"), "Task");
}

TEST_F(RolledStore, TaskAtClockValuesReadsOnlyWhatParses) {
    moved_task();
    // A rolled null is a real value, "no day", so it must replace the 2025-03-10 set on t below.
    rolled("task", kTaskA, "do_date", "null");
    // A local time has no UTC offset, so this text does not parse as one. The copy then has no
    // due_local at all; it does not fall back to the 2025-03-10 that t carries.
    rolled("task", kTaskA, "due_local", R"("2025-03-03T17:00:00+00:00")");
    // Without an offset the text parses, and it fills a field that t never had.
    rolled("task", kTaskA, "reminder_local", R"("2025-03-03T08:00:00")");
    domain::Task t;
    t.id = *base::Uuid::parse(kTaskA);
    t.do_date = *domain::new_civil_date(2025, 3, 10);
    t.due_local = domain::CivilDateTime{*domain::new_civil_date(2025, 3, 10), {}};
    auto copy = task_at_clock_values(conn, t);
    ASSERT_OK(copy);
    EXPECT_FALSE(copy->do_date);
    EXPECT_FALSE(copy->due_local);
    ASSERT_TRUE(copy->reminder_local);
    EXPECT_EQ(copy->reminder_local->date, *domain::new_civil_date(2025, 3, 3));
}

TEST_F(RolledStore, TakingACompletionBackRestoresDayAndSteps) {
    moved_task();
    // The day is still the record's after value, 2025-03-10, so the before values may return. The
    // title in the record is "old", yet the column must stay "Task".
    ASSERT_OK(put_completion_changes_back(conn, kTaskA, completion_record()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(column("SELECT horizon FROM tasks"), "today");
    EXPECT_EQ(column("SELECT due_date FROM tasks"), "2025-03-03T17:00:00+00:00");
    EXPECT_EQ(column("SELECT title FROM tasks"), "Task");
    EXPECT_EQ(count("SELECT count(*) FROM subtasks WHERE is_completed = 1"), 2);
    EXPECT_EQ(column("SELECT completed_at FROM subtasks WHERE id = '20000000-0000-4000-8000-000000000001'"),
              "2025-03-03T09:00:00+00:00");
}

TEST_F(RolledStore, AHandEditSinceTheCompletionKeepsTheTaskWhereItIs) {
    moved_task();
    // The record says the completion left the day on 2025-03-10; finding 2025-03-12 means someone
    // has chosen a day since.
    ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-12' WHERE id = ?1", kTaskA));
    ASSERT_OK(put_completion_changes_back(conn, kTaskA, completion_record()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-12");
    // The horizon still matches its after value, and so do the steps, but none of them go back:
    // the changed day holds back the whole record.
    EXPECT_EQ(column("SELECT horizon FROM tasks"), "upcoming");
    EXPECT_EQ(count("SELECT count(*) FROM subtasks WHERE is_completed = 1"), 0);
}

TEST_F(RolledStore, AStepTickedByHandIsLeftAlone) {
    moved_task();
    // The record expects this step to be open, with is_completed 0. It is done again with a later
    // time, so the older 2025-03-03 time must not overwrite it.
    ASSERT_OK(conn.execute("UPDATE subtasks SET is_completed = 1, completed_at = '2025-03-05T10:00:00+00:00' "
                           "WHERE id = ?1",
                           kStep1));
    ASSERT_OK(put_completion_changes_back(conn, kTaskA, completion_record()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(column("SELECT completed_at FROM subtasks WHERE id = '20000000-0000-4000-8000-000000000001'"),
              "2025-03-05T10:00:00+00:00");
    // The other step is judged separately and is still put back, as is the day.
    EXPECT_EQ(count("SELECT is_completed FROM subtasks WHERE id = '20000000-0000-4000-8000-000000000002'"), 1);
}

TEST_F(RolledStore, InAShareTheDayComesBackWhenAnotherMemberMovedTheDeadline) {
    add_list(kListS);
    share(kListS, "collaborator");
    sync(true);
    moved_task(kListS);
    // Only the deadline differs from the record's after value. In a share that does not hold back
    // the day and horizon, and the deadline itself keeps the newer 2025-03-11.
    ASSERT_OK(conn.execute("UPDATE tasks SET due_date = '2025-03-11T17:00:00+00:00' WHERE id = ?1", kTaskA));
    ASSERT_OK(put_completion_changes_back(conn, kTaskA, completion_record()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(column("SELECT horizon FROM tasks"), "today");
    EXPECT_EQ(column("SELECT due_date FROM tasks"), "2025-03-11T17:00:00+00:00");
    // The same record marks both steps done for a private task; in the share they stay open.
    EXPECT_EQ(count("SELECT count(*) FROM subtasks WHERE is_completed = 1"), 0);
}

TEST_F(RolledStore, UnreadableRecordsChangeNothingAndAreLoggedOnce) {
    moved_task();
    LogCapture logs;
    const auto env = logs.env();
    // An empty array is a readable record with no changes in it, so it is not worth a log line.
    ASSERT_OK(put_completion_changes_back(conn, kTaskA, "[]", env));
    EXPECT_EQ(logs.sink->size(), 0u);
    // The last input is valid JSON but its entry lacks the other parts of a change, so it counts
    // as unreadable too. A bad record still returns success, so the caller can carry on.
    for (const char* bad : {"not json", "", R"([{"e":"task"}])"})
        ASSERT_OK(put_completion_changes_back(conn, kTaskA, bad, env));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-10");
    // Three unreadable records give one line each. The check is fatal because the next statement
    // reads the first line.
    ASSERT_EQ(logs.sink->size(), 3u);
    const auto line = logs.sink->lines()[0];
    EXPECT_EQ(line.target, "orvane_db::repeat");
    EXPECT_EQ(line.message, "a completion's record can't be read; the task stays where it is");
}

}  // namespace
}  // namespace orvane::db::repeat_engine
