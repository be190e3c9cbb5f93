// The reminder pass and its last error, the table run through offload on a
// runtime, and the list learning of a save that corrects a capture guess.
#include "tasks_fixture.hpp"

#include "orvane/ipc/runtime.hpp"
#include "orvane/testing/core_task_context.hpp"

using namespace orvane;
using namespace orvane::commands::tasks;
using namespace orvane::commands::tasks::testing;
using nlohmann::json;

namespace {

// Notes what a reminder pass asks for and fails on demand: a set failure is returned on each call
// until the test resets it.
struct RecordingDesk final : ReminderDesk {
    int schedules = 0;
    std::vector<bool> reissues;
    std::vector<std::string> kept, withdrawn;
    std::optional<std::string> schedule_failure, clear_failure;

    base::Result<void, std::string> schedule(std::span<const domain::Task>, const db::AppSettings&, domain::Timestamp,
                                             bool reissue) override {
        // Counted and noted before the scripted failure, so a refused call shows up in schedules
        // and reissues as well.
        ++schedules;
        reissues.push_back(reissue);
        if (schedule_failure) return std::unexpected(*schedule_failure);
        return {};
    }
    base::Result<void, std::string> clear_finished(std::span<const std::string> keep,
                                                   std::span<const std::string> withdraw) override {
        // The spans belong to the caller, so their strings are copied. Each call replaces the last
        // one's lists, even when it is then refused.
        kept.assign(keep.begin(), keep.end());
        withdrawn.assign(withdraw.begin(), withdraw.end());
        if (clear_failure) return std::unexpected(*clear_failure);
        return {};
    }
};

}  // namespace

// Four passes share one desk and one upkeep: a clean one, one where both desk calls fail, a clean
// retry, and one whose read of the tasks fails.
TEST_F(TaskDb, ReminderPassKeepsItsOutcomeAsTheLastError) {
    const auto id = save(R"({"title":"t","reminder_at":"2025-03-11T09:00:00Z"})")["id"].get<std::string>();
    RecordingDesk desk;
    commands::GuardedText shown;
    commands::PrivateReissueFlag reissue;
    ReminderUpkeep upkeep(shown, &reissue);
    upkeep.queue_withdrawal("task-old");
    sync_reminders(*ctx, *db, desk, upkeep);
    EXPECT_EQ(desk.kept, std::vector<std::string>{"task-" + id});
    EXPECT_EQ(desk.withdrawn, std::vector<std::string>{"task-old"});
    EXPECT_EQ(shown.copy(), std::nullopt);

    // Private reminders: a requested re-issue is asked again after a failure.
    ASSERT_TRUE(db->update_settings([](db::AppSettings& s) { s.private_reminders = true; }));
    reissue.raise();
    desk.schedule_failure = "toasts refused";
    desk.clear_failure = "no";
    upkeep.queue_withdrawal("task-x");
    sync_reminders(*ctx, *db, desk, upkeep);
    // Both desk calls failed in this pass; the scheduling error is the one kept, not the "no" from
    // clearing.
    EXPECT_EQ(shown.copy(), "toasts refused");
    desk.schedule_failure.reset();
    desk.clear_failure.reset();
    sync_reminders(*ctx, *db, desk, upkeep);
    // One raise gives two true entries: the second pass used the request but failed, so the third
    // asks again. The first pass ran before the raise.
    EXPECT_EQ(desk.reissues, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(desk.withdrawn, std::vector<std::string>{"task-x"});  // put back after the refusal
    EXPECT_EQ(shown.copy(), std::nullopt);

    // A read that fails is no silent success.
    raw("ALTER TABLE tasks RENAME TO tasks_away");
    sync_reminders(*ctx, *db, desk, upkeep);
    // Still 3 after four passes: the failed read ends the pass before the desk is asked to
    // schedule, so existing reminders are not replaced by an empty set.
    EXPECT_EQ(desk.schedules, 3);
    ASSERT_TRUE(shown.copy());
    EXPECT_NE(shown.copy()->find("tasks"), std::string::npos) << *shown.copy();
}

TEST_F(TaskDb, TableRunsBodiesOnTheCallersThread) {
    auto reply = call_task_command(*ctx, "save_task", R"({"payload":{"title":"blocking"}})");
    ASSERT_TRUE(reply) << reply.error();
    EXPECT_EQ(json::parse(*reply)["title"], "blocking");
    EXPECT_NE(ipc::failure_text(call_task_command(*ctx, "save_task", R"({"payload":null})").error()).find("expected struct TaskPayload"),
              std::string::npos);
    // This command has no row in the blocking table, so a lookup there must give null.
    EXPECT_EQ(::orvane::testing::find_row(blocking_task_bodies(), "import_calendar_ics"), nullptr);
    const auto table = blocking_task_bodies();
    // Rows stay in ascending order of name, so a new command goes in its alphabetical place and
    // not at the end.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                               [](const auto& a, const auto& b) { return a.name < b.name; }));
}

// Moving a guessed task from Groceries to Hardware must count for the new list and against the old
// one, under the words of the title.
TEST_F(TaskDb, CorrectingAGuessedListTeachesItsKeywords) {
    const auto guessed = ok("save_list", R"({"name":"Groceries"})")["id"].get<std::string>();
    const auto other = ok("save_list", R"({"name":"Hardware"})")["id"].get<std::string>();
    const auto id = save(R"({"title":"buy paint brushes","list_id":")" + guessed + R"("})")["id"].get<std::string>();
    const std::string feature = "task:" + id;
    // Stands for the guess made at capture: one accepted signal for Groceries under the feature
    // "task:" plus the task's id. The next save finds the guess through it.
    ASSERT_TRUE(db->record_capture_signal(std::vector<std::string>{feature}, "list", guessed, 1, 0));

    // Only the list is sent. The title word looked up below must therefore come from the stored
    // task.
    save(R"({"id":")" + id + R"(","list_id":")" + other + R"("})");
    const std::vector<std::string> words{"paint"};
    auto rows = db->capture_learning(words);
    ASSERT_TRUE(rows);
    int accepted = 0, rejected = 0;
    for (const auto& r : *rows) {
        // A word can carry signals for other fields too. For "paint" the sums should end as
        // Hardware accepted 1 and Groceries rejected 1.
        if (r.field != "list") continue;
        if (r.value == other) accepted += r.accepted;
        if (r.value == guessed) rejected += r.rejected;
    }
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(rejected, 1);
    // The guess is forgotten once the list changed.
    const std::vector<std::string> features{feature};
    EXPECT_TRUE(db->capture_learning(features)->empty());
}

TEST_F(TaskDb, CoreContextServesTheTable) {
    // Declared first so that it is destroyed last, after the contexts that were given its address.
    ipc::Runtime runtime;
    commands::ContextOptions options;
    options.runtime = &runtime;
    options.clock = &clock;
    options.l10n = &*l10n;
    commands::Context core(std::move(options));
    int wakes = 0;
    ASSERT_TRUE(core.reminder_wake.install([&] { ++wakes; }));
    CoreContextExtras extras;
    extras.zones = &zones;
    CoreTaskContext tasks_ctx(core, std::move(extras));

    // Hides the fixture's save helper inside this test; here save is the message text.
    const std::string_view save = R"({"payload":{"title":"x"}})";
    EXPECT_EQ(call_task_command(tasks_ctx, "save_task", save).error(), "ORVANE_LOCKED");
    core.install_database(*db);
    EXPECT_TRUE(call_task_command(tasks_ctx, "save_task", save));
    // Only the save that went through wakes the reminders; the locked attempt before it left the
    // count at 0.
    EXPECT_EQ(wakes, 1);
    // Erasing locks the commands at once, although the fixture's db still holds the database open.
    core.begin_erase();
    EXPECT_EQ(call_task_command(tasks_ctx, "save_task", save).error(), "ORVANE_LOCKED");
    runtime.shutdown();
}

TEST_F(TaskDb, ThePassesErrorIsWhatTheReminderStatusShows) {
    commands::GuardedText shown;
    RecordingDesk desk;
    // Built without a re-issue flag, which is optional; keeping and clearing the error must work
    // without it.
    ReminderUpkeep upkeep(shown);
    desk.schedule_failure = "toasts refused";
    sync_reminders(*ctx, *db, desk, upkeep);
    EXPECT_EQ(shown.copy(), "toasts refused");
    desk.schedule_failure.reset();
    sync_reminders(*ctx, *db, desk, upkeep);
    EXPECT_EQ(shown.copy(), std::nullopt);
}
