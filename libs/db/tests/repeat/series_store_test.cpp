/*
 * Checks how a repeating task's marks are kept, that is, which occurrence of the series the task
 * stands for when its day differs from it. The first tests write a mark to the database and look
 * at the column, its entry in field_clocks and the rolled copy. The next ones run the steps taken
 * on a save: one through a unit of work that also queues the change in the outbox, one on task
 * values in memory. The last test uses a pooled database instead and runs the whole sweep twice at
 * the same moment.
 */
#include <gtest/gtest.h>

#include "store/store_ops_fixture.hpp"
#include "uow_fixture.hpp"
#include "settings/meta_store.hpp"
#include "repeat/series_store.hpp"
#include "repeat/sweep.hpp"
#include "store/task_queries.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::D;
using repeat_engine::testing::UTC;

class SeriesStore : public UowDb {
protected:
    // The default day, 2025-03-12, lies two days after the 2025-03-10 that several tests use as
    // the occurrence, so the task counts as put off. The row has a clock of its own, while
    // field_clocks gets no entry for series_mark here.
    void weekly_task(const char* list = kInbox, const char* day = "2025-03-12") {
        insert_task(conn, kTaskA, list);
        ASSERT_OK(conn.execute("UPDATE tasks SET do_date = ?2, horizon = 'upcoming', recurrence_rule_json = ?3, "
                               "hlc_timestamp = '1000:0001:peer' WHERE id = ?1",
                               kTaskA, day, domain::recurrence_rule_to_json(repeat_engine::testing::weekly(1))));
    }
    // The result holds an optional, hence the double dereference. The check is non-fatal because
    // gtest's fatal ones need a function returning void.
    domain::Task read() {
        auto t = query_task(conn, *base::Uuid::parse(kTaskA));
        EXPECT_TRUE(t && *t);
        return **t;
    }
    std::string column(const std::string& sql) { return text_of(conn, sql); }
    // No due time and no put-off, with the due rule counted from the same day as the occurrence.
    static domain::SeriesMark mark_on(domain::CivilDate on) { return {on, std::nullopt, on, std::nullopt}; }
};

TEST_F(SeriesStore, WritingAMarkAdvancesItsOwnClockOnly) {
    weekly_task();
    ASSERT_OK(set_meta(conn, "device_id", "node1"));
    ASSERT_OK(write_series_mark(conn, mark_on(D(2025, 3, 10)), read(), std::nullopt));
    // The text is compared exactly: an empty due is written as null, while an empty put-off leaves
    // no key at all.
    EXPECT_EQ(column("SELECT series_mark FROM tasks"), R"({"on":"2025-03-10","due":null,"due_from":"2025-03-10"})");
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields"), 0);
    // The first clock starts from zero with counter 1. The task's own 1000:0001:peer is not its
    // base, which would have given a time part of 1000.
    EXPECT_EQ(column("SELECT hlc FROM field_clocks WHERE field = 'series_mark'"), "0:0001:node1");

    struct Case {
        const char* stored;
        const char* expected;
    };
    // The next clock keeps the stored time part, adds one to the counter and takes this device's
    // name, so 0003:peer becomes 0004:node1. At 4294967295, the largest 32-bit value, the counter
    // stays put instead of wrapping to 0 and sorting as older. A clock that cannot be read starts
    // over.
    for (const auto& c : {Case{"1700000000000:0003:peer", "1700000000000:0004:node1"},
                          Case{"1700000000000:4294967295:peer", "1700000000000:4294967295:node1"},
                          Case{"unreadable", "0:0001:node1"}}) {
        // This updates the entry that the first write above created.
        ASSERT_OK(conn.execute("UPDATE field_clocks SET hlc = ?1 WHERE field = 'series_mark'", c.stored));
        ASSERT_OK(write_series_mark(conn, mark_on(D(2025, 3, 10)), read(), std::nullopt));
        EXPECT_EQ(column("SELECT hlc FROM field_clocks WHERE field = 'series_mark'"), c.expected) << c.stored;
    }
}

TEST_F(SeriesStore, AMovedTaskKeepsItsOccurrenceAndRollsTheAgreedMark) {
    weekly_task();
    ASSERT_OK(conn.execute("UPDATE tasks SET series_mark = ?1", *domain::series_mark_to_json(mark_on(D(2025, 3, 17)))));
    // This row is what makes the task a moved one: its agreed day is 2025-03-03 although the
    // column shows a later day.
    ASSERT_OK(conn.execute("INSERT INTO rolled_fields (task_id, entity, entity_id, field, value_json) "
                           "VALUES (?1, 'task', ?1, 'do_date', '\"2025-03-03\"')",
                           kTaskA));
    // The agreed mark is two weeks behind the one in the column, 2025-03-03 against 2025-03-17.
    // The later occurrence must survive, and the agreed one must be kept beside it.
    auto agreed = mark_on(D(2025, 3, 3));
    agreed.put_off = domain::PutOff{D(2025, 3, 3), D(2025, 3, 5)};
    ASSERT_OK(write_series_mark(conn, agreed, read(), ShareRole::owner));
    // The put-off starts before the moved occurrence, so the column drops it.
    EXPECT_EQ(column("SELECT series_mark FROM tasks"), *domain::series_mark_to_json(mark_on(D(2025, 3, 17))));
    const auto rolled = column("SELECT value_json FROM rolled_fields WHERE field = 'series_mark'");
    // value_json holds a JSON string whose content is itself the mark's JSON. Parsing once
    // therefore gives a string, and it is compared with a string, put-off included.
    EXPECT_EQ(nlohmann::json::parse(rolled), nlohmann::json(*domain::series_mark_to_json(agreed)));
}

TEST_F(SeriesStore, TheOwnersSaveWritesAndSendsThePutOffOnce) {
    add_list(kListS);
    share(kListS, "owner");
    sync(true);
    weekly_task(kListS);
    ASSERT_OK(conn.execute("UPDATE tasks SET series_mark = ?1", *domain::series_mark_to_json(mark_on(D(2025, 3, 10)))));
    // Every call opens and commits its own unit of work, so each stands for a separate save and
    // can queue its own outbox rows.
    auto save = [&] {
        auto uow = begin_unit_of_work(conn, ctx);
        ASSERT_OK(uow);
        ASSERT_OK(refresh_owner_put_off_on_save(*uow, *base::Uuid::parse(kTaskA)));
        ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    };
    save();
    const auto mark = domain::series_mark_from_json(column("SELECT series_mark FROM tasks"));
    ASSERT_TRUE(mark);
    // The mark is on 2025-03-10 and the task's day is 2025-03-12, so the put-off runs from the one
    // to the other.
    EXPECT_EQ(mark->put_off, (domain::PutOff{D(2025, 3, 10), D(2025, 3, 12)}));
    const auto queued = count("SELECT count(*) FROM outbox WHERE field = 'series_mark'");
    EXPECT_EQ(queued, 1);
    // Nothing changed since the first save, so a second outbox row would send the same put-off
    // again.
    save();
    EXPECT_EQ(count("SELECT count(*) FROM outbox WHERE field = 'series_mark'"), queued);

    // Back on the occurrence it is for: the next save clears the put-off.
    ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-10'"));
    save();
    // Day and occurrence are both 2025-03-10 now, so there is nothing left to put off.
    EXPECT_FALSE(domain::series_mark_from_json(column("SELECT series_mark FROM tasks"))->put_off);
}

TEST_F(SeriesStore, SavingAMovedDayMarksTheOccurrenceItStandsFor) {
    weekly_task(kInbox, "2025-03-10");
    const auto stored = read();
    auto fresh = stored;
    fresh.do_date = D(2025, 3, 12);
    // The function compares the stored task with the fresh one and sets the marks on the fresh one
    // in place. The day went from 2025-03-10 to 2025-03-12, so the mark pairs the new day with the
    // occurrence it came from.
    ASSERT_OK(apply_series_fields_on_save(conn, stored, fresh));
    ASSERT_TRUE(fresh.day_mark);
    EXPECT_EQ(fresh.day_mark->day, D(2025, 3, 12));
    EXPECT_EQ(fresh.day_mark->on, D(2025, 3, 10));
    EXPECT_FALSE(fresh.series_mark);

    // A new rule starts the marks over from the day itself.
    auto changed = fresh;
    changed.recurrence_rule = repeat_engine::testing::daily();
    // The previous result now plays the stored task. Its copy starts with a day mark, so an empty
    // one afterwards means it was removed, not that it was never set.
    ASSERT_OK(apply_series_fields_on_save(conn, fresh, changed));
    EXPECT_FALSE(changed.day_mark);
    // No rule any more: the marks go.
    auto plain = fresh;
    plain.recurrence_rule.reset();
    ASSERT_OK(apply_series_fields_on_save(conn, fresh, plain));
    EXPECT_FALSE(plain.day_mark);
}

using PooledSweep = PooledStore;

TEST_F(PooledSweep, OneSweepMovesEveryMissedRepeatAndASecondMovesNone) {
    for (const char* id : {"10000000-0000-4000-8000-000000000001", "10000000-0000-4000-8000-000000000002"}) {
        ASSERT_OK(raw().execute(
            "INSERT INTO tasks (id, title, created_at, updated_at, hlc_timestamp, device_id, order_key, do_date, "
            "horizon, recurrence_rule_json) VALUES (?1, 't', '2025-01-01T00:00:00+00:00', "
            "'2025-01-01T00:00:00+00:00', '1:0000', 'dev', 'n0', '2025-03-03', 'today', ?2)",
            id, domain::recurrence_rule_to_json(repeat_engine::testing::daily())));
    }
    // Both runs share this fixed moment, so the second one finds nothing due only because the
    // first did its work.
    const auto clock = repeat_clock_at(UTC(2025, 3, 5, 12, 0), nullptr);
    EXPECT_EQ(run_repeat_sweep(db, clock), DbResult<std::size_t>(2));
    // A daily task last on 2025-03-03 goes straight to 2025-03-05. The missed 2025-03-04 is
    // skipped, and the task counts as one move, not two.
    EXPECT_EQ(count("SELECT count(*) FROM tasks WHERE do_date = '2025-03-05'"), 2);
    EXPECT_EQ(run_repeat_sweep(db, clock), DbResult<std::size_t>(0));
}

}  // namespace
}  // namespace orvane::db::repeat_engine
