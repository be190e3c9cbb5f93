/*
 * Runs the store functions that take a DbHandle and borrow their connection from its pool, against
 * rows the tests write through the fixture's own conn. SetUp builds the handle on a pool of one
 * connection to the same database file, with a log capture and a time zone the tests can change. A
 * test first writes rows with conn, then calls an entry point on db and checks the result, the log
 * or the query plan. Because the pool has a single connection, a test that holds it makes the next
 * call fail, and a call that kept it would show up in the same way.
 */
#include <date/tz.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/settable_time_zone.hpp"
#include "uow_fixture.hpp"

namespace orvane::db::testing {
namespace {

class EntryPoints : public UowDb {
protected:
    // The base must run first, since the lines below use its dir and ctx. The path is copied into
    // the lambda, so the pool can open a connection later without reaching back into the fixture.
    void SetUp() override {
        UowDb::SetUp();
        db.pool = std::make_shared<ConnectionPool>(
            [path = dir.path() / "tasks.db"]() -> DbResult<Connection> {
                auto c = TRY(Connection::open(path));
                TRY(configure_connection(c, test_key()));
                return c;
            },
            PoolSettings{.max_size = 1, .connection_timeout = std::chrono::milliseconds(50)});
        db.uow = ctx;
        // This must follow the copy of ctx, which would otherwise overwrite the log; the warnings
        // looked up in the tests go to this capture.
        db.uow.env.log = log.env().log;
        db.zones = zones;
    }
    std::shared_ptr<base::SettableTimeZoneProvider> zones =
        std::make_shared<base::SettableTimeZoneProvider>(std::string("Europe/Berlin"));
    LogCapture log;
    DbHandle db;
};

TEST_F(EntryPoints, ComputerZoneIsLookedUpOnEachCall) {
    EXPECT_EQ(computer_zone(db)->name(), "Europe/Berlin");
    // The handle shares this provider, so the new zone shows without rebuilding db. UTC stands in
    // both when the provider has no zone and when there is no provider.
    zones->set("Asia/Tokyo");
    EXPECT_EQ(computer_zone(db)->name(), "Asia/Tokyo");
    zones->set(std::nullopt);
    EXPECT_EQ(computer_zone(db)->name(), "UTC");
    db.zones.reset();
    EXPECT_EQ(computer_zone(db)->name(), "UTC");
}

TEST_F(EntryPoints, ReadsInDisplayAndTodayOrder) {
    const char* kUpcoming = "10000000-0000-4000-8000-0000000000a1";
    const char* kTomorrow = "10000000-0000-4000-8000-0000000000a2";
    const char* kDone = "10000000-0000-4000-8000-0000000000a3";
    for (const char* id : {kTaskA, kTaskB, kUpcoming, kTomorrow, kDone}) insert_task(conn, id);
    ASSERT_OK(conn.execute("UPDATE tasks SET horizon = 'today' WHERE id IN (?1, ?2)", kTaskA, kTaskB));
    ASSERT_OK(conn.execute("UPDATE tasks SET is_pinned = 1 WHERE id = ?1", kTaskB));
    ASSERT_OK(conn.execute("UPDATE tasks SET horizon = 'upcoming', do_date = '2026-03-02' WHERE id = ?1", kUpcoming));
    ASSERT_OK(conn.execute("UPDATE tasks SET horizon = 'upcoming', do_date = '2026-03-03' WHERE id = ?1", kTomorrow));
    // The finished task is pinned too, so its last place among the live tasks shows that status
    // outranks the pin.
    ASSERT_OK(conn.execute("UPDATE tasks SET status = 'completed', is_pinned = 1 WHERE id = ?1", kDone));
    // The result is opened without a check, so assert that it succeeded before calling this.
    auto ids = [](const DbResult<std::vector<domain::Task>>& r) {
        std::vector<std::string> out;
        for (const auto& t : *r) out.push_back(t.id.to_string());
        return out;
    };
    auto today = load_today_tasks_pooled(db, *domain::new_civil_date(2026, 3, 2));
    ASSERT_TRUE(today) << to_string(today.error());
    EXPECT_EQ(ids(today), (std::vector<std::string>{kTaskB, kTaskA, kUpcoming}));
    auto live = load_live_tasks_pooled(db);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->front().id.to_string(), kTaskB);
    EXPECT_EQ(live->back().id.to_string(), kDone);
}

TEST_F(EntryPoints, TodayFindsBothHorizonsByValueAndGivesWhatTheOneOrGave) {
    // Every kind of row the filter tells apart, in no order of id or key.
    struct Row {
        const char* id;
        const char* set;
    };
    // For 2026-03-02 five rows qualify, in the order d2 (pinned), d4 (k2), d3 (k3), d1 (k5), da
    // (k9). A locked task still counts, a do_date equal to the day is in, and a NULL one is out
    // because NULL <= a date isn't true in SQL.
    const Row rows[] = {
        {"10000000-0000-4000-8000-0000000000d1", "horizon = 'today', order_key = 'k5'"},
        {"10000000-0000-4000-8000-0000000000d2", "horizon = 'today', order_key = 'k1', is_pinned = 1"},
        {"10000000-0000-4000-8000-0000000000d3", "horizon = 'upcoming', do_date = '2026-03-01', order_key = 'k3'"},
        {"10000000-0000-4000-8000-0000000000d4", "horizon = 'upcoming', do_date = '2026-03-02', order_key = 'k2'"},
        {"10000000-0000-4000-8000-0000000000d5", "horizon = 'upcoming', do_date = '2026-03-03', order_key = 'k0'"},
        {"10000000-0000-4000-8000-0000000000d6", "horizon = 'upcoming', do_date = NULL, order_key = 'k4'"},
        {"10000000-0000-4000-8000-0000000000d7", "horizon = 'inbox', do_date = '2026-03-01', order_key = 'k6'"},
        {"10000000-0000-4000-8000-0000000000d8", "horizon = 'today', status = 'completed', order_key = 'k7'"},
        {"10000000-0000-4000-8000-0000000000d9", "horizon = 'today', is_deleted = 1, order_key = 'k8'"},
        {"10000000-0000-4000-8000-0000000000da", "horizon = 'today', is_locked = 1, order_key = 'k9'"},
        {"10000000-0000-4000-8000-0000000000db", "horizon = 'upcoming', do_date = '2026-02-01', status = 'let_go'"},
        {"10000000-0000-4000-8000-0000000000dc", "horizon = 'later', do_date = '2026-03-02', order_key = 'k3'"},
    };
    for (const auto& r : rows) {
        insert_task(conn, r.id);
        ASSERT_OK(conn.execute(std::string("UPDATE tasks SET ") + r.set + " WHERE id = ?1", r.id));
    }
    // The plain OR query serves as the reference. Its date is written out and must stay the same
    // day as the one passed to the loader below.
    const std::string old_form =
        "SELECT id FROM tasks WHERE status = 'active' AND is_deleted = 0 AND (horizon = 'today' OR "
        "(horizon = 'upcoming' AND do_date <= '2026-03-02')) ORDER BY is_pinned DESC, order_key ASC, created_at ASC";
    std::vector<std::string> expected;
    {
        auto st = conn.prepare(old_form);
        ASSERT_TRUE(st);
        while (*st->step()) expected.push_back(*st->text(0));
    }
    auto today = load_today_tasks_pooled(db, *domain::new_civil_date(2026, 3, 2));
    ASSERT_TRUE(today) << to_string(today.error());
    std::vector<std::string> got;
    for (const auto& t : *today) got.push_back(t.id.to_string());
    // The fixed number guards the comparison: two lists that were equal but both empty would
    // otherwise pass.
    EXPECT_EQ(got.size(), 5u);
    EXPECT_EQ(got, expected);

    // Each horizon is one search of the index by its value; no pass over the
    // active tasks. Only the few rows found are sorted.
    std::string plan;
    // Column 3 of SQLite's EXPLAIN QUERY PLAN is the readable detail. The checks match SQLite's
    // own wording, where "(status=? AND horizon=?)" shows that both columns narrow the search and
    // "SCAN" would mean a full pass.
    auto st = conn.prepare("EXPLAIN QUERY PLAN SELECT id FROM tasks " + std::string(kTodayTasksWhere));
    ASSERT_TRUE(st) << to_string(st.error());
    while (*st->step()) plan += *st->text(3) + "\n";
    EXPECT_NE(plan.find("USING INDEX idx_tasks_today_vista (status=? AND horizon=?)"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
}

TEST_F(EntryPoints, CompletionLogSkipsUnreadableRows) {
    ASSERT_OK(conn.execute_batch(
        "INSERT INTO completion_log (id, task_id, title, status, completed_at, estimated_minutes) VALUES "
        "('10000000-0000-4000-8000-0000000000c1', '10000000-0000-4000-8000-0000000000c1', 'old', 'completed', "
        "'2026-01-01T00:00:00Z', NULL), "
        "('10000000-0000-4000-8000-0000000000c2', '10000000-0000-4000-8000-0000000000c2', 'bad', 'completed', "
        "'2026-01-02T00:00:00Z', 'many'), "
        "('10000000-0000-4000-8000-0000000000c3', '10000000-0000-4000-8000-0000000000c3', 'new', 'let_go', "
        "'2026-01-03T01:00:00+02:00', 5)"));
    EXPECT_TRUE(list_completion_log(db, 0)->empty());
    // This limit is larger than SQLite's signed 64-bit integers can hold, and must still give both
    // readable rows.
    auto all = list_completion_log(db, std::numeric_limits<std::uint64_t>::max());
    ASSERT_TRUE(all) << to_string(all.error());
    ASSERT_EQ(all->size(), 2u);
    // The newest comes first: 01:00 at +02:00 on 3 January is 23:00 UTC on the 2nd, still later
    // than "old".
    EXPECT_EQ(all->front().title, "new");
    auto warned = log.sink->find("skipping unreadable row");
    ASSERT_TRUE(warned);
    EXPECT_EQ(warned->field("what"), "completion log entry");
    // The number isn't the place in the insert above, where estimated_minutes is 5 counting from
    // zero.
    EXPECT_EQ(warned->field("column"), "6");
}

TEST_F(EntryPoints, FailuresLeaveNothingBehind) {
    auto restored = restore_task_in_transaction(db, *base::Uuid::parse(kTaskA), *domain::new_civil_date(2026, 3, 2));
    ASSERT_FALSE(restored);
    EXPECT_TRUE(restored.error().is_not_found());
    // Getting the connection at all shows that the failed call gave it back, and autocommit shows
    // that its transaction has ended. The borrowed connection is a temporary, returned when this
    // statement ends, so the next line can take it.
    EXPECT_TRUE(db.pool->get()->get().is_autocommit());

    // held must outlive both calls below. They then report the pool and not a missing task, though
    // kTaskA doesn't exist either.
    auto held = db.pool->get();
    ASSERT_TRUE(held);
    auto busy = delete_task_in_transaction(db, *base::Uuid::parse(kTaskA));
    ASSERT_FALSE(busy);
    EXPECT_TRUE(busy.error().is_connection_pool());
    EXPECT_TRUE(load_task_pooled(db, *base::Uuid::parse(kTaskA)).error().is_connection_pool());
}

}  // namespace
}  // namespace orvane::db::testing

namespace orvane::db::testing {
namespace {

TEST_F(EntryPoints, RepeatEntryPointsRunInTheirOwnUnit) {
    const auto today = *domain::new_civil_date(2026, 3, 2);
    auto skipped = skip_repeat_cycle_in_transaction(db, *base::Uuid::parse(kTaskA), today);
    ASSERT_FALSE(skipped);
    EXPECT_TRUE(skipped.error().is_not_found());
}

}  // namespace
}  // namespace orvane::db::testing
