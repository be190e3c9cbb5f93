// Row leniency of task, step, tag-link and completion-log reads, the small
// per-list reads, and the task queries' filters, orders and pages.
#include <gtest/gtest.h>

#include "store/task_children.hpp"
#include "store/task_queries.hpp"
#include "store/task_reads.hpp"
#include "orvane/domain/time/time_format.hpp"
#include <set>
#include "store/store_fixture.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::db::testing {
namespace {

using domain::Horizon;
using domain::TaskStatus;

// Rows go into a real database as raw SQL, some holding values no well-formed record would have,
// and come back through the store's readers and queries. The first tests read the whole tasks
// table through one helper and check which bad values are repaired, which are left empty and which
// cost the row. Checks cover both the returned records and the captured warnings, since a dropped
// row or field leaves no other trace. A second fixture then lays out five tasks that the lookup,
// view, filter and paging tests share; their expected titles depend on the dates, horizons and
// flags set there.
constexpr const char* kA = "aaaaaaaa-0000-4000-8000-000000000001";
// The first letters follow the order of the names, so ORDER BY id returns kA, kB, kC and tests can
// address rows by position.
constexpr const char* kB = "bbbbbbbb-0000-4000-8000-000000000002";
constexpr const char* kC = "cccccccc-0000-4000-8000-000000000003";
constexpr const char* kList = "11111111-0000-4000-8000-000000000001";

// Reads the table without the task queries, so decoding is tested apart from their filters: a
// locked or deleted row would come back here too.
class StoreReads : public StoreTest {
protected:
    // The select list is TASK_COLUMNS, and the column numbers expected in later tests are
    // zero-based positions in it. A failed read is reported and gives an empty vector, which then
    // trips the caller's size check before an element is touched.
    std::vector<domain::Task> all() {
        auto st = conn.prepare("SELECT " + std::string(TASK_COLUMNS) + " FROM tasks ORDER BY id");
        EXPECT_TRUE(st);
        auto tasks = read_task_rows(*st, env);
        EXPECT_TRUE(tasks) << to_string(tasks.error());
        return tasks ? *tasks : std::vector<domain::Task>{};
    }
};

// One row carries a dozen odd values at once, to show that none of them costs the row and that
// they don't disturb one another.
TEST_F(StoreReads, LenientFieldsAreNormalisedOrLeftEmpty) {
    raw_task(kA, "a",
             "status = 'paused', horizon = '', do_date = '2025-02-30', due_date = '2025-03-01T10:00:00+02:00', "
             "is_pinned = 7, deferred_count = -3, version = -1, estimated_minutes = -5, roll_forward_count = 5000000000, "
             "recurrence_rule_json = '{\"mode\":{\"mode\":\"after_completion\",\"rule\":{\"interval_days\":2}},"
             "\"until_date\":null,\"display_text\":\"x\"} junk', emotional_weight = 'sleepy', "
             "due_local = 'nope', reminder_lead_minutes = 9999999999, list_id = 'not-a-uuid'");
    auto tasks = all();
    ASSERT_EQ(tasks.size(), 1u);
    const auto& t = tasks[0];
    // Unknown text falls back to a default for the two enums: 'paused' becomes active and the
    // empty horizon becomes inbox.
    EXPECT_EQ(t.status, TaskStatus::active);
    EXPECT_EQ(t.horizon, Horizon::inbox);
    EXPECT_FALSE(t.do_date);
    ASSERT_TRUE(t.due_date);
    // 10:00 at +02:00 is 08:00 UTC; the offset is applied, not dropped.
    EXPECT_EQ(domain::format_timestamp_rfc3339(*t.due_date), "2025-03-01T08:00:00+00:00");
    EXPECT_TRUE(t.is_pinned);
    // Plain counters are clamped into unsigned 32-bit range: -3 and -1 become 0, and 5000000000
    // becomes 4294967295. Optional numbers outside their range are emptied instead, as with -5
    // estimated minutes and a reminder lead of 9999999999.
    EXPECT_EQ(t.deferred_count, 0u);
    EXPECT_EQ(t.version, 0u);
    EXPECT_FALSE(t.estimated_minutes);
    EXPECT_EQ(t.recurrence_metadata.roll_forward_count, 4294967295u);
    // The JSON object itself is complete, but the word after it makes the whole text unreadable. A
    // parser that stopped at the closing brace would let this rule through.
    EXPECT_FALSE(t.recurrence_rule);
    EXPECT_FALSE(t.emotional_weight);
    EXPECT_FALSE(t.due_local);
    EXPECT_FALSE(t.reminder_lead_minutes);
    EXPECT_FALSE(t.list_id);
    EXPECT_TRUE(t.tag_ids.empty());
    // Warned: do_date, recurrence_rule_json, list_id; silent: the rest.
    EXPECT_EQ(warnings("unreadable task field, left empty"), 3u);
    // Collected into a set so the test fixes which columns are warned about, not the order in
    // which the reader visits them.
    std::set<std::string> cols;
    for (std::size_t i = 0; i < 3; ++i) cols.insert(field("unreadable task field, left empty", "column", i));
    EXPECT_EQ(cols, (std::set<std::string>{"do_date", "recurrence_rule_json", "list_id"}));
    EXPECT_EQ(field("unreadable task field, left empty", "task_id"), kA);
}

// A task needs both times, so one that can't be parsed takes the value of the other: created_at
// ends as 2025-05-05T05:05:05Z. With both unreadable there is nothing to borrow, and the next test
// shows that row being skipped.
TEST_F(StoreReads, OneUnreadableClockBorrowsTheOther) {
    raw_task(kA, "a", "created_at = 'garbage', updated_at = '2025-05-05T05:05:05+00:00'");
    auto tasks = all();
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks[0].created_at, tasks[0].updated_at);
    EXPECT_EQ(field("unreadable task field, left empty", "column"), "created_at");
}

// The bad row gets the middle id, so in the cases that keep that id the reader has to carry on
// past it to reach "good c". Stopping at the first bad row would return one task instead of two.
TEST_F(StoreReads, UnreadableRowsAreSkippedWithTheirColumn) {
    struct Case {
        const char* extra;
        const char* column;
    };
    // These differ from the lenient fields in kind: a required value is missing, or the stored
    // type or encoding is wrong. is_pinned = 7 was a number and read as true, while 'yes' is text
    // and fails. X'C328' opens a two-byte sequence with no valid second byte.
    const Case cases[] = {
        {"created_at = 'x', updated_at = 'y'", "23"},
        {"id = 'not-a-uuid'", "0"},
        {"estimated_minutes = 2.5", "9"},
        {"is_pinned = 'yes'", "12"},
        {"title = CAST(X'C328' AS TEXT)", "2"},  // bytes that are not UTF-8
        {"description = CAST(X'FF' AS TEXT)", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        // Rounds reuse the same three ids, so the table is emptied first. The log is cleared as
        // well, or the lookups below could find the warning of an earlier round.
        ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks"));
        logs.sink->clear();
        raw_task(kA, "good a");
        raw_task(kB, "bad", c.extra);
        raw_task(kC, "good c");
        auto tasks = all();
        ASSERT_EQ(tasks.size(), 2u);
        EXPECT_EQ(tasks[0].title, "good a");
        EXPECT_EQ(tasks[1].title, "good c");
        EXPECT_EQ(field("skipping unreadable row", "what"), "task");
        EXPECT_EQ(field("skipping unreadable row", "column"), c.column);
    }
}

// Tags are inserted out of order on purpose. The link from 3 January comes last, and the two that
// share 2 January are settled by tag id, so ...0001 precedes ...0002 although it was inserted
// after it.
TEST_F(StoreReads, AttachGivesTagsInAssignedOrderAndSkipsBadSteps) {
    raw_task(kA, "a");
    raw_task(kB, "b");
    ASSERT_TRUE(conn.execute_batch(
        "INSERT INTO tags (id, name, created_at) VALUES "
        "('22222222-0000-4000-8000-000000000002', 't2', '2025-01-01T00:00:00+00:00'),"
        "('22222222-0000-4000-8000-000000000001', 't1', '2025-01-01T00:00:00+00:00'),"
        "('33333333-0000-4000-8000-000000000001', 't3', '2025-01-01T00:00:00+00:00');"
        "INSERT INTO task_tags (task_id, tag_id, assigned_at) VALUES "
        "('aaaaaaaa-0000-4000-8000-000000000001', '33333333-0000-4000-8000-000000000001', '2025-01-03T00:00:00+00:00'),"
        "('aaaaaaaa-0000-4000-8000-000000000001', '22222222-0000-4000-8000-000000000002', '2025-01-02T00:00:00+00:00'),"
        "('aaaaaaaa-0000-4000-8000-000000000001', '22222222-0000-4000-8000-000000000001', '2025-01-02T00:00:00+00:00');"
        "INSERT INTO subtasks (id, task_id, title, order_index, created_at, completed_at, source_type) VALUES "
        "('44444444-0000-4000-8000-000000000001', 'aaaaaaaa-0000-4000-8000-000000000001', 's2', 2, '2025-01-01T00:00:00+00:00', NULL, 'manual'),"
        "('44444444-0000-4000-8000-000000000002', 'aaaaaaaa-0000-4000-8000-000000000001', 's1', 1, '2025-01-01T00:00:00+00:00', NULL, 'ai_generated'),"
        "('44444444-0000-4000-8000-000000000003', 'aaaaaaaa-0000-4000-8000-000000000001', 'bad', 0, '2025-01-01T00:00:00+00:00', 'soon', 'manual');"));
    auto tasks = all();
    ASSERT_EQ(tasks.size(), 2u);
    tasks[1].tag_ids.push_back(uuid(kC));  // stale in-memory values are replaced
    ASSERT_OK(attach_tags_and_steps(conn, tasks, env));
    EXPECT_EQ(tasks[0].tag_ids, (std::vector<base::Uuid>{uuid("22222222-0000-4000-8000-000000000001"),
                                                          uuid("22222222-0000-4000-8000-000000000002"),
                                                          uuid("33333333-0000-4000-8000-000000000001")}));
    // Three steps are stored, but the one with completed_at 'soon' is dropped. The other two come
    // back by order_index, 1 before 2, not in insertion order.
    ASSERT_EQ(tasks[0].subtasks.size(), 2u);
    EXPECT_EQ(tasks[0].subtasks[0].title, "s1");
    // s1 was stored as 'ai_generated' with no further source data, and it reads as a manual step
    // instead of being skipped.
    EXPECT_TRUE(std::holds_alternative<domain::ManualSource>(tasks[0].subtasks[0].source.value));
    EXPECT_TRUE(tasks[1].tag_ids.empty());
    EXPECT_TRUE(tasks[1].subtasks.empty());
    EXPECT_EQ(field("skipping unreadable row", "what"), "subtask");
    EXPECT_EQ(field("skipping unreadable row", "column"), "8");

    // The narrower step reads still return three rows: an unreadable completion time doesn't
    // remove a step from its titles or clocks. Their counts can therefore exceed the number of
    // steps attached to the task.
    auto titles = list_step_titles(conn, uuid(kA));
    ASSERT_OK(titles);
    EXPECT_EQ(titles->size(), 3u);
    auto clocks = list_step_clocks(conn, uuid(kA));
    ASSERT_OK(clocks);
    EXPECT_EQ(clocks->size(), 3u);

    // An empty batch has no ids to look up and must still succeed.
    std::vector<domain::Task> none;
    EXPECT_TRUE(attach_tags_and_steps(conn, none, env));
}

// Open is judged leniently here as well: the 'paused' task counts for its list and the completed
// one doesn't. Two tasks name no list, yet the inbox count is 1, because the locked one is left
// out.
TEST_F(StoreReads, CountsAndTitlesOfOpenTasks) {
    raw_list(kList, "Work");
    raw_task(kA, "open", "list_id = '" + std::string(kList) + "', status = 'paused'");
    raw_task(kB, "done", "list_id = '" + std::string(kList) + "', status = 'completed'");
    raw_task(kC, "inbox one");
    raw_task("dddddddd-0000-4000-8000-000000000004", "locked", "is_locked = 1");
    auto counts = count_open_tasks_by_list(conn);
    ASSERT_OK(counts);
    EXPECT_EQ(counts->at(uuid(kList)), 1u);
    EXPECT_EQ(counts->at(inbox_list_id()), 1u);
    auto titles = list_open_task_titles(conn, uuid(kList));
    ASSERT_OK(titles);
    ASSERT_EQ(titles->size(), 1u);
    EXPECT_EQ((*titles)[0].second, "open");
}

// History rows are read more strictly than tasks. An unreadable list_id was merely emptied on a
// task, while here it fails the row; unknown status and weight texts stay lenient, giving active
// and empty.
TEST_F(StoreReads, CompletionLogRowRules) {
    struct Case {
        const char* values;  // status, estimated, actual, weight, list_id
        int column;          // -1: the row reads
    };
    const Case cases[] = {
        {"'paused', NULL, NULL, 'sleepy', NULL", -1},
        {"'completed', NULL, -1, NULL, NULL", 7},
        {"'completed', 5000000000, NULL, NULL, NULL", 6},
        {"'completed', NULL, NULL, NULL, 'bad'", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        // The row read below is simply the first one the statement returns, so a row left from the
        // previous round could be taken for this one.
        ASSERT_TRUE(conn.execute_batch("DELETE FROM completion_log"));
        ASSERT_TRUE(conn.execute_batch(
            std::string("INSERT INTO completion_log (id, task_id, title, status, estimated_minutes, actual_minutes, "
                        "emotional_weight, list_id, completed_at) VALUES ('") +
            kA + "', '" + kB + "', 't', " + c.values + ", '2025-01-01T00:00:00+00:00')"));
        auto st = conn.prepare("SELECT " + std::string(COMPLETION_LOG_COLUMNS) + " FROM completion_log");
        ASSERT_TRUE(st);
        // The reader decodes the row the statement stands on, so the statement has to be stepped
        // first.
        ASSERT_TRUE(*st->step());
        auto e = read_completion_log_row(*st);
        if (c.column < 0) {
            ASSERT_OK(e);
            EXPECT_EQ(e->status, TaskStatus::active);
            EXPECT_FALSE(e->emotional_weight);
            EXPECT_FALSE(e->list_id);
        } else {
            ASSERT_FALSE(e);
            // The error has to be recognisable as a fault of this one row, and has to name its
            // column, as a database failure would call for a different response.
            EXPECT_TRUE(is_skippable_row_error(e.error()));
            EXPECT_EQ(e.error().column, c.column);
        }
    }
}

// Shared data for the query tests. Newest first, the three visible tasks are "plan", "call bob"
// and "Buy Milk"; the first two have the same creation time, and the higher id goes first. A row
// added here changes expected results in several tests.
class TaskQueries : public StoreReads {
protected:
    void SetUp() override {
        // The base part has to run first, because the inserts below use its connection.
        StoreReads::SetUp();
        raw_list(kList, "Work");
        // created in a fixed order; two share one instant
        raw_task(kA, "Buy Milk", "horizon = 'today', order_key = 'b'", "2025-01-01T10:00:00+00:00");
        raw_task(kB, "call bob", "horizon = 'upcoming', do_date = '2025-06-01', is_pinned = 1, order_key = 'c', list_id = '" +
                     std::string(kList) + "'", "2025-01-02T10:00:00+00:00");
        // Matches "milk" through its description alone and has the set's only due date, so the
        // text and due-date filters can be told apart from a title match.
        raw_task(kC, "plan", "horizon = 'weird', description = 'about MILK', due_date = '2025-07-01T00:00:00+00:00'",
                 "2025-01-02T10:00:00+00:00");
        // The locked and the deleted task both say "milk" and sit in today's horizon. If a filter
        // forgot either flag, the text search and the today view would show it at once.
        raw_task("dddddddd-0000-4000-8000-000000000004", "milk locked", "is_locked = 1, horizon = 'today'");
        raw_task("eeeeeeee-0000-4000-8000-000000000005", "milk deleted", "is_deleted = 1, horizon = 'today'");
    }
    // Keeps the order of the tasks, so comparing titles checks sorting as well as membership.
    static std::vector<std::string> titles(const std::vector<domain::Task>& ts) {
        std::vector<std::string> out;
        for (const auto& t : ts) out.push_back(t.title);
        return out;
    }
};

// Finding nothing is a successful result holding an empty optional, not an error. A lookup by id
// returns locked tasks but not deleted ones, query_task_any returns deleted ones too, and
// get_visible_task also hides locked ones.
TEST_F(TaskQueries, ByIdAndVisibility) {
    EXPECT_TRUE(query_task(conn, uuid("dddddddd-0000-4000-8000-000000000004"), env)->has_value());
    EXPECT_FALSE(query_task(conn, uuid("eeeeeeee-0000-4000-8000-000000000005"), env)->has_value());
    EXPECT_TRUE(query_task_any(conn, uuid("eeeeeeee-0000-4000-8000-000000000005"), env)->has_value());
    EXPECT_FALSE(get_visible_task(conn, uuid("dddddddd-0000-4000-8000-000000000004"), std::nullopt, env)->has_value());
    EXPECT_TRUE(get_visible_task(conn, uuid(kB), std::nullopt, env)->has_value());
    EXPECT_FALSE(get_visible_task(conn, uuid(kB), std::vector<base::Uuid>{inbox_list_id()}, env)->has_value());
    // An empty set of lists means no list is allowed, so nothing is found. Leaving the limit out
    // altogether is what lifts it, as the nullopt call above shows.
    EXPECT_FALSE(get_visible_task(conn, uuid(kB), std::vector<base::Uuid>{}, env)->has_value());
}

TEST_F(TaskQueries, TodayUpcomingAndInboxViews) {
    auto date = *domain::new_civil_date(2025, 6, 1);
    auto today = list_today_tasks(conn, date, std::nullopt, env);
    ASSERT_OK(today);
    EXPECT_EQ(titles(*today), (std::vector<std::string>{"call bob", "Buy Milk"}));  // pinned first
    // "call bob" has the upcoming horizon and enters the today view through its do_date of 1 June,
    // so a day earlier it is absent. "Buy Milk" is there on both days by its horizon.
    auto before = list_today_tasks(conn, *domain::new_civil_date(2025, 5, 31), std::nullopt, env);
    EXPECT_EQ(titles(*before), (std::vector<std::string>{"Buy Milk"}));
    auto limited = list_today_tasks(conn, date, std::vector<base::Uuid>{uuid(kList)}, env);
    EXPECT_EQ(titles(*limited), (std::vector<std::string>{"call bob"}));
    auto upcoming = list_upcoming_tasks(conn, std::nullopt, env);
    ASSERT_OK(upcoming);
    EXPECT_EQ(titles(*upcoming), (std::vector<std::string>{"call bob"}));  // 'weird' is no inbox text for SQL
    // With the exact text 'inbox' the task joins the upcoming view, which thus covers both
    // horizons. find_tasks is wider: its inbox filter accepts the unknown text 'weird' itself.
    ASSERT_TRUE(conn.execute_batch("UPDATE tasks SET horizon = 'inbox' WHERE id = 'cccccccc-0000-4000-8000-000000000003'"));
    EXPECT_EQ(titles(*list_upcoming_tasks(conn, std::nullopt, env)), (std::vector<std::string>{"call bob", "plan"}));
    auto pinned = list_pinned_tasks(conn, env);
    ASSERT_OK(pinned);
    EXPECT_EQ(titles(*pinned), (std::vector<std::string>{"call bob"}));
}

TEST_F(TaskQueries, FindFiltersAndText) {
    struct Case {
        const char* name;
        TaskQuery query;
        std::vector<std::string> titles;
    };
    // Starts from a query with room for more rows than the fixture holds, then lets the case set
    // its filter. As no case can fill the page, the loop below may demand that there is no next
    // cursor.
    auto q = [](auto f) {
        TaskQuery t;
        t.limit = 10;
        f(t);
        return t;
    };
    // Search text is trimmed and case-folded, so "  mILK " finds a title and a description. Both
    // ends of the do-date range are inclusive: 1 June to 1 June finds the task of that day. The
    // due limit falls in January 2027, and tasks without a due date don't pass it.
    const Case cases[] = {
        {"all live unlocked, newest first, id breaks ties", q([](TaskQuery&) {}), {"plan", "call bob", "Buy Milk"}},
        {"text in any case, description too", q([](TaskQuery& t) { t.text = "  mILK "; }), {"plan", "Buy Milk"}},
        {"blank text matches all", q([](TaskQuery& t) { t.text = "   "; }), {"plan", "call bob", "Buy Milk"}},
        {"inbox takes unknown horizons", q([](TaskQuery& t) { t.horizon = Horizon::inbox; }), {"plan"}},
        {"horizon today", q([](TaskQuery& t) { t.horizon = Horizon::today; }), {"Buy Milk"}},
        {"status active", q([](TaskQuery& t) { t.status = TaskStatus::active; }), {"plan", "call bob", "Buy Milk"}},
        {"status completed", q([](TaskQuery& t) { t.status = TaskStatus::completed; }), {}},
        {"empty list limit", q([](TaskQuery& t) { t.list_ids = std::vector<base::Uuid>{}; }), {}},
        {"list", q([](TaskQuery& t) { t.list_ids = std::vector<base::Uuid>{uuid(kList)}; }), {"call bob"}},
        {"do date range", q([](TaskQuery& t) {
             t.do_date_from = *domain::new_civil_date(2025, 6, 1);
             t.do_date_to = *domain::new_civil_date(2025, 6, 1);
         }),
         {"call bob"}},
        {"due before", q([](TaskQuery& t) { t.due_before = *orvane::testing::timestamp_from_millis(1800000000000); }), {"plan"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = find_tasks(conn, c.query, env);
        ASSERT_OK(page);
        EXPECT_EQ(titles(page->tasks), c.titles);
        EXPECT_FALSE(page->next_cursor);
    }
}

// SQLite's built-in LIKE folds case for ASCII only, which would miss these. Both sides are folded,
// ß to ss, and runs of spaces and tabs become one space: the title acts as "grosse strasse bauen".
// Spacing is reduced but not removed, so "milkbuy" finds nothing.
TEST_F(TaskQueries, FindTextFoldsSpacingAndCaseBeyondAscii) {
    raw_task("ffffffff-0000-4000-8000-000000000006", "Große  Straße\tbauen");
    struct Case {
        const char* text;
        std::size_t found;
    };
    const Case cases[] = {{"STRASSE", 1}, {"große straße", 1}, {"buy\t  MILK", 1}, {"strasse bauen", 1}, {"milkbuy", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TaskQuery q;
        q.limit = 10;
        q.text = c.text;
        auto page = find_tasks(conn, q, env);
        ASSERT_OK(page);
        EXPECT_EQ(page->tasks.size(), c.found);
    }
}

// An empty text filters nothing but still sets the text field, so a search with text and one
// without must page alike.
TEST_F(TaskQueries, FindPagesWithoutRepeatsOrGaps) {
    for (const bool with_text : {false, true}) {
        SCOPED_TRACE(with_text);
        TaskQuery q;
        q.limit = 0;  // counts as 1
        if (with_text) q.text = "";
        std::vector<std::string> seen;
        // Three pages are expected. The bound ends the loop if a cursor fails to advance, and the
        // comparison of titles then reports it.
        for (int guard = 0; guard < 10; ++guard) {
            auto page = find_tasks(conn, q, env);
            ASSERT_OK(page);
            ASSERT_LE(page->tasks.size(), 1u);
            for (const auto& t : page->tasks) seen.push_back(t.title);
            if (!page->next_cursor) break;
            // The cursor names the last row handed out, and the next page starts after it. Its id
            // matters because "plan" and "call bob" share an instant: a position by time alone
            // would repeat or lose one of them.
            EXPECT_EQ(page->next_cursor->id, page->tasks.back().id.to_string());
            q.cursor = page->next_cursor;
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"plan", "call bob", "Buy Milk"}));
    }
    // An unreadable newest row is skipped and the page still fills.
    raw_task("ffffffff-0000-4000-8000-000000000007", "broken", "is_pinned = 'x'", "2025-02-01T00:00:00+00:00");
    // The broken row is dated 1 February and so sorts ahead of the others. Had it used up the
    // limit of 1, the page would be empty; instead it holds "plan", and the cursor points at that
    // readable row.
    for (const bool with_text : {false, true}) {
        TaskQuery one;
        one.limit = 1;
        if (with_text) one.text = "";
        auto page = find_tasks(conn, one, env);
        ASSERT_OK(page);
        ASSERT_EQ(page->tasks.size(), 1u);
        EXPECT_EQ(page->tasks[0].title, "plan");
        ASSERT_TRUE(page->next_cursor);
        EXPECT_EQ(page->next_cursor->id, kC);
    }
    ASSERT_TRUE(conn.execute_batch("DELETE FROM tasks WHERE id = 'ffffffff-0000-4000-8000-000000000007'"));

    // A full page alone doesn't mean there is more. With three matches, a limit of 3 gives no
    // cursor, while a limit of 2 gives one at the second row.
    TaskQuery exact;
    exact.limit = 3;
    EXPECT_FALSE(find_tasks(conn, exact, env)->next_cursor);
    exact.limit = 2;
    auto page = find_tasks(conn, exact, env);
    ASSERT_TRUE(page->next_cursor);
    EXPECT_EQ(page->next_cursor->id, kB);
}

}  // namespace
}  // namespace orvane::db::testing
