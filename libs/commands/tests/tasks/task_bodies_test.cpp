// The other task bodies on a real database: toggle, let go, restore, delete
// and undelete, skip, time zones, fresh start and undo, sync conflicts, and
// the lock check before texts go to a language model.
#include "tasks_fixture.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// Saves and refusals go through the command table, while raw() writes rows straight to the
// database to set up states these tests need. Strings are pasted into JSON and SQL unescaped, so a
// title passed to add_conflict must hold no single quote.
struct Bodies : TaskDb {
    std::string make(const std::string& members) { return save("{" + members + "}")["id"].get<std::string>(); }
    std::string by_id(const std::string& id) { return R"({"id":")" + id + R"("})"; }
    // Only the conflict row is written and the task stays as it is. The caller decides which side
    // is already on the task by matching local or remote to its current title. Both notes columns
    // are NULL, so such a conflict is about the title alone.
    void add_conflict(const std::string& cid, const std::string& task, const std::string& local,
                      const std::string& remote, const std::string& hlc = "1741600000000:0001:dev") {
        raw("INSERT INTO sync_conflicts (conflict_id, task_id, local_title, remote_title, local_notes, remote_notes, "
            "local_hlc, remote_hlc, remote_device_id) VALUES ('" + cid + "', '" + task + "', '" + local + "', '" +
            remote + "', NULL, NULL, '1741600000000:0000', '" + hlc + "', 'dev')");
    }
};

// A well-formed UUID that no test in this file saves a task under. It gets past id parsing and
// reaches the lookup, where an id such as "x" fails earlier with a parse error.
const std::string kMissing = "0b9c2c64-1b1a-4f44-9d7e-2a4c7e1f0a11";

}  // namespace

// One task is taken through its states in sequence, so each step relies on the state the step
// before it left.
TEST_F(Bodies, ToggleLetGoRestoreDeleteUndelete) {
    // Toggling an unknown id answers null and no error, while restore and delete refuse the same
    // id below.
    EXPECT_EQ(ok("toggle_task", by_id(kMissing)), json());
    const auto id = make(R"("title":"t","estimated_minutes":20)");
    // Zero minutes is accepted but logged as no value, whereas -1 is refused at the end of this
    // test with a text that names the member.
    auto done = ok("toggle_task", R"({"id":")" + id + R"(","actualMinutes":0})");
    EXPECT_EQ(done["status"], "completed");
    auto log = db->completion_log(10);
    ASSERT_TRUE(log);
    ASSERT_EQ(log->size(), 1u);
    EXPECT_EQ(log->front().actual_minutes, std::nullopt);
    // The second toggle reopens the task and also takes its entry out of the completion log, so
    // the log is empty again.
    EXPECT_EQ(ok("toggle_task", by_id(id))["status"], "active");
    EXPECT_TRUE(db->completion_log(10)->empty());

    EXPECT_EQ(ok("let_go_task", R"({"id":")" + id + R"(","reason":"no"})"), json());
    EXPECT_EQ(stored(id).status, domain::TaskStatus::let_go);
    EXPECT_EQ(ok("restore_task", by_id(id))["status"], "active");
    // The two refusals differ in form: restore answers a JSON code with args, delete and undelete
    // the bare text NOT_FOUND.
    EXPECT_EQ(refused("restore_task", by_id(kMissing)), R"({"code":"TASK_NOT_FOUND","args":{}})");

    EXPECT_EQ(refused("delete_task", by_id(kMissing)), "NOT_FOUND");
    EXPECT_EQ(ok("delete_task", by_id(id)), json());
    EXPECT_EQ(ok("toggle_task", by_id(id)), json());  // a deleted task is no live task
    EXPECT_EQ(ok("undelete_task", by_id(id))["title"], "t");
    // The task is live again after the first undelete, so a second one finds no deleted task to
    // bring back.
    EXPECT_EQ(refused("undelete_task", by_id(id)), "NOT_FOUND");
    EXPECT_EQ(refused("toggle_task", R"({"id":"x"})"), "UUID parsing failed: invalid character: found `x` at 1");
    EXPECT_NE(refused("toggle_task", R"({"id":")" + id + R"(","actualMinutes":-1})").find("`actualMinutes`"),
              std::string::npos);
}

TEST_F(Bodies, SkipMovesARepeatPastToday) {
    // The do date is the fixture's today, 10 March 2025, so skipping one daily cycle gives 11
    // March.
    const auto id = make(R"("title":"t","recurrence_rule":"daily","do_date":"2025-03-10","horizon":"today")");
    auto moved = ok("skip_recurrence_cycle", by_id(id));
    EXPECT_EQ(moved["do_date"], "2025-03-11");
}

TEST_F(Bodies, TimeZones) {
    // The due date is an instant and the do date with its time is a wall-clock reading, so a zone
    // change must treat them differently. The do date lies in 2024, on the day before New York's
    // clocks went forward, and the due date in 2025, after they did.
    const auto id = make(R"("title":"t","due_date":"2025-03-12T12:00:00Z","do_date":"2024-03-09","scheduled_time":"23:30")");
    EXPECT_EQ(refused("set_task_time_zone", R"({"id":")" + id + R"(","timeZone":"Mars/Base"})"),
              R"({"code":"TIME_ZONE_UNKNOWN","args":{"zone":"Mars/Base"}})");
    // Both the task and the zone are wrong here. The answer names the task, which shows that the
    // task is looked up before the zone is judged.
    EXPECT_EQ(refused("set_task_time_zone", R"({"id":")" + kMissing + R"(","timeZone":"Mars/Base"})"),
              R"({"code":"TASK_NOT_FOUND","args":{}})");
    // The due instant stays and only its local reading moves: 12:00 UTC is 08:00 at UTC-4. The do
    // date falls in winter time, UTC-5, hence 18:30 below.
    auto ny = ok("set_task_time_zone", R"({"id":")" + id + R"(","timeZone":"America/New_York"})");
    EXPECT_EQ(ny["time_zone"], "America/New_York");
    EXPECT_EQ(ny["due_date"], "2025-03-12T12:00:00Z");
    EXPECT_EQ(ny["due_local"], "2025-03-12T08:00:00");
    // 23:30 on 9 March in UTC is 18:30 in New York.
    EXPECT_EQ(ny["do_date"], "2024-03-09");
    EXPECT_EQ(ny["scheduled_time"], "18:30");
    // The conversion starts from New York's 18:30, not from the first value. That is 23:30 UTC and
    // 00:30 at UTC+1, so the do date rolls on to 10 March.
    auto berlin = ok("set_task_time_zone", R"({"id":")" + id + R"(","timeZone":"Europe/Berlin"})");
    EXPECT_EQ(berlin["do_date"], "2024-03-10");
    EXPECT_EQ(berlin["scheduled_time"], "00:30");
    // A zone of nothing but spaces clears the member instead of being refused as unknown, and the
    // due date reads as 12:00 again.
    auto cleared = ok("set_task_time_zone", R"({"id":")" + id + R"(","timeZone":"   "})");
    EXPECT_TRUE(cleared["time_zone"].is_null());
    EXPECT_EQ(cleared["due_local"], "2025-03-12T12:00:00");
}

TEST_F(Bodies, FreshStartAndUndo) {
    // With no tasks to move, both commands answer a count of zero and no error.
    EXPECT_EQ(ok("execute_fresh_start"), 0);
    EXPECT_EQ(ok("undo_fresh_start"), 0);
    const auto today = make(R"("title":"a","horizon":"today","do_date":"2025-03-10")");
    // Its do date is one day before today, so the sweep takes this task and leaves the other,
    // which is due today. That makes the count 1.
    const auto old = make(R"("title":"b","horizon":"upcoming","do_date":"2025-03-09")");
    EXPECT_EQ(ok("execute_fresh_start"), 1);
    EXPECT_EQ(stored(old).horizon, domain::Horizon::later);
    EXPECT_EQ(stored(old).deferred_count, 1u);
    EXPECT_EQ(stored(old).do_date, std::nullopt);
    EXPECT_EQ(stored(today).horizon, domain::Horizon::today);
    EXPECT_FALSE(ok("get_bootstrap_state")["latest_sweep_at"].is_null());
    // The undo has to put back the old horizon and also take back the deferral that the sweep
    // counted.
    EXPECT_EQ(ok("undo_fresh_start"), 1);
    EXPECT_EQ(stored(old).horizon, domain::Horizon::upcoming);
    EXPECT_EQ(stored(old).deferred_count, 0u);
    EXPECT_EQ(ok("clear_calendar_blocks"), json());
}

TEST_F(Bodies, ConflictsListAndResolve) {
    EXPECT_EQ(ok("conflicts_list"), json::array());
    const auto id = make(R"("title":"theirs")");
    // The other device's title is already on the task.
    add_conflict("c1", id, "mine", "theirs");
    auto list = ok("conflicts_list");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["title"], "theirs");
    EXPECT_EQ(list[0]["on_title"], true);
    EXPECT_EQ(list[0]["on_notes"], false);

    // The resolution words are matched exactly, so this one is refused. The conflict must survive
    // the refusal, because c1 is resolved further down.
    EXPECT_EQ(refused("conflicts_resolve", R"({"conflictId":"c1","resolution":"Keep_local"})"),
              R"({"code":"CONFLICT_RESOLUTION","args":{}})");
    EXPECT_EQ(refused("conflicts_resolve", R"({"conflictId":"nope","resolution":"keep_remote"})"), "NOT_FOUND");
    // Saving the task may already have sent signals, so the counts below are taken relative to
    // this point.
    const auto before = ctx->signals_sent();
    // Keeping the other device's title leaves it on the task.
    EXPECT_EQ(ok("conflicts_resolve", R"({"conflictId":"c1","resolution":"keep_other"})"), json::array());
    EXPECT_EQ(stored(id).title, "theirs");
    EXPECT_EQ(ctx->signals_sent(), before + 1);

    // The task still reads "theirs", the local side, so keeping the remote title has to write it.
    // In c3 the kept title is already there and nothing needs writing.
    add_conflict("c2", id, "theirs", "remote text");
    EXPECT_EQ(ok("conflicts_resolve", R"({"conflictId":"c2","resolution":"keep_remote"})"), json::array());
    EXPECT_EQ(stored(id).title, "remote text");
    add_conflict("c3", id, "remote text", "other");
    EXPECT_EQ(ok("conflicts_resolve", R"({"conflictId":"c3","resolution":"keep_this"})"), json::array());
    EXPECT_EQ(stored(id).title, "remote text");
    EXPECT_EQ(ctx->signals_sent(), before + 2);  // keep_this sends none
    // Keeping this computer's title when the other's is on the task writes it back.
    add_conflict("c5", id, "mine again", "remote text");
    EXPECT_EQ(ok("conflicts_resolve", R"({"conflictId":"c5","resolution":"keep_this"})"), json::array());
    EXPECT_EQ(stored(id).title, "mine again");
    EXPECT_EQ(ctx->signals_sent(), before + 3);

    // A hidden task's conflict is left out of the list.
    add_conflict("c4", id, "remote text", "x");
    raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + id + "'");
    EXPECT_EQ(ok("conflicts_list"), json::array());
    // Revealing the task brings its conflict back into the list although the row is still marked
    // locked.
    ctx->reveal(*base::Uuid::parse(id));
    EXPECT_EQ(ok("conflicts_list").size(), 1u);
}

TEST_F(Bodies, LanguageModelCheckRefusesLockedAndUnreadableTasks) {
    const auto id = make(R"("title":"t")");
    const auto uuid = *base::Uuid::parse(id);
    // With no id, or with text that is no UUID, there is no task whose lock could be checked, so
    // the check passes.
    EXPECT_TRUE(ensure_task_unlocked_for_ai(*db, std::nullopt));
    EXPECT_TRUE(ensure_task_unlocked_for_ai(*db, "not a uuid"));
    EXPECT_TRUE(ensure_task_unlocked_for_ai(*db, id));
    raw("UPDATE tasks SET is_locked = 1 WHERE id = '" + id + "'");
    // Revealing a task does not open it to the language model: the check goes by the stored lock
    // and still refuses.
    ctx->reveal(uuid);
    EXPECT_EQ(ensure_task_unlocked_for_ai(*db, id), ipc::Outcome<void>(std::unexpected("TASK_LOCKED")));
    // A task whose steps cannot be read: its lock is unknown.
    raw("UPDATE tasks SET is_locked = 0 WHERE id = '" + id + "'");
    // The lock is cleared first, so the refusal below can come only from the failed read. Renaming
    // the steps table makes load_task fail while the task row itself stays intact.
    raw("ALTER TABLE subtasks RENAME TO subtasks_away");
    ASSERT_FALSE(db->load_task(uuid));
    EXPECT_EQ(ensure_task_unlocked_for_ai(*db, id), ipc::Outcome<void>(std::unexpected("TASK_LOCKED")));
}
