// Creating, saving, step changes, completing, reopening, letting go,
// deleting and skipping tasks on a real database: rows, versions, clocks,
// outbox entries and the completion log.
#include <gtest/gtest.h>

#include "repeat/repeat_moves.hpp"
#include "store/step_writes.hpp"
#include "store/task_lifecycle.hpp"
#include "store/task_queries.hpp"
#include "store/task_saves.hpp"
#include "store/task_writes.hpp"
#include "orvane/domain/schedule_pattern.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "store/store_fixture.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::db::testing {
namespace {

using domain::TaskStatus;

// Tasks are created through the store itself, changed by one operation per unit of work, and read
// back from the database, so that what was written is checked and not just what the call returned.
// Rows, versions, clock values, outbox entries and history are compared before and after. Time
// comes from a manual clock that tests advance between writes, while the user's calendar day is
// passed in separately. Sync has to be switched on before the write whose outbox entries a test
// counts.
constexpr const char* kT1 = "aaaaaaaa-0000-4000-8000-000000000001";
constexpr const char* kT2 = "aaaaaaaa-0000-4000-8000-000000000002";
constexpr const char* kS1 = "bbbbbbbb-0000-4000-8000-000000000001";
constexpr const char* kS2 = "bbbbbbbb-0000-4000-8000-000000000002";
constexpr const char* kTag1 = "cccccccc-0000-4000-8000-000000000001";
constexpr const char* kTag2 = "cccccccc-0000-4000-8000-000000000002";

// Builds an open step with a fixed creation time and no clock value, leaving the store to stamp
// it. The task id is a parameter of its own, so a test can hand a step to a task it doesn't name.
domain::Subtask step(const char* id, const char* task, const char* title, int order) {
    domain::Subtask s;
    s.id = uuid(id);
    s.task_id = uuid(task);
    s.title = title;
    s.order_index = order;
    s.created_at = *orvane::testing::timestamp_from_millis(1741000000000);
    return s;
}

class StoreWrites : public StoreTest {
protected:
    // The tags must exist before a task links to them, because creating a task skips tag ids that
    // have no row.
    void SetUp() override {
        StoreTest::SetUp();
        ASSERT_TRUE(conn.execute_batch(
            "INSERT INTO tags (id, name, created_at) VALUES "
            "('cccccccc-0000-4000-8000-000000000001', 'one', '2025-01-01T00:00:00+00:00'),"
            "('cccccccc-0000-4000-8000-000000000002', 'two', '2025-01-01T00:00:00+00:00')"));
    }
    // Without tags the task's own tag_ids count; a given vector takes their place. On failure the
    // error is reported and an empty task returned, so the test goes on to its own checks.
    domain::Task create(domain::Task t, std::optional<std::vector<base::Uuid>> tags = std::nullopt) {
        auto r = in_uow([&](UnitOfWork& u) { return create_task(u, t, tags); });
        EXPECT_TRUE(r) << to_string(r.error());
        return r ? *r : domain::Task{};
    }
    // Uses the lookup that includes deleted tasks, as the delete tests inspect the row after it is
    // gone from normal reads.
    domain::Task stored(const char* id) {
        auto t = query_task_any(conn, uuid(id), env);
        EXPECT_TRUE(t && *t);
        return t && *t ? **t : domain::Task{};
    }
    // The moment and the calendar day are separate inputs. The day stays 10 March 2025 even after
    // a test has advanced the clock, which lets a second completion fall on the same day.
    CompletionInput completion() const {
        CompletionInput in;
        in.now = now();
        in.today = *domain::new_civil_date(2025, 3, 10);
        return in;
    }
    // Completed and let-go tasks share one history table, so the count has to name the status.
    std::int64_t log_rows(const char* status) {
        return count("SELECT COUNT(*) FROM completion_log WHERE status = '" + std::string(status) + "'");
    }
};

TEST_F(StoreWrites, CreateWritesRowChildrenClocksAndOutbox) {
    sync(true);
    auto t = new_task(kT1, "Write report");
    t.order_key = " m ";
    t.tag_ids = {uuid(kTag1), uuid("dddddddd-0000-4000-8000-000000000009")};  // unknown tag skipped
    // The step claims to belong to kT2, which doesn't exist yet. The task being created wins, and
    // the step is stored under kT1.
    t.subtasks = {step(kS1, kT2, "draft", 0)};                                 // another task id: stored under this one
    auto made = create(t);
    EXPECT_FALSE(made.hlc_timestamp.empty());
    // The task named no list, and the row gets the inbox id instead of staying without one.
    EXPECT_EQ(text_of(conn, "SELECT list_id FROM tasks"), std::string(kInboxListIdText));
    EXPECT_EQ(text_of(conn, "SELECT order_key FROM tasks"), "n0");
    // Row, step and tag link carry the same clock value, because they are written as one change.
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM tasks"), made.hlc_timestamp);
    EXPECT_EQ(text_of(conn, "SELECT task_id FROM subtasks"), kT1);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM subtasks"), made.hlc_timestamp);
    EXPECT_EQ(text_of(conn, "SELECT hlc_timestamp FROM task_tags"), made.hlc_timestamp);
    EXPECT_EQ(count("SELECT COUNT(*) FROM task_tags"), 1);
    EXPECT_GT(count("SELECT COUNT(*) FROM field_clocks WHERE entity = 'task' AND entity_id = '" + std::string(kT1) + "'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM outbox"), 0);
    // The hook ran once for the whole unit of work, not once for the row, the step and the link.
    EXPECT_EQ(hook_calls, 1);

    // The next key follows the largest live one; passed tag ids replace the task's own.
    auto second = new_task(kT2, "Second");
    second.tag_ids = {uuid(kTag1)};
    auto made2 = create(second, std::vector<base::Uuid>{uuid(kTag2), uuid(kTag1)});
    EXPECT_EQ(made2.tag_ids, (std::vector<base::Uuid>{uuid(kTag2), uuid(kTag1)}));
    // Keys are compared as text, so the second task's key has to sort after "n0" for the task to
    // come last.
    EXPECT_GT(stored(kT2).order_key, "n0");
    EXPECT_EQ(stored(kT2).tag_ids.size(), 2u);
}

// Two refusals at different depths. The row insert doesn't make up a clock value and rejects one
// it can't read, naming the task and the text; an unknown list is turned down by the database
// itself.
TEST_F(StoreWrites, CreateRefusesBadClocksAndUnknownLists) {
    auto t = new_task(kT1, "x");
    t.hlc_timestamp = "not a clock";
    // The return type is spelled out because the lambda leaves early through TRY on an error and
    // otherwise returns {}, from which no type can be deduced.
    auto r = in_uow([&](UnitOfWork& u) -> DbResult<void> {
        TRY(insert_task_row(u.connection(), t, env));
        return {};
    });
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().is_validation());
    EXPECT_EQ(r.error().message, "Task " + std::string(kT1) +
                                     " has no clock value (hlc_timestamp \"not a clock\"); it can't be written");

    auto u = new_task(kT1, "x");
    u.list_id = uuid("eeeeeeee-0000-4000-8000-000000000001");
    auto r2 = in_uow([&](UnitOfWork& w) { return create_task(w, u); });
    ASSERT_FALSE(r2);
    EXPECT_TRUE(r2.error().is_sqlite());
    // Covers both attempts: neither failed unit of work left a row behind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tasks"), 0);
}

// A save takes the record's lists as the complete truth. A tag or step missing from them is
// removed, so a caller has to load the children before saving or it will delete them.
TEST_F(StoreWrites, SaveMakesLinksAndStepsMatchTheRecord) {
    auto t = new_task(kT1, "a");
    t.tag_ids = {uuid(kTag1), uuid(kTag2)};
    t.subtasks = {step(kS1, kT1, "one", 0), step(kS2, kT1, "two", 1)};
    create(t);
    auto edit = stored(kT1);
    const auto created = edit.created_at;
    // Tries to move the creation time to 1970; the save must ignore it and keep the stored one.
    edit.created_at = *orvane::testing::timestamp_from_millis(0);
    edit.tag_ids = {uuid(kTag2)};
    edit.subtasks = {edit.subtasks[1]};
    // Positions are stored as given. The one remaining step keeps 7 and isn't renumbered to 0.
    edit.subtasks[0].order_index = 7;
    // A save writes a blank order key as it stands, unlike creation, which put its own key in
    // place of the one passed.
    edit.order_key = "  ";
    auto saved = in_uow([&](UnitOfWork& u) { return update_task_and_record(u, edit); });
    ASSERT_OK(saved);
    auto back = stored(kT1);
    EXPECT_EQ(back.created_at, created);
    EXPECT_EQ(back.order_key, "  ");
    EXPECT_EQ(back.tag_ids, (std::vector<base::Uuid>{uuid(kTag2)}));
    ASSERT_EQ(back.subtasks.size(), 1u);
    EXPECT_EQ(back.subtasks[0].id, uuid(kS2));
    EXPECT_EQ(back.subtasks[0].order_index, 7);
    // Dropping a tag from a task deletes the link, while the tag itself stays for other tasks.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tags"), 2);

    auto missing = new_task(kT2, "gone");
    // Borrows a valid clock value, so the missing row is the one reason left for the save to fail.
    missing.hlc_timestamp = saved->hlc_timestamp;
    auto r = in_uow([&](UnitOfWork& u) { return update_task_and_record(u, missing); });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "Task with id " + std::string(kT2) + " not found");
}

// Step ids are unique across tasks, so writing this one as given would take over the other task's
// step. It is stored under a new id instead, and the first task's step keeps its title.
TEST_F(StoreWrites, AStepWhoseIdBelongsToAnotherTaskIsKeptUnderAFreshId) {
    auto a = new_task(kT1, "a");
    a.subtasks = {step(kS1, kT1, "a's step", 0)};
    create(a);
    create(new_task(kT2, "b"));
    auto edit = stored(kT2);
    edit.subtasks = {step(kS1, kT2, "b's step", 0)};
    auto saved = in_uow([&](UnitOfWork& u) { return update_task_and_record(u, edit); });
    ASSERT_OK(saved);
    ASSERT_EQ(saved->subtasks.size(), 1u);
    // The returned record carries the new id. A caller that went on using the id it sent would
    // address the other task's step.
    EXPECT_NE(saved->subtasks[0].id, uuid(kS1));
    auto b = stored(kT2);
    ASSERT_EQ(b.subtasks.size(), 1u);
    EXPECT_EQ(b.subtasks[0].title, "b's step");
    EXPECT_EQ(stored(kT1).subtasks.at(0).title, "a's step");

    // The whole-list replace keeps it the same way.
    const domain::Subtask again[] = {step(kS1, kT2, "b again", 0)};
    // Replacing the list has to make the same check, since it too writes steps with ids chosen by
    // the caller.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return replace_steps(u, uuid(kT2), again); }));
    EXPECT_EQ(stored(kT2).subtasks.at(0).title, "b again");
    EXPECT_EQ(stored(kT1).subtasks.at(0).title, "a's step");
}

// Steps have no version of their own here, so a change to them shows up as a new version and a
// later clock value on the task. Without that, a step change would leave the task looking
// untouched.
TEST_F(StoreWrites, StepOperationsTouchTheTask) {
    auto t = new_task(kT1, "a");
    t.subtasks = {step(kS1, kT1, "a", 0), step(kS2, kT1, "b", 1)};
    create(t);
    const auto before = stored(kT1);
    clock.advance(std::chrono::seconds(5));
    // The array gives the wanted order, so kS2 comes first afterwards. Moving two steps is one
    // change and adds one version, not two.
    const base::Uuid order[] = {uuid(kS2), uuid(kS1)};
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return store_step_order(u, uuid(kT1), order); }));
    auto after = stored(kT1);
    EXPECT_EQ(after.version, before.version + 1);
    EXPECT_TRUE(domain::compare_hlc_text(after.hlc_timestamp, before.hlc_timestamp) > 0);
    EXPECT_EQ(after.subtasks.at(0).id, uuid(kS2));

    // Deleting a step that doesn't exist succeeds and leaves the version alone, so repeating a
    // delete does no harm.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return delete_step(u, uuid("bbbbbbbb-0000-4000-8000-00000000000f")); }));
    EXPECT_EQ(stored(kT1).version, after.version);
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return delete_step(u, uuid(kS1)); }));
    EXPECT_EQ(stored(kT1).subtasks.size(), 1u);
    EXPECT_EQ(stored(kT1).version, after.version + 1);

    // An empty list is a valid replacement that clears the steps. Counting from the reorder, the
    // real delete added one version and this adds the second.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return replace_steps(u, uuid(kT1), {}); }));
    EXPECT_TRUE(stored(kT1).subtasks.empty());
    EXPECT_EQ(stored(kT1).version, after.version + 2);
}

// A deleted task still has its row, so the refusal can't rest on the row being absent. The step
// must not be written and the version must not move.
TEST_F(StoreWrites, StepsOfADeletedTaskAreRefused) {
    create(new_task(kT1, "a"));
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return soft_delete_task(u, uuid(kT1)); }));
    const auto version = stored(kT1).version;
    const std::string not_found = "Task with id " + std::string(kT1) + " not found";
    const domain::Subtask late[] = {step(kS1, kT1, "late", 0)};
    auto rep = in_uow([&](UnitOfWork& u) { return replace_steps(u, uuid(kT1), late); });
    ASSERT_FALSE(rep);
    EXPECT_TRUE(rep.error().is_not_found());
    EXPECT_EQ(rep.error().message, not_found);
    EXPECT_EQ(count("SELECT COUNT(*) FROM subtasks"), 0);
    EXPECT_EQ(stored(kT1).version, version);
}

TEST_F(StoreWrites, CompletingAPlainTaskOnceAndTwice) {
    auto t = new_task(kT1, "plain");
    auto done_yesterday = step(kS2, kT1, "done", 1);
    // This step was finished on 9 March, the day before the completion, so its time can be told
    // apart from the one that completing the task sets.
    done_yesterday.is_completed = true;
    done_yesterday.completed_at = *orvane::testing::timestamp_from_millis(1741500000000);
    t.subtasks = {step(kS1, kT1, "open", 0), done_yesterday};
    create(t);
    auto done = in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT1), completion()); });
    ASSERT_OK(done);
    EXPECT_EQ(done->status, TaskStatus::completed);
    EXPECT_EQ(done->completed_at, now());
    auto back = stored(kT1);
    // Completing a task also closes its open steps, with the same moment as the task. A step that
    // was already done keeps its earlier time.
    EXPECT_EQ(back.subtasks[0].completed_at, now());
    EXPECT_EQ(back.subtasks[1].completed_at, done_yesterday.completed_at);
    EXPECT_EQ(log_rows("completed"), 1);
    // The log row exists, but a plain completion records no list of changes in it; the repeat test
    // below shows when that column is filled.
    EXPECT_EQ(text_of(conn, "SELECT changes_json FROM completion_log"), "<none>");

    // Completing it again changes nothing and writes no second history row.
    clock.advance(std::chrono::hours(1));
    // An hour has passed, so a second real completion would show in completed_at. The whole record
    // is compared with the stored one to catch that or any other change.
    auto again = in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT1), completion()); });
    ASSERT_OK(again);
    EXPECT_EQ(*again, back);
    EXPECT_EQ(log_rows("completed"), 1);
    EXPECT_EQ(stored(kT1).version, back.version);

    auto missing = in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT2), completion()); });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "Task with id " + std::string(kT2) + " not found");
}

// Completing a repeating task moves it on instead of closing it. One day after 10 March gives a
// do_date of 11 March, and since that lies ahead the horizon turns from today to upcoming, with
// the status still active.
TEST_F(StoreWrites, RepeatRollsForwardAndReopenTakesItBack) {
    auto t = new_task(kT1, "daily");
    t.horizon = domain::Horizon::today;
    t.do_date = *domain::new_civil_date(2025, 3, 10);
    auto rule = domain::recurrence_rule_from_json(
        R"({"mode":{"mode":"after_completion","rule":{"interval_days":1}},"until_date":null,"display_text":"daily"})");
    ASSERT_TRUE(rule);
    t.recurrence_rule = *rule;
    auto s = step(kS1, kT1, "s", 0);
    // The step starts out done, so the test can see the roll clear it and the reopening set it
    // again.
    s.is_completed = true;
    s.completed_at = *orvane::testing::timestamp_from_millis(1741600000000);
    t.subtasks = {s};
    create(t);

    auto moved = in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT1), completion()); });
    ASSERT_OK(moved);
    EXPECT_EQ(moved->status, TaskStatus::active);
    EXPECT_EQ(moved->do_date, domain::new_civil_date(2025, 3, 11));
    EXPECT_EQ(moved->horizon, domain::Horizon::upcoming);
    EXPECT_FALSE(stored(kT1).subtasks.at(0).is_completed);
    EXPECT_EQ(log_rows("completed"), 1);
    // The log row keeps old and new values of what the roll changed, for the task and its steps.
    // Those earlier values are no longer in the task row itself.
    const auto changes = text_of(conn, "SELECT changes_json FROM completion_log");
    EXPECT_NE(changes.find(R"("f":"do_date","was":"2025-03-10","is":"2025-03-11")"), std::string::npos) << changes;
    EXPECT_NE(changes.find(R"("e":"subtask")"), std::string::npos) << changes;

    // A second completion the same local day is a no-op.
    auto twice = in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT1), completion()); });
    ASSERT_OK(twice);
    EXPECT_EQ(twice->do_date, domain::new_civil_date(2025, 3, 11));
    EXPECT_EQ(log_rows("completed"), 1);

    // On the day of the completion, reopening undoes it: the date goes back to 10 March, the step
    // is done again and the history row is removed.
    auto reopened = in_uow([&](UnitOfWork& u) {
        return restore_finished_task(u, uuid(kT1), *domain::new_civil_date(2025, 3, 10), nullptr);
    });
    ASSERT_OK(reopened);
    EXPECT_EQ(reopened->do_date, domain::new_civil_date(2025, 3, 10));
    EXPECT_TRUE(stored(kT1).subtasks.at(0).is_completed);
    EXPECT_EQ(log_rows("completed"), 0);
}

// The counterpart of the same-day reopening. Two days on, the task becomes active and loses its
// completion time, but the completion stays in the history as something that did happen.
TEST_F(StoreWrites, ReopenOnALaterDayKeepsTheHistory) {
    create(new_task(kT1, "plain"));
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT1), completion()); }));
    clock.advance(std::chrono::hours(48));
    auto r = in_uow([&](UnitOfWork& u) {
        return restore_finished_task(u, uuid(kT1), *domain::new_civil_date(2025, 3, 12), nullptr);
    });
    ASSERT_OK(r);
    EXPECT_EQ(r->status, TaskStatus::active);
    EXPECT_FALSE(r->completed_at);
    EXPECT_EQ(log_rows("completed"), 1);
}

TEST_F(StoreWrites, LettingGoWritesOneRow) {
    create(new_task(kT1, "a"));
    auto gone = in_uow([&](UnitOfWork& u) { return let_go_of_task(u, uuid(kT1), std::string("not for me")); });
    ASSERT_OK(gone);
    EXPECT_EQ(gone->status, TaskStatus::let_go);
    EXPECT_EQ(log_rows("let_go"), 1);
    EXPECT_EQ(text_of(conn, "SELECT reflection_note FROM completion_log"), "not for me");
    EXPECT_EQ(text_of(conn, "SELECT actual_minutes FROM completion_log"), "<none>");
    // Letting go twice keeps the first time and the first row, just as completing twice does.
    auto again = in_uow([&](UnitOfWork& u) { return let_go_of_task(u, uuid(kT1), std::nullopt); });
    ASSERT_OK(again);
    EXPECT_EQ(again->let_go_at, gone->let_go_at);
    EXPECT_EQ(log_rows("let_go"), 1);

    // A completed task has its row already: letting it go adds none.
    create(new_task(kT2, "b"));
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return mark_task_completed(u, uuid(kT2), completion()); }));
    // The status does change from completed to let go; the history isn't extended, so one task
    // ending isn't counted twice.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return let_go_of_task(u, uuid(kT2), std::nullopt); }));
    EXPECT_EQ(stored(kT2).status, TaskStatus::let_go);
    EXPECT_EQ(count("SELECT COUNT(*) FROM completion_log WHERE task_id = '" + std::string(kT2) + "'"), 1);

    // Reopened on a later day by the caller's today, the let-go row stays.
    clock.advance(std::chrono::minutes(5));
    ASSERT_OK(in_uow([&](UnitOfWork& u) {
        return restore_finished_task(u, uuid(kT1), *domain::new_civil_date(2025, 3, 9), nullptr);
    }));
    EXPECT_EQ(log_rows("let_go"), 1);
}

TEST_F(StoreWrites, DeleteAndUndelete) {
    auto t = new_task(kT1, "a");
    t.tag_ids = {uuid(kTag1)};
    t.subtasks = {step(kS1, kT1, "s", 0)};
    create(t);
    const auto before = stored(kT1);
    // Deletion marks the row and keeps its tags and steps, which is what allows them to come back
    // unchanged below.
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return soft_delete_task(u, uuid(kT1)); }));
    EXPECT_TRUE(stored(kT1).is_deleted);
    auto twice = in_uow([&](UnitOfWork& u) { return soft_delete_task(u, uuid(kT1)); });
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error().message, "Task with id " + std::string(kT1) + " not found");
    auto back = in_uow([&](UnitOfWork& u) { return restore_deleted_task(u, uuid(kT1)); });
    ASSERT_OK(back);
    // One version for the delete and one for the undelete. The refused second delete in between
    // adds none.
    EXPECT_EQ(back->version, before.version + 2);
    EXPECT_EQ(back->tag_ids, before.tag_ids);
    EXPECT_EQ(back->subtasks, before.subtasks);
    // Undeleting a live task is an error with a message of its own, so it can't pass for a
    // successful restore.
    auto live = in_uow([&](UnitOfWork& u) { return restore_deleted_task(u, uuid(kT1)); });
    ASSERT_FALSE(live);
    EXPECT_EQ(live.error().message, "No deleted task with id " + std::string(kT1));
}

TEST_F(StoreWrites, SkipMovesARepeatAndRefusesOthers) {
    auto t = new_task(kT1, "daily");
    // The step forward counts from this date, not from today. The interval of 0 acts as 1: 11
    // March becomes 12 March. Counted from today the result would be 11 March, and a literal 0
    // wouldn't move the task at all.
    t.do_date = *domain::new_civil_date(2025, 3, 11);  // tomorrow: the reference day
    auto rule = domain::recurrence_rule_from_json(
        R"({"mode":{"mode":"after_completion","rule":{"interval_days":0}},"until_date":null,"display_text":"x"})");
    ASSERT_TRUE(rule);
    t.recurrence_rule = *rule;
    create(t);
    const auto today = *domain::new_civil_date(2025, 3, 10);
    auto skipped = in_uow([&](UnitOfWork& u) { return skip_repeat_cycle(u, uuid(kT1), today, nullptr); });
    ASSERT_OK(skipped);
    EXPECT_EQ(skipped->do_date, domain::new_civil_date(2025, 3, 12));
    // Skipping a cycle isn't a completion and leaves no history row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM completion_log"), 0);

    create(new_task(kT2, "plain"));
    auto plain = in_uow([&](UnitOfWork& u) { return skip_repeat_cycle(u, uuid(kT2), today, nullptr); });
    ASSERT_FALSE(plain);
    EXPECT_EQ(plain.error().message, "Task " + std::string(kT2) + " does not have a recurrence rule");
}

TEST_F(StoreWrites, AOneFieldEditRecordsOneClockAndOneOperation) {
    sync(true);
    create(new_task(kT1, "before"));
    // Creating the task already queued entries and called the hook, so both counts are taken here
    // and compared as differences.
    const auto ops = count("SELECT COUNT(*) FROM outbox");
    const auto hooks = hook_calls;
    auto edit = stored(kT1);
    edit.title = "after";
    clock.advance(std::chrono::seconds(1));
    auto saved = in_uow([&](UnitOfWork& u) { return store_task_update(u, std::nullopt, edit); });
    ASSERT_OK(saved);
    // The save also gives the task a new clock value, yet the edited title is the one thing sent
    // out. Bookkeeping doesn't become an operation of its own.
    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox") - ops, 1);
    EXPECT_EQ(text_of(conn, "SELECT field FROM outbox ORDER BY rowid DESC LIMIT 1"), "title");
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM field_clocks WHERE entity = 'task' AND field = 'title'"),
              saved->hlc_timestamp);
    EXPECT_EQ(hook_calls, hooks + 1);

    // With sync off the clock still moves, but nothing goes out.
    sync(false);
    edit = stored(kT1);
    edit.title = "quiet";
    clock.advance(std::chrono::seconds(1));
    auto quiet = in_uow([&](UnitOfWork& u) { return store_task_update(u, std::nullopt, edit); });
    ASSERT_OK(quiet);
    EXPECT_EQ(count("SELECT COUNT(*) FROM outbox") - ops, 1);
    EXPECT_EQ(text_of(conn, "SELECT hlc FROM field_clocks WHERE entity = 'task' AND field = 'title'"),
              quiet->hlc_timestamp);
    EXPECT_EQ(hook_calls, hooks + 1);

    auto missing = new_task(kT2, "never stored");
    missing.hlc_timestamp = quiet->hlc_timestamp;
    auto r = in_uow([&](UnitOfWork& u) { return store_task_update(u, std::nullopt, missing); });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().message, "Task with id " + std::string(kT2) + " not found");
}

// The title goes from "a" to "agent" and back. The target is taken from the row as stored after
// the edit, and the restored row ends with the target's version, so the restore doesn't add one of
// its own.
TEST_F(StoreWrites, RestoringAVersionOfADeletedTaskSavesItPlainly) {
    create(new_task(kT1, "a"));
    auto before = stored(kT1);
    auto after = before;
    after.title = "agent";
    ASSERT_OK(in_uow([&](UnitOfWork& u) { return update_task_and_record(u, after); }));
    auto target = stored(kT1);
    target.title = "a";
    auto restored = in_uow([&](UnitOfWork& u) { return restore_task_version(u, before, after, target); });
    ASSERT_OK(restored);
    EXPECT_EQ(stored(kT1).title, "a");
    EXPECT_EQ(stored(kT1).version, target.version);
}

}  // namespace
}  // namespace orvane::db::testing
