// This run's opening as the page's first snapshot sees it, through the real
// vault, database and command tables: a first launch, then a start days
// later that reports the absence and the reminders missed meanwhile and has
// rolled a missed repeat forward. The wall clock is in the test's hand.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "orvane/domain/time/zones.hpp"
#include "orvane/shell/windows/quit.hpp"
#include "orvane/shell/reminders/toast_schedule.hpp"
#include "orvane/shell/start/unlock_services.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/test_toast_schedule.hpp"
#include "program_run.hpp"

namespace orvane::shell {
namespace {

using json = nlohmann::json;
using namespace std::chrono_literals;
using testing::ProgramRun;

// Gives the tests a folder that several runs share and a clock they move between runs, so days of
// absence pass at once.
struct AppOpening : ::testing::Test {
    testing::TempFolder folder;
    base::ManualClock clock{std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000))};

    // The calendar day in the machine's own time zone, so tests compare against this and not
    // against a fixed date.
    domain::CivilDate today() { return domain::local_now(clock, base::SystemTimeZoneProvider{}).date; }
    domain::Timestamp now() { return domain::Timestamp::from_time_point(clock.now()); }

    // Writes a task straight into the run's database. The shape callback comes after the defaults
    // and may overwrite them.
    base::Uuid add(ProgramRun& run, std::string title, std::function<void(domain::Task&)> shape) {
        domain::Task t;
        t.id = *base::Uuid::new_v4();
        t.title = std::move(title);
        // Built from the title, so tasks with different titles get different keys.
        t.order_key = "a" + t.title;
        t.created_at = t.updated_at = now();
        shape(t);
        auto db = run.database();
        auto saved = db.write_task(t.id, "#888888", [&](const auto&) { return db::Database::TaskWrite{t, {}}; });
        EXPECT_TRUE(saved && *saved);
        return t.id;
    }
};

// The first run leaves a reminder and a daily repeat behind; the second starts after both have
// fallen due and must report the one and move the other.
TEST_F(AppOpening, AFirstLaunchThenAReturnDaysLaterWithWhatWasMissed) {
    const auto first_day = today();
    base::Uuid reminded, repeating;
    {
        ProgramRun run(folder.path(), clock);
        auto snapshot = run.ok("get_bootstrap_state");
        EXPECT_EQ(snapshot["first_launch"], true);
        EXPECT_EQ(snapshot["absence_detected"], false);
        EXPECT_EQ(snapshot["absence_days"], nullptr);
        reminded = add(run, "call the dentist", [&](domain::Task& t) {
            // Due one day after the first start, well inside the five days the program is closed.
            t.reminder_at = *domain::Timestamp::from_unix(now().unix_seconds() + 86'400);
        });
        repeating = add(run, "water the plants", [&](domain::Task& t) {
            t.recurrence_rule = domain::RecurrenceRule{
                domain::RecurrenceMode{domain::FixedScheduleMode{domain::SchedulePattern{domain::PatternDaily{1}}}},
                std::nullopt, ""};
            // Due on the first day and never completed, so it is overdue at the next start.
            t.do_date = first_day;
            t.horizon = domain::Horizon::today;
        });
        // A reload in the same run shows the same opening.
        EXPECT_EQ(run.ok("get_bootstrap_state")["first_launch"], true);
        // Moves the time on before the exit, so the stamp checked below can't be the one from the
        // start.
        clock.advance(2h);
        note_app_in_use(*run.state);
        EXPECT_EQ(run.database().load_settings()->last_active_at, now()) << "the exit stamps the last activity";
    }

    // Counted from the stamp at the exit: five days and one hour are reported as 5 days.
    clock.advance(5 * 24h + 1h);
    ProgramRun run(folder.path(), clock);
    auto snapshot = run.ok("get_bootstrap_state");
    EXPECT_EQ(snapshot["first_launch"], false);
    EXPECT_EQ(snapshot["absence_detected"], true);
    EXPECT_EQ(snapshot["absence_days"], 5);
    // The repeating task has no reminder, so the list holds the dentist alone.
    ASSERT_EQ(snapshot["missed_reminders"].size(), 1u);
    EXPECT_EQ(snapshot["missed_reminders"][0]["task_id"], reminded.to_string());
    EXPECT_EQ(snapshot["missed_reminders"][0]["title"], "call the dentist");
    EXPECT_EQ(snapshot["missed_reminders"][0]["redacted"], false);

    auto moved = run.database().load_task(repeating);
    ASSERT_TRUE(moved && *moved);
    EXPECT_EQ((*moved)->do_date, today()) << "the missed repeat rolled forward at start";

    auto settings = run.database().load_settings();
    // The new start moves both stamps to now, so the same absence and reminders are not counted
    // from the old ones again.
    EXPECT_EQ(settings->last_active_at, now());
    EXPECT_EQ(settings->reminders_last_seen_at, now());
    // The page's operating-system record carries the keys the page reads.
    EXPECT_EQ(snapshot["os_info"], run.ok("get_os_info"));
    EXPECT_EQ(snapshot["os_info"]["shortcut_super"], "Ctrl");
}

// Uses three runs: one that loads the page, one that closes without loading it, and one that must
// still count from the first.
TEST_F(AppOpening, AnExitBeforeThePageLoadedKeepsTheAbsenceCounting) {
    {
        ProgramRun run(folder.path(), clock);
        run.ok("get_bootstrap_state");
    }
    clock.advance(4 * 24h);
    {
        ProgramRun run(folder.path(), clock);  // locked away or closed before the tasks showed
        // No snapshot was asked for in this run, so the call must leave the stamp alone. Were it
        // to write one, the last run would not find the 4 days.
        note_app_in_use(*run.state);
    }
    ProgramRun run(folder.path(), clock);
    EXPECT_EQ(run.ok("get_bootstrap_state")["absence_days"], 4);
}

// Switching private reminders on in the settings redoes the reminders shown
// already, so that what stays on screen takes the private form.
TEST_F(AppOpening, TurningPrivateRemindersOnReissuesTheRemindersShown) {
    // One run is enough here, as the setting is changed while the program is open.
    ProgramRun run(folder.path(), clock);
    const auto task = add(run, "renew the passport", [&](domain::Task& t) {
        // Already a minute past, so the reminder belongs among those shown.
        t.reminder_at = *domain::Timestamp::from_unix(now().unix_seconds() - 60);
    });
    // Looks into the schedule that services owns; it is valid as long as services keeps it.
    MemoryToastSchedule* schedule = nullptr;
    SteadyWaitClock wait;
    AfterUnlockServices services({.port = &run.port, .clock = &clock, .wait_clock = &wait,
                                  .schedule = [&](const std::filesystem::path&) -> std::unique_ptr<ToastSchedule> {
                                      auto made = std::make_unique<MemoryToastSchedule>();
                                      schedule = made.get();
                                      return made;
                                  }});
    // Set before the start, as the services are started by hand here.
    run.state->data_folder.set(folder.path());
    services.start(*run.state);
    ASSERT_NE(schedule, nullptr);
    // The tag is built from the task's id, which ties the shown reminder to the task added above.
    const std::vector<DeliveredToast> shown{DeliveredToast{"task-" + task.to_string(), std::string(kToastGroup)}};
    services.shutdown();  // the passes below run here, one at a time
    // Puts the reminder on screen by hand, and the first pass then shows that it stays while the
    // setting is unchanged.
    ASSERT_TRUE(put_delivered(*schedule, shown));
    services.run_reminder_pass(*run.state);
    ASSERT_EQ(schedule->delivered().value(), shown) << "an active task's reminder stays while nothing changed";

    // The change goes through the page's own command, so the pass has to notice it by itself.
    run.ok("save_settings", {{"settings", {{"private_reminders", true}}}});
    services.run_reminder_pass(*run.state);
    EXPECT_TRUE(schedule->delivered().value().empty()) << "the shown reminder is taken back to come again private";
    // Put back to check that a second pass doesn't take it away again.
    ASSERT_TRUE(put_delivered(*schedule, shown));
    services.run_reminder_pass(*run.state);
    EXPECT_EQ(schedule->delivered().value(), shown) << "once only";
}

}  // namespace
}  // namespace orvane::shell
