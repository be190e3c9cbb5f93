/*
 * Drives the sweep that moves missed repeating tasks on to their next day, against a real
 * database. A test seeds rows through SQL, builds a clock for a fixed moment, calls the listing or
 * moving function and reads the columns back. The tests share one model: the task row shows the
 * moved values, while field_clocks and rolled_fields keep the values the move started from, so a
 * later move can start there again. The last test compares the fast listing with a slow reference
 * that reads each candidate whole. Seeding must come before the first move, since the move records
 * what it finds in the row.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "uow_fixture.hpp"
#include "repeat/sweep.hpp"
#include "schema/read_indexes.hpp"
#include "store/task_queries.hpp"
#include "store/task_rows.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/marks.hpp"
#include "orvane/domain/time/grammar.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::D;
using repeat_engine::testing::UTC;

// Seeds one overdue weekly task and offers fixed clocks plus text reads of the result. Reads such
// as "SELECT do_date FROM tasks" carry no WHERE, so they suit tests that hold a single task.
class RepeatSweep : public UowDb {
protected:
    // Weekly on Mondays, last on Monday 2025-03-03, one step done that day.
    void weekly_task(const char* id = kTaskA, const char* day = "2025-03-03", std::int64_t version = 5) {
        // The ASSERT macros return from this helper alone, so after a failed seed the calling test
        // still runs on and may report further failures.
        insert_task(conn, id);
        // The due date stays on 2025-03-03 whatever `day` is; only do_date follows the argument.
        // The clock '1000:0002:peer' is a fixed text that tests can later look for in
        // field_clocks.
        ASSERT_OK(conn.execute(
            "UPDATE tasks SET do_date = ?2, horizon = 'today', due_date = '2025-03-03T17:00:00+00:00', "
            "due_local = '2025-03-03T17:00:00', recurrence_rule_json = ?3, hlc_timestamp = '1000:0002:peer', "
            "version = ?4 WHERE id = ?1",
            id, day, domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1)), version));
        // The subtask id is the task id with its first character turned into 2, which gives each
        // task its own valid step id. Two task ids that differ only in that character would
        // collide.
        ASSERT_OK(conn.execute("INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) "
                               "VALUES (?1, ?2, 'step', '2025-03-01T00:00:00+00:00', 1, '2025-03-03T09:00:00+00:00')",
                               std::string(id).replace(0, 1, "2"), id));
    }
    // 2025-03-05 at noon UTC is two days after the seeded Monday and five days before the next
    // one, so exactly one weekly day has been missed.
    RepeatClock wednesday() const { return repeat_clock_at(UTC(2025, 3, 5, 12, 0), nullptr); }
    // Dereferences the parse result unchecked, so the text must be a well-formed UUID.
    static base::Uuid id(const char* text) { return *base::Uuid::parse(text); }
    std::string column(const std::string& sql) { return text_of(conn, sql); }
    // Everything a move may touch, as one text.
    std::string state() {
        // In SQL, || with a NULL yields NULL and group_concat skips it, so nullable columns go
        // through coalesce to keep their row in the text. A task without a do_date would drop out,
        // so compare states only for tasks that have one.
        return column("SELECT group_concat(x, '|') FROM (SELECT do_date || horizon || version || hlc_timestamp || "
                      "coalesce(missed_occurrence_date, '-') AS x FROM tasks UNION ALL SELECT entity || field || "
                      "value_json FROM rolled_fields UNION ALL SELECT field || hlc FROM field_clocks UNION ALL "
                      "SELECT is_completed || coalesce(completed_at, '-') FROM subtasks)");
    }
};

// Follows one move through all tables it writes: the task jumps from Monday 3 March to Monday 10
// March, its due time shifts by the same seven days and keeps 17:00, and the finished step opens
// again.
TEST_F(RepeatSweep, AMissedWeekMovesLocallyAndKeepsTheClockValues) {
    weekly_task();
    const auto due = list_series_to_bring_up_to_date(conn, wednesday());
    ASSERT_OK(due);
    ASSERT_EQ(due->size(), 1u);
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));

    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-10");
    EXPECT_EQ(column("SELECT horizon FROM tasks"), "upcoming");
    EXPECT_EQ(column("SELECT due_local FROM tasks"), "2025-03-10T17:00:00");
    EXPECT_EQ(column("SELECT due_date FROM tasks"), "2025-03-10T17:00:00+00:00");
    // The day that was skipped is remembered, here the old do_date, and the count beside it says
    // one repeat was passed over.
    EXPECT_EQ(column("SELECT missed_occurrence_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(count("SELECT roll_forward_count FROM tasks"), 1);
    EXPECT_EQ(count("SELECT version FROM tasks"), 6);
    // The row's own clock is renewed while the per-field clock keeps the peer's value. That split
    // is what lets the move count as local and not as a newer edit of do_date.
    EXPECT_NE(column("SELECT hlc_timestamp FROM tasks"), "1000:0002:peer");
    EXPECT_EQ(count("SELECT is_completed FROM subtasks"), 0);
    // The clocks stay where they were; rolled_fields hold what they stand for.
    EXPECT_EQ(column("SELECT hlc FROM field_clocks WHERE field = 'do_date'"), "1000:0002:peer");
    // Row bookkeeping gets no field clock, since those columns are not values that a move rolls.
    EXPECT_EQ(count("SELECT count(*) FROM field_clocks WHERE field IN ('version', 'hlc_timestamp', 'id')"), 0);
    // Rolled values are stored as JSON, so a text keeps its quotes, an absent value is the word
    // null and a done step is 1.
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'do_date'"), R"("2025-03-03")");
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'horizon'"), R"("today")");
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'missed_occurrence_date'"), "null");
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE entity = 'subtask' AND field = 'is_completed'"),
              "1");
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields WHERE field IN ('version', 'updated_at')"), 0);

    // A second sweep finds nothing and writes nothing.
    const auto after_first = state();
    // A repeated sweep must be idempotent: the moved day, 10 March, is still ahead of the clock,
    // so the task is neither listed nor rewritten.
    EXPECT_TRUE(list_series_to_bring_up_to_date(conn, wednesday())->empty());
    EXPECT_FALSE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    EXPECT_EQ(state(), after_first);
}

// The second move starts from the rolled 2025-03-03 and not from the shown 2025-03-10. On 12 March
// that gives 17 March as the next day and 10 March as the last one missed.
TEST_F(RepeatSweep, ALaterDayMovesAgainFromTheClockValues) {
    weekly_task();
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    const auto next_week = repeat_clock_at(UTC(2025, 3, 12, 12, 0), nullptr);
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), next_week));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-17");
    // Counted from the clock values, not from the first move.
    EXPECT_EQ(count("SELECT roll_forward_count FROM tasks"), 1);
    EXPECT_EQ(column("SELECT missed_occurrence_date FROM tasks"), "2025-03-10");
    // The kept value is still the first one; had the second move overwritten it with 2025-03-10,
    // the starting point would drift by a week each time.
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'do_date'"), R"("2025-03-03")");
}

// Covers two reasons for doing nothing: a day still ahead, and a deleted task whose day has
// passed.
TEST_F(RepeatSweep, TasksThatAreNotDueOrGoneAreLeftExactlyAsTheyWere) {
    weekly_task(kTaskA, "2025-03-10");
    const auto before = state();
    EXPECT_FALSE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(list_series_to_bring_up_to_date(conn, wednesday())->empty());

    // This one is overdue exactly as in the first test, so the deletion flag is the sole reason it
    // stays. The final count spans both tasks.
    weekly_task(kTaskB);
    ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id = ?1", kTaskB));
    EXPECT_FALSE(bring_series_up_to_date(conn, id(kTaskB), wednesday()));
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields"), 0);
}

// A move normally adds one to version. At 9223372036854775807 there is no next 64-bit integer, so
// the value has to hold still while the move itself succeeds.
TEST_F(RepeatSweep, VersionStopsAtItsLargestValue) {
    weekly_task(kTaskA, "2025-03-03", std::numeric_limits<std::int64_t>::max());
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    EXPECT_EQ(count("SELECT version FROM tasks"), std::numeric_limits<std::int64_t>::max());
}

// The kept field clock normally copies the row's clock. When that text cannot be parsed, the
// lowest clock "0:0000" is stored, and the move goes ahead.
TEST_F(RepeatSweep, UnreadableClockPinsAtZeroAndStillMoves) {
    weekly_task();
    ASSERT_OK(conn.execute("UPDATE tasks SET hlc_timestamp = 'garbage'"));
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    EXPECT_EQ(column("SELECT hlc FROM field_clocks WHERE field = 'do_date'"), "0:0000");
}

// A rolled do_date is the starting point of the next move, so text that is not JSON makes the move
// impossible. The call then returns false, leaves one log line and changes none of the rows that
// state() reads, the damaged one included.
TEST_F(RepeatSweep, ABadRolledValueIsLoggedAndUndone) {
    weekly_task();
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                           "VALUES (?1, 'task', ?1, 'do_date', '{not json')",
                           kTaskA));
    const auto before = state();
    LogCapture logs;
    EXPECT_FALSE(bring_series_up_to_date(conn, id(kTaskA), wednesday(), logs.env()));
    EXPECT_EQ(state(), before);
    // Asserted before lines()[0] is read, because an empty log would make that index invalid.
    ASSERT_EQ(logs.sink->size(), 1u);
    const auto line = logs.sink->lines()[0];
    EXPECT_EQ(line.message, "a missed repeat could not be moved on");
    EXPECT_EQ(line.field("kind"), "json");
}

// Rows another build left (a field no move rolls, a kind that is not the
// task's) are passed over: the missed repeat moves on, week after week, and
// they change nothing of the task.
TEST_F(RepeatSweep, StrayRolledRowsNeverStopAMissedRepeat) {
    weekly_task();
    // Three kinds of stray: a field that moves do not roll, a row for a list, and an unknown
    // entity whose field name is do_date. The last would supply 2025-01-01 to a lookup that went
    // by field name alone.
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) VALUES "
                           "(?1, 'task', ?1, 'title', '\"old title\"'), (?1, 'list', ?2, 'name', '\"x\"'), "
                           "(?1, 'widget', ?1, 'do_date', '\"2025-01-01\"')",
                           kTaskA, kInbox));
    LogCapture logs;
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday(), logs.env()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-10");
    const auto next_week = repeat_clock_at(UTC(2025, 3, 12, 12, 0), nullptr);
    // The second move matters because by now genuine rolled rows lie beside the strays, and the
    // starting values must be picked out from among them.
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), next_week, logs.env()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-17");
    EXPECT_EQ(column("SELECT title FROM tasks"), "Task");
    EXPECT_FALSE(logs.sink->contains("a missed repeat could not be moved on", base::LogLevel::warn));
}

TEST_F(RepeatSweep, AMembersOverdueDayMovesWithItsDayMarkWhileTheSharedSeriesStays) {
    // The list, the collaborator role and the sync state are set up before the task joins the
    // list, so the move already sees a shared task. For such a member do_date moves but the shared
    // due time does not.
    add_list(kListS);
    share(kListS, "collaborator");
    sync(true);
    weekly_task();
    ASSERT_OK(conn.execute("UPDATE tasks SET list_id = ?1", kListS));
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), wednesday()));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-10");
    EXPECT_EQ(column("SELECT due_local FROM tasks"), "2025-03-03T17:00:00");
    // The test holds one task, so a count of one means that its series_mark is still empty.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE series_mark IS NULL"), 1);
    // The private move is recorded in day_mark instead. Its earlier absence is kept as a rolled
    // null, like any other value the move replaced.
    const auto mark = domain::day_mark_from_json(column("SELECT day_mark FROM tasks"));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->day, D(2025, 3, 10));
    EXPECT_EQ(mark->on, D(2025, 3, 10));
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'day_mark'"), "null");
    // Nothing of the move is sent to the share.
    EXPECT_EQ(count("SELECT count(*) FROM outbox"), 0);
}

// Kiritimati is 14 hours ahead of UTC, so Tuesday noon UTC is 02:00 on Wednesday there. The
// Tuesday task is thus missed already, although by the UTC clock its day is still running.
TEST_F(RepeatSweep, TheTasksOwnZoneDecidesWhetherItsDayHasPassed) {
    // Tuesday 2025-03-04 at noon UTC is already Wednesday in Kiritimati.
    insert_task(conn, kTaskA);
    ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-04', horizon = 'today', time_zone = "
                           "'Pacific/Kiritimati', recurrence_rule_json = ?1",
                           domain::recurrence_rule_to_json(repeat_engine::testing::weekly(2))));
    const auto tuesday = repeat_clock_at(UTC(2025, 3, 4, 12, 0), nullptr);
    ASSERT_EQ(list_series_to_bring_up_to_date(conn, tuesday)->size(), 1u);
    ASSERT_TRUE(bring_series_up_to_date(conn, id(kTaskA), tuesday));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-11");
}

// The scan skips, in SQL, tasks that cannot be due; it must find exactly what
// reading every candidate whole finds, across days, zones, marks and states.
TEST_F(RepeatSweep, TheNarrowScanFindsWhatReadingEveryCandidateWholeFinds) {
    // Creates the read indexes first, so that the narrow scan is tested with them in place.
    ASSERT_OK(ensure_read_indexes(conn));
    // Combines 7 days, 4 zones and 9 kinds into 252 tasks. The days lie on both sides of the
    // clocks used below, and the NULL entries cover tasks without a day or a zone.
    const char* days[] = {nullptr, "2025-03-03", "2025-03-04", "2025-03-05", "2025-03-06", "2025-03-07", "2025-03-10"};
    const char* zones[] = {nullptr, "Pacific/Kiritimati", "Pacific/Pago_Pago", "Nowhere/Else"};
    const auto weekly_rule = domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1));
    const auto daily_rule = domain::recurrence_rule_to_json(repeat_engine::testing::daily());
    const auto after_rule = domain::recurrence_rule_to_json(repeat_engine::testing::after_completion(3));
    const auto series = domain::series_mark_to_json(domain::SeriesMark{D(2025, 2, 24), std::nullopt, D(2025, 2, 24), {}});
    int n = 0;
    for (const char* day : days)
        for (const char* zone : zones)
            for (int kind = 0; kind < 9; ++kind) {
                // The fixed prefix has 24 characters and the padded number 12, which makes 36 plus
                // the terminator and fits in 40.
                char id[40];
                std::snprintf(id, sizeof id, "10000000-0000-4000-8000-%012d", ++n);
                insert_task(conn, id);
                // Nine kinds is a multiple of three, so each kind is tied to one rule: 0, 3 and 6
                // are weekly, 1, 4 and 7 repeat after completion, 2, 5 and 8 are daily. Changing
                // the number of kinds changes this pairing.
                const std::string& rule = n % 3 == 0 ? daily_rule : n % 3 == 1 ? weekly_rule : after_rule;
                // Even numbers get a due time on the same day. Odd ones get NULL, as the CASE has
                // no ELSE, and so do tasks without a day, because NULL || text is NULL.
                ASSERT_OK(conn.execute("UPDATE tasks SET do_date = ?2, time_zone = ?3, recurrence_rule_json = ?4, "
                                       "horizon = 'today', due_local = CASE WHEN ?5 % 2 = 0 THEN ?2 || 'T17:00:00' END "
                                       "WHERE id = ?1",
                                       id, day ? std::optional<std::string>(day) : std::nullopt,
                                       zone ? std::optional<std::string>(zone) : std::nullopt, rule,
                                       static_cast<std::int64_t>(n)));
                // 0 plain; 1 series mark; 2 day mark; 3, 4 a missed day with and without a step done;
                // 5 a rolled field; 6 finished; 7 deleted; 8 no rule.
                const char* step_done = kind == 3 ? "1" : "0";
                if (kind == 1) ASSERT_OK(conn.execute("UPDATE tasks SET series_mark = ?2 WHERE id = ?1", id, *series));
                // A day mark needs a day to hold, so without one this kind stays a plain task.
                if (kind == 2 && day)
                    ASSERT_OK(conn.execute(
                        "UPDATE tasks SET day_mark = ?2 WHERE id = ?1", id,
                        *domain::day_mark_to_json(domain::DayMark{*domain::parse_civil_date(day), D(2025, 3, 3),
                                                                  std::nullopt, D(2025, 3, 3)})));
                if (kind == 3 || kind == 4) {
                    ASSERT_OK(conn.execute("UPDATE tasks SET missed_occurrence_date = '2025-02-24' WHERE id = ?1", id));
                    // The flag is bound as text and compared with '1' as text; an integer
                    // parameter would not equal it in SQLite, and completed_at would stay NULL.
                    ASSERT_OK(conn.execute(
                        "INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) VALUES "
                        "(?1, ?2, 'step', '2025-02-20T00:00:00+00:00', ?3, CASE WHEN ?3 = '1' THEN "
                        "'2025-02-24T09:00:00+00:00' END)",
                        std::string(id).replace(0, 1, "2"), id, step_done));
                }
                if (kind == 5)
                    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                                           "VALUES (?1, 'task', ?1, 'do_date', '\"2025-02-24\"')",
                                           id));
                if (kind == 6) ASSERT_OK(conn.execute("UPDATE tasks SET status = 'completed' WHERE id = ?1", id));
                if (kind == 7) ASSERT_OK(conn.execute("UPDATE tasks SET is_deleted = 1 WHERE id = ?1", id));
                if (kind == 8) ASSERT_OK(conn.execute("UPDATE tasks SET recurrence_rule_json = NULL WHERE id = ?1", id));
            }
    // Every open repeat whose day is before the day after tomorrow or that a
    // mark or a missed day keeps in view, each read whole.
    const auto whole_read = [&](const RepeatClock& clock) {
        // Two days are added because a task's zone can be a day ahead of the clock. With today at
        // 5 March the bound is 7 March, so tasks up to 6 March are read. ISO dates sort as text in
        // date order.
        const SqlValue p[] = {domain::format_civil_date(*domain::add_days(clock.today, 2))};
        auto tasks = load_tasks(
            conn,
            "SELECT " + std::string(TASK_COLUMNS) +
                " FROM tasks WHERE status = 'active' AND is_deleted = 0 AND recurrence_rule_json IS NOT NULL AND "
                "(do_date < ?1 OR series_mark IS NOT NULL OR (missed_occurrence_date IS NOT NULL AND EXISTS "
                "(SELECT 1 FROM subtasks s WHERE s.task_id = tasks.id AND s.is_completed <> 0)))",
            p);
        // An ASSERT cannot be used here, since it returns without a value and this lambda returns
        // a list.
        EXPECT_TRUE(tasks);
        std::vector<base::Uuid> ids;
        for (const auto& t : *tasks)
            if (*series_is_due(conn, t, clock)) ids.push_back(t.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // The moments are picked near day borders: at 23:30 UTC Kiritimati is well into the next day,
    // and 03:00 UTC is still 22:00 of 4 March in New York. The last clock is the Sunday before the
    // first overdue Monday.
    const RepeatClock clocks[] = {wednesday(), repeat_clock_at(UTC(2025, 3, 5, 23, 30), nullptr),
                                  repeat_clock_at(UTC(2025, 3, 5, 3, 0), base::find_time_zone("America/New_York")),
                                  repeat_clock_at(UTC(2025, 3, 2, 12, 0), nullptr)};
    for (const auto& clock : clocks) {
        const auto expected = whole_read(clock);
        auto found = list_series_to_bring_up_to_date(conn, clock);
        ASSERT_OK(found);
        // Both lists are sorted because the comparison is about which tasks are found and not
        // about their order.
        std::sort(found->begin(), found->end());
        EXPECT_EQ(*found, expected) << domain::format_civil_date(clock.today);
        // Without this, two empty lists would agree and the comparison would prove nothing.
        EXPECT_FALSE(expected.empty());
    }
}

}  // namespace
}  // namespace orvane::db::repeat_engine
