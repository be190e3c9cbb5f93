// Completing, taking back and catching up a repeating task on a real
// database, through the task store's lifecycle and the repeat sweep.
#include <gtest/gtest.h>

#include "uow_fixture.hpp"
#include "repeat/field_changes.hpp"
#include "repeat/sweep.hpp"
#include "store/task_lifecycle.hpp"
#include "orvane/domain/recurrence.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db::repeat_engine {
namespace {

using namespace orvane::db::testing;
using repeat_engine::testing::D;
using repeat_engine::testing::UTC;

// Each test starts with one daily task on 3 March 2025 and one step already ticked that morning at
// 08:00, so both a moved day and a reopened step can be seen.
class RepeatScenarios : public UowDb {
protected:
    void SetUp() override {
        UowDb::SetUp();
        insert_task(conn, kTaskA);
        ASSERT_OK(conn.execute("UPDATE tasks SET do_date = '2025-03-03', horizon = 'today', recurrence_rule_json = ?2, "
                               "hlc_timestamp = '1741000000000:0000:dev' WHERE id = ?1",
                               kTaskA, domain::recurrence_rule_to_json(repeat_engine::testing::daily())));
        ASSERT_OK(conn.execute("INSERT INTO subtasks (id, task_id, title, created_at, is_completed, completed_at) "
                               "VALUES (?1, ?2, 'step', '2025-03-01T00:00:00+00:00', 1, '2025-03-03T08:00:00+00:00')",
                               kStep1, kTaskA));
    }
    // Runs op in a unit of work of its own and commits it. If op fails, the helper returns before
    // the commit. A failed ASSERT leaves only this helper, not the calling test, so the test's
    // later checks still run.
    template <class Op>
    void in_uow(Op op) {
        auto uow = begin_unit_of_work(conn, ctx);
        ASSERT_OK(uow);
        ASSERT_OK(op(*uow));
        ASSERT_OK(commit_unit_of_work(std::move(*uow)));
    }
    std::string column(const std::string& sql) { return text_of(conn, sql); }
    static base::Uuid task() { return *base::Uuid::parse(kTaskA); }
};

TEST_F(RepeatScenarios, CompletingKeepsWhatItChangedAndTakingItBackPutsItAllBack) {
    // The fixture's clock is set to the same moment that the completion input carries.
    clock.set(std::chrono::system_clock::time_point(std::chrono::seconds(UTC(2025, 3, 3, 12, 0).unix_seconds())));
    CompletionInput in{UTC(2025, 3, 3, 12, 0), D(2025, 3, 3), nullptr, std::nullopt, std::nullopt, std::nullopt};
    in_uow([&](UnitOfWork& uow) { return mark_task_completed(uow, task(), in); });
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-04");
    EXPECT_EQ(count("SELECT is_completed FROM subtasks"), 0);

    // The record has to be read before the completion is taken back, because that removes the log
    // row.
    const auto record = field_changes_from_json(column("SELECT changes_json FROM completion_log"));
    ASSERT_TRUE(record);
    // Both flags start false, so an entry that is absent fails the test just as one with wrong
    // values does.
    bool day = false, step = false;
    for (const auto& c : *record) {
        if (c.e == "task" && c.f == "do_date") day = c.was == "2025-03-03" && c.is == "2025-03-04";
        if (c.e == "subtask" && c.f == "is_completed") step = c.was == 1 && c.is == 0;
    }
    EXPECT_TRUE(day) << column("SELECT changes_json FROM completion_log");
    EXPECT_TRUE(step);

    clock.advance(std::chrono::hours(2));
    // Two hours have passed, yet the step gets its own 08:00 back, not the time of the restore:
    // the old values come from the record.
    in_uow([&](UnitOfWork& uow) { return restore_finished_task(uow, task(), D(2025, 3, 3), nullptr); });
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-03");
    EXPECT_EQ(count("SELECT is_completed FROM subtasks"), 1);
    EXPECT_EQ(column("SELECT completed_at FROM subtasks"), "2025-03-03T08:00:00+00:00");
    EXPECT_EQ(count("SELECT count(*) FROM completion_log"), 0);
}

TEST_F(RepeatScenarios, AMissedDayIsCaughtUpAndCompletingTheMovedTaskGoesOnFromThere) {
    // 6 March is an occurrence of the daily rule, so the task goes from the 3rd straight to the
    // 6th, and the missed day is the one just before, the 5th.
    const auto thursday = repeat_clock_at(UTC(2025, 3, 6, 12, 0), nullptr);
    ASSERT_TRUE(bring_series_up_to_date(conn, task(), thursday));
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-06");
    EXPECT_EQ(column("SELECT missed_occurrence_date FROM tasks"), "2025-03-05");
    // The value from before the move is kept as JSON, hence the quotes. The row is gone once the
    // completion below has changed the day.
    EXPECT_EQ(column("SELECT value_json FROM rolled_fields WHERE field = 'do_date'"), R"("2025-03-03")");

    // Completing it is the user's own change: the moved day is sent as theirs.
    CompletionInput in{UTC(2025, 3, 6, 12, 0), D(2025, 3, 6), nullptr, std::nullopt, std::nullopt, std::nullopt};
    in_uow([&](UnitOfWork& uow) { return mark_task_completed(uow, task(), in); });
    EXPECT_EQ(column("SELECT do_date FROM tasks"), "2025-03-07");
    EXPECT_EQ(count("SELECT count(*) FROM rolled_fields WHERE field = 'do_date'"), 0);
    // The task now stands on the 7th, ahead of Thursday's clock, so there is nothing left to catch
    // up.
    EXPECT_FALSE(bring_series_up_to_date(conn, task(), thursday));
}

}  // namespace
}  // namespace orvane::db::repeat_engine
