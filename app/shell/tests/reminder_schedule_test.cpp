/*
 * Follows a reminder from its toast document to its delivery: the XML text and the id hashed from
 * it, the quiet hours, the pass that brings the queued toasts in line with the tasks, the removal
 * of toasts already shown, and the schedule kept in a file. A pass compares ids, so a change in
 * text, time or focus shows up as a different id and the queued entry is replaced. The tests run
 * on fixed times and fake notifiers, mostly with schedules in memory. PassFixture holds the
 * settings and tasks that a pass reads, so a test changes those and runs again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/i18n/environment.hpp"
#include "orvane/shell/reminders/reminder_schedule.hpp"
#include "orvane/shell/reminders/toast_schedule.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "orvane/testing/reminder_toast_entry.hpp"
#include "orvane/testing/test_toast_schedule.hpp"

namespace orvane::shell {
namespace {

using domain::Timestamp;

// Dereferences without a check, so the seconds must be within the range Timestamp accepts.
Timestamp at(std::int64_t s) { return *Timestamp::from_unix(s); }

// 2024-01-10T12:00:00Z, a Wednesday.
constexpr std::int64_t kNow = 1704888000;
// The two ids end in different digits, which FailingAdds uses to refuse one task and let the other
// through.
constexpr char kTaskA[] = "11111111-1111-4111-8111-111111111111";
constexpr char kTaskB[] = "22222222-2222-4222-8222-222222222222";

// Without a reminder time reminder_at stays empty. The other fields keep their defaults, so the
// task is neither locked nor an urgent alarm until a test says so.
domain::Task task(const char* id, std::string title, std::optional<std::int64_t> reminder) {
    domain::Task t;
    t.id = *base::Uuid::parse(id);
    t.title = std::move(title);
    if (reminder) t.reminder_at = at(*reminder);
    return t;
}

// l10n is built from env and source, so both have to stay declared before it. The locale is fixed
// to US English because the expected documents contain English texts.
struct L10n {
    i18n::FixedEnvironment env;
    i18n::FixedLocaleSource source;
    i18n::Localisation l10n{env, source};
    // Detection runs on first use, after this.
    L10n() {
        source.ui_languages = {"en-US"};
        source.locale_name = "en_US";
    }
};

// The ids of the selection are the minutes to snooze, with 10 chosen at first, and hint-inputId
// ties the snooze button to that selection. The empty content lets Windows put its own labels on
// the two system buttons.
const std::string kSnooze =
    R"(<actions><input id="snoozeTime" type="selection" defaultInput="10">)"
    R"(<selection id="5" content="5 minutes"/><selection id="10" content="10 minutes"/>)"
    R"(<selection id="30" content="30 minutes"/><selection id="60" content="1 hour"/></input>)"
    R"(<action activationType="system" arguments="snooze" hint-inputId="snoozeTime" content=""/>)"
    R"(<action activationType="system" arguments="dismiss" content=""/></actions>)";

TEST(ToastDocument, EachKindIsWrittenByteForByte) {
    L10n t;
    // The title holds the five characters that XML escapes and a bell character, U+0007. XML 1.0
    // does not allow that one even when escaped, so the expected text simply lacks it.
    ToastEntry e{"task-x", "Call <b> & \"co\" 'now'\x07", "Reminder", "orvane-todo://task/x", at(kNow), false, false,
                 ToastKind::reminder};
    // The start tag is left open here: reminders and alarms add a scenario attribute, check-ins
    // none, and visual begins with the closing bracket.
    const std::string head = R"(<toast launch="orvane-todo://task/x" activationType="protocol")";
    const std::string visual =
        R"(><visual><binding template="ToastGeneric"><text>Call &lt;b&gt; &amp; &quot;co&quot; &apos;now&apos;</text><text>Reminder</text></binding></visual>)";
    struct Case {
        ToastKind kind;
        bool silent;
        std::string expected;
    } cases[] = {
        {ToastKind::reminder, false,
         head + R"( scenario="reminder")" + visual + R"(<audio src="ms-winsoundevent:Notification.Reminder"/>)" + kSnooze + "</toast>"},
        {ToastKind::reminder, true, head + R"( scenario="reminder")" + visual + R"(<audio silent="true"/>)" + kSnooze + "</toast>"},
        // An alarm never goes silent.
        {ToastKind::alarm, true,
         head + R"( scenario="alarm")" + visual +
             R"(<audio src="ms-winsoundevent:Notification.Looping.Alarm" loop="true"/>)" + kSnooze + "</toast>"},
        {ToastKind::check_in, false, head + visual + "</toast>"},
        {ToastKind::check_in, true, head + visual + R"(<audio silent="true"/>)" + "</toast>"},
    };
    // Only kind and silent change between cases, so a difference in the text comes from them.
    // Check-ins carry no snooze actions, and no audio element unless they are silent.
    for (const auto& c : cases) {
        e.kind = c.kind;
        e.silent = c.silent;
        EXPECT_EQ(make_toast_xml(e, snooze_actions_xml(t.l10n)), c.expected) << toast_kind_name(c.kind) << " silent=" << c.silent;
    }
}

TEST(ToastIds, HashAndTimeCodeFollowTheDocumentTimeAndFocus) {
    // The code is the time in base 36, cut to its last six digits. 36 gives 10 in that base, 36^6
    // = 2176782336 wraps round to 000000, and -1 wraps to the highest code, zzzzzz.
    EXPECT_EQ(base36_time_code(0), "000000");
    EXPECT_EQ(base36_time_code(36), "000010");
    EXPECT_EQ(base36_time_code(2176782336), "000000");
    EXPECT_EQ(base36_time_code(-1), "zzzzzz");
    EXPECT_EQ(base36_time_code(1700000000), "s44we8");
    // FNV-1a of "a" is af63dc4c8601ec8c.
    EXPECT_EQ(toast_id("a", 0, false), "8601ec8c000000");
    // The parts are the low 32 bits of the hash as eight hex digits, ce05099b, then the time code
    // s44we8, then a q for focus. For "a" above, the low half of the hash is 8601ec8c.
    EXPECT_EQ(toast_id("<toast/>", 1700000000, true), "ce05099bs44we8q");
    // The legacy form has twelve characters and no focus mark. It still matters because a due
    // entry queued under such an id has to be recognised.
    EXPECT_EQ(legacy_toast_id("<toast/>", 1700000000), "140e980bca14");
}

TEST(QuietHours, WindowsWithinADayAcrossMidnightAndDegenerate) {
    db::AppSettings s;
    s.quiet_hours_enabled = true;
    const auto* utc = base::find_time_zone("UTC");
    // The start belongs to the window and the end does not: 09:00 is quiet, 17:00 is not. A start
    // later than the end crosses midnight, equal times make an empty window, and a time that
    // cannot be read, such as 25:00 or 17:0x, switches the window off. An hour with a single digit
    // is accepted.
    struct Case {
        const char* start;
        const char* end;
        std::int64_t second_of_day;
        bool quiet;
    } cases[] = {
        {"21:00", "07:30", 23 * 3600, true},     {"21:00", "07:30", 6 * 3600, true},
        {"21:00", "07:30", 7 * 3600 + 1800, false}, {"21:00", "07:30", 20 * 3600 + 3599, false},
        {"09:00", "17:00", 9 * 3600, true},      {"09:00", "17:00", 17 * 3600, false},
        {"08:00", "08:00", 8 * 3600, false},     {"25:00", "07:00", 3 * 3600, false},
        {"9:00", "17:00", 12 * 3600, true},      {"09:00", "17:0x", 12 * 3600, false},
    };
    for (const auto& c : cases) {
        s.quiet_hours_start = c.start;
        s.quiet_hours_end = c.end;
        // kNow is noon UTC, so taking off 12 hours gives midnight, and second_of_day counts from
        // there in the zone used here.
        EXPECT_EQ(in_quiet_hours(s, at(kNow - 12 * 3600 + c.second_of_day), utc), c.quiet)
            << c.start << "-" << c.end << " at " << c.second_of_day;
    }
    // Noon lies inside 00:00 to 23:59, so only the switch can make this false.
    s.quiet_hours_enabled = false;
    s.quiet_hours_start = "00:00";
    s.quiet_hours_end = "23:59";
    EXPECT_FALSE(in_quiet_hours(s, at(kNow), utc));
}

// Shares one schedule, one set of settings and one task list among the runs of a test, so a second
// run() meets what the first one queued. The settings start at their defaults.
struct PassFixture : ::testing::Test {
    L10n t;
    CountingToastSchedule schedule;
    std::shared_ptr<base::CaptureLogSink> capture = std::make_shared<base::CaptureLogSink>();
    std::shared_ptr<base::LogRouter> router = std::make_shared<base::LogRouter>();
    const date::time_zone* zone = base::find_time_zone("Europe/Berlin");
    db::AppSettings settings;
    std::vector<domain::Task> tasks;

    PassFixture() { router->add_sink(capture); }
    // The pass refers to the fixture's schedule and texts and does not own them, so it must not
    // outlive the fixture.
    ReminderPass pass() { return {schedule, t.l10n, zone, base::Logger(router, "orvane_app_lib::reminders")}; }
    ToastResult run(std::int64_t now = kNow, bool focus = false, bool clear = false) {
        return sync_reminder_toasts(pass(), tasks, settings, at(now), focus, clear);
    }
    // Builds the id the way the pass is expected to: entry, document, hash. It reads the settings
    // at the time of the call, so change them first if the id should reflect them.
    std::string id_for(const domain::Task& task, std::int64_t when, bool focus = false) {
        auto e = reminder_toast_entry(task, settings, at(when), zone, t.l10n);
        return toast_id(make_toast_xml(e, snooze_actions_xml(t.l10n)), when, focus);
    }
};

TEST_F(PassFixture, QueuesFutureRemindersOnlyAndAnUnchangedScheduleWritesNothing) {
    // The first reminder is still ahead, but at 4 seconds too close to be queued; only the one an
    // hour away is.
    tasks = {task(kTaskA, "Soon", kNow + 4), task(kTaskB, "Later", kNow + 3600)};
    ASSERT_TRUE(run());
    auto queued = schedule.list_scheduled().value();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].tag, std::string("task-") + kTaskB);
    EXPECT_EQ(queued[0].id, id_for(tasks[1], kNow + 3600));
    EXPECT_EQ(queued[0].group, "orvane");
    EXPECT_EQ(queued[0].at_seconds, kNow + 3600);
    EXPECT_FALSE(queued[0].suppress_popup);

    // The id depends on the reminder's time and not on the time of the pass, so one second later
    // it is the same and nothing needs writing.
    const auto writes = schedule.persisted;
    ASSERT_TRUE(run(kNow + 1));
    EXPECT_EQ(schedule.persisted, writes);
}

TEST_F(PassFixture, AnEditedTitleOrFocusReplacesTheQueuedEntry) {
    tasks = {task(kTaskA, "Before", kNow + 3600)};
    ASSERT_TRUE(run());
    // The title is part of the hashed document, so the new id no longer matches the queued one.
    // The single entry left shows that the old one was withdrawn and not kept beside it.
    tasks[0].title = "After";
    ASSERT_TRUE(run());
    auto queued = schedule.list_scheduled().value();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].title, "After");

    // Focus leaves the document alone but adds the q to the id, which is enough to have the entry
    // replaced. Switching focus off again brings back the id without it.
    ASSERT_TRUE(run(kNow, true));
    queued = schedule.list_scheduled().value();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(queued[0].id.ends_with("q"));
    EXPECT_TRUE(queued[0].suppress_popup);
    ASSERT_TRUE(run(kNow, false));
    EXPECT_FALSE(schedule.list_scheduled().value()[0].id.ends_with("q"));
}

TEST_F(PassFixture, QuietHoursSilenceRemindersDropCheckInsAndSpareAlarms) {
    settings.quiet_hours_enabled = true;  // 21:00 to 07:30 Berlin time
    settings.checkins_enabled = true;
    settings.morning_digest_enabled = true;
    // 06:00 falls inside the quiet hours, so the morning check-in is left out on each day and the
    // queue holds the two tasks alone.
    settings.morning_digest_time = "06:00";
    settings.evening_digest_enabled = false;
    // 23:00 in Berlin (UTC+1 in January) on the 10th.
    const std::int64_t late = kNow + 10 * 3600;
    // Both ring in the same second, so the urgent flag alone decides between them.
    tasks = {task(kTaskA, "Quiet one", late), task(kTaskB, "Loud one", late)};
    tasks[1].is_urgent_alarm = true;
    ASSERT_TRUE(run());
    auto queued = schedule.list_scheduled().value();
    ASSERT_EQ(queued.size(), 2u);
    // A quiet reminder is still queued, only without its popup, while the alarm keeps its popup.
    EXPECT_TRUE(queued[0].suppress_popup);
    EXPECT_EQ(queued[1].kind, ToastKind::alarm);
    EXPECT_FALSE(queued[1].suppress_popup);
}

TEST_F(PassFixture, CheckInsCoverSevenDaysFromTodayWhenAhead) {
    settings.checkins_enabled = true;
    settings.morning_digest_enabled = true;   // 08:30: today's has passed (13:00 Berlin)
    settings.midday_digest_enabled = true;    // 13:30: today's is ahead
    settings.evening_digest_enabled = true;   // 17:30
    // With sound off the check-ins are queued as silent, though they still appear.
    settings.sound_enabled = false;
    ASSERT_TRUE(run());
    auto queued = schedule.list_scheduled().value();
    // The days run from the 10th to the 16th. Morning has 6 left because today's is past, midday
    // and evening have 7 each: 6 + 7 + 7 = 20. They are listed by kind and then by day, so midday
    // starts at index 6 and evening at 13.
    ASSERT_EQ(queued.size(), 20u);
    EXPECT_EQ(queued[0].tag, "morning-20240111");
    EXPECT_EQ(queued[5].tag, "morning-20240116");
    EXPECT_EQ(queued[6].tag, "midday-20240110");
    EXPECT_EQ(queued[6].launch, "orvane-todo://ritual/midday");
    EXPECT_EQ(queued[6].at_seconds, kNow + 1800);
    EXPECT_EQ(queued[6].kind, ToastKind::check_in);
    EXPECT_TRUE(queued[6].silent);
    EXPECT_EQ(queued[19].tag, "evening-20240116");
}

TEST_F(PassFixture, CheckInInAClockChangeGapLandsPastIt) {
    // 2024-03-31 02:30 does not exist in Berlin; it lands at 03:30 CEST,
    // 01:30 UTC.
    settings.checkins_enabled = true;
    settings.morning_digest_enabled = true;
    settings.morning_digest_time = "02:30";
    settings.evening_digest_enabled = false;
    // It is 13:00 in Berlin, so 02:30 on the 30th is past and the first check-in ahead falls into
    // the gap on the 31st. 01:30 UTC is 13.5 hours on: 1711800000 + 48600 = 1711848600.
    const std::int64_t march30_noon = 1711800000;  // 2024-03-30T12:00:00Z
    ASSERT_TRUE(run(march30_noon));
    auto queued = schedule.list_scheduled().value();
    ASSERT_FALSE(queued.empty());
    EXPECT_EQ(queued[0].tag, "morning-20240331");
    EXPECT_EQ(queued[0].at_seconds, 1711848600);
}

TEST_F(PassFixture, OtherGroupsStayUnlessRemindersArePrivate) {
    ASSERT_TRUE(schedule.add({"other", "x", "elsewhere", kNow + 100}));
    // This entry is in the pass's own group but belongs to no task, so it is withdrawn, while the
    // one in another group is left.
    ASSERT_TRUE(schedule.add({"task-gone", "y", "orvane", kNow + 100}));
    ASSERT_TRUE(run());
    auto queued = schedule.list_scheduled().value();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].tag, "other");
    // With private reminders on, the pass empties the queue of other groups' entries as well.
    settings.private_reminders = true;
    ASSERT_TRUE(run());
    EXPECT_TRUE(schedule.list_scheduled().value().empty());
}

// The entry about to ring (tag due) is left alone unless it is wrong.
TEST_F(PassFixture, DueReminderDecisionTable) {
    const std::int64_t due = kNow + 3;
    struct Case {
        const char* name;
        // Says how the queued entry X got its id: by the present recipe, by the legacy one, or as
        // a text that neither would produce.
        enum { current, legacy, foreign } id_kind;
        // X fits when its id can be rebuilt from the task's public texts. A fitting X stays only
        // if it rings in the right second and those texts may be shown. One that does not fit
        // cannot be judged by its id, so it stays unless reminders are private.
        std::int64_t queued_at;  // X's delivery second
        bool private_reminders;
        bool locked;
        bool stays;
    } cases[] = {
        {"fits, other second", Case::current, due - 60, false, false, false},
        {"fits, other second, private", Case::current, due - 60, true, false, false},
        {"legacy fits, other second", Case::legacy, due - 60, false, false, false},
        {"fits, same second, not private", Case::current, due, false, false, true},
        {"legacy fits, same second, not private", Case::legacy, due, false, false, true},
        {"fits, same second, private, public texts", Case::current, due, true, false, false},
        {"fits, same second, locked task", Case::current, due, false, true, false},
        {"no fit, not private", Case::foreign, due - 60, false, false, true},
        {"no fit, private", Case::foreign, due, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryToastSchedule fresh;
        auto p = pass();
        ReminderPass here{fresh, p.l10n, p.zone, p.log};
        // The fixture's settings outlive each round of the loop, so the private flag of the case
        // before has to be cleared.
        settings = {};
        tasks = {task(kTaskA, "Ring", due)};
        // X was queued with the public texts.
        auto doc_entry = reminder_toast_entry(tasks[0], settings, at(c.queued_at), zone, t.l10n);
        const auto doc = make_toast_xml(doc_entry, snooze_actions_xml(t.l10n));
        std::string id = c.id_kind == Case::current  ? toast_id(doc, c.queued_at, false)
                         : c.id_kind == Case::legacy ? legacy_toast_id(doc, c.queued_at)
                                                     : std::string("somethingelse");
        ASSERT_TRUE(fresh.add({doc_entry.tag, id, "orvane", c.queued_at}));
        // Set only after the document and id were made, so X carries the public texts while the
        // pass already sees a private or locked task.
        settings.private_reminders = c.private_reminders;
        tasks[0].is_locked = c.locked;
        ASSERT_TRUE(sync_reminder_toasts(here, tasks, settings, at(kNow), false, false));
        auto left = fresh.list_scheduled().value();
        // Comparing the id as well as the count tells an entry that was left alone from one that
        // was replaced.
        EXPECT_EQ(left.size() == 1 && left[0].id == id, c.stays);
        // Nothing rings twice: a withdrawn due entry is not queued again.
        EXPECT_LE(left.size(), 1u);
    }
}

TEST_F(PassFixture, ADueEntryAlreadyPrivateStays) {
    // Set before id_for, so the queued id is that of the private texts. It then matches what the
    // pass expects, and the due entry is left to ring.
    settings.private_reminders = true;
    tasks = {task(kTaskA, "Ring", kNow + 3)};
    const auto id = id_for(tasks[0], kNow + 3);
    ASSERT_TRUE(schedule.add({std::string("task-") + kTaskA, id, "orvane", kNow + 3}));
    ASSERT_TRUE(run());
    ASSERT_EQ(schedule.list_scheduled().value().size(), 1u);
    EXPECT_EQ(schedule.list_scheduled().value()[0].id, id);
}

TEST_F(PassFixture, ClearingDeliveredRemovesOnlyFinishedTaskReminders) {
    const std::string a = std::string("task-") + kTaskA, b = std::string("task-") + kTaskB;
    // put_delivered replaces the whole record, so each later call starts the next step from a
    // known state.
    ASSERT_TRUE(put_delivered(schedule, {{a, "orvane"}, {b, "orvane"}, {"morning-20240110", "orvane"}, {"task-z", "other"}}));
    std::vector<std::string> task_tags{a, b};
    std::vector<std::string> cleared{b};
    // The tags passed are those of open tasks. b is not among them and goes; a, the check-in and
    // the entry of the other group make the 3 that stay.
    ASSERT_TRUE(clear_finished_toasts(schedule, nullptr, std::vector<std::string>{a}, {}));
    EXPECT_EQ(schedule.delivered()->size(), 3u);  // b was finished
    ASSERT_TRUE(put_delivered(schedule, {{a, "orvane"}, {b, "orvane"}}));
    // b is in both lists here: a tag named as cleared goes even though its task is still open.
    ASSERT_TRUE(clear_finished_toasts(schedule, nullptr, task_tags, cleared));
    EXPECT_EQ(*schedule.delivered(), (std::vector<DeliveredToast>{{a, "orvane"}}));

    ASSERT_TRUE(put_delivered(schedule, {{a, "orvane"}}));
    // The last argument asks for the shown toasts to be cleared as well.
    ASSERT_TRUE(run(kNow, false, true));
    EXPECT_TRUE(schedule.delivered()->empty());
}

// Refuses the tag that ends in kTaskA's digits and keeps everything else in memory, so one pass
// meets both a failure and a success.
struct FailingAdds final : MemoryToastSchedule {
    ToastResult add(ScheduledToast t) override {
        if (t.tag.ends_with("1111")) return std::unexpected(std::string("queue full"));
        return MemoryToastSchedule::add(std::move(t));
    }
};

TEST_F(PassFixture, AFailedQueueIsLoggedAndTheRestStillQueued) {
    FailingAdds failing;
    tasks = {task(kTaskA, "Fails", kNow + 100), task(kTaskB, "Works", kNow + 200)};
    auto p = pass();
    auto r = sync_reminder_toasts({failing, p.l10n, p.zone, p.log}, tasks, settings, at(kNow), false, false);
    // The pass reports the error only after it has gone through the remaining tasks, which is why
    // the second one is in the queue.
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "queue full");
    EXPECT_EQ(failing.list_scheduled().value().size(), 1u);
    EXPECT_TRUE(capture->contains("could not queue a Reminder toast: queue full", base::LogLevel::warn));
}

// Plays the notification server: it records what was shown and closed, and gives out ids that
// count up from 1.
struct RecordingNotifier final : platform::Notifier {
    std::vector<std::pair<std::string, std::string>> shown;
    std::vector<std::uint32_t> replaced, closed;
    std::optional<std::string> close_error;
    std::uint32_t last_id = 0;
    std::optional<bool> notifications_allowed() override { return true; }
    std::optional<std::string> show(std::string_view title, std::string_view body) override {
        shown.emplace_back(title, body);
        return std::nullopt;
    }
    base::Result<std::uint32_t, std::string> notify(std::string_view title, std::string_view body,
                                                    std::uint32_t replaces) override {
        shown.emplace_back(title, body);
        replaced.push_back(replaces);
        // A replaced notification keeps its id; 0 means that nothing is replaced, and a new id is
        // used.
        return replaces ? replaces : ++last_id;
    }
    std::optional<std::string> close(std::uint32_t id) override {
        // A failed close is not recorded, so closed lists only the ids that were really taken
        // back.
        if (close_error) return close_error;
        closed.push_back(id);
        return std::nullopt;
    }
    std::optional<std::string> open_settings() override { return std::nullopt; }
};

// What the desktop shows is taken back by the server's id; one the server
// could not be asked about stays recorded for the next pass.
TEST_F(PassFixture, FinishedRemindersAreTakenBackFromTheDesktopByTheirIds) {
    const std::string a = std::string("task-") + kTaskA, b = std::string("task-") + kTaskB;
    RecordingNotifier notifier;
    // The id shown before the user logged in again names another notification now.
    ASSERT_TRUE(put_delivered(schedule, {{a, "orvane", 7}, {b, "orvane", 8}, {"morning-20240110", "orvane", 9},
                                         {"task-z", "other", 10}, {"task-q", "orvane", 11, "an earlier session"}}));
    ASSERT_TRUE(clear_finished_toasts(schedule, &notifier, std::vector<std::string>{a}, {}));
    EXPECT_EQ(notifier.closed, std::vector<std::uint32_t>{8});
    // Of the five entries two are gone: b was closed by its id 8, and task-q was dropped from the
    // record without a close because its id comes from an earlier session.
    EXPECT_EQ(schedule.delivered()->size(), 3u);

    notifier.close_error = "no server";
    const std::vector<std::string> cleared{a};
    // The close fails, so the error is passed on and a stays recorded with its id 7. The same call
    // succeeds below once the server answers.
    auto refused = clear_finished_toasts(schedule, &notifier, std::vector<std::string>{a}, cleared);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "no server");
    EXPECT_EQ(schedule.delivered()->front(), (DeliveredToast{a, "orvane", 7}));
    notifier.close_error.reset();
    ASSERT_TRUE(clear_finished_toasts(schedule, &notifier, std::vector<std::string>{a}, cleared));
    EXPECT_EQ(notifier.closed, (std::vector<std::uint32_t>{8, 7}));

    // Private reminders switched on: everything shown goes, check-ins too.
    auto p = pass();
    p.notifier = &notifier;
    ASSERT_TRUE(sync_reminder_toasts(p, tasks, settings, at(kNow), false, true));
    // The last pass adds 9, the check-in, and 10, which belongs to another group.
    EXPECT_EQ(notifier.closed, (std::vector<std::uint32_t>{8, 7, 9, 10}));
    EXPECT_TRUE(schedule.delivered()->empty());
}

TEST(FileToastSchedule, KeepsTheScheduleAcrossRunsAndDeliversDueEntriesOnce) {
    // The process id keeps test processes that run at the same time apart. The folder is emptied
    // first in case an earlier process with the same id left one behind.
    auto folder = std::filesystem::temp_directory_path() / ("orvane-toasts-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        FileToastSchedule s(folder);
        // The title ends in a byte that is not valid UTF-8. It comes back from the file as U+FFFD,
        // so one bad title does not cost the whole schedule.
        ASSERT_TRUE(s.add({"task-a", "id1", "orvane", 100, false, ToastKind::reminder, "Call \xFF", "Reminder", "l", false}));
        ASSERT_TRUE(s.add({"task-b", "id2", "orvane", 200, true, ToastKind::reminder, "Quiet", "Reminder", "l", true}));
        ASSERT_TRUE(s.add({"task-c", "id3", "orvane", 900}));
        // The first instance commits and goes out of scope, so the next one can know these entries
        // only from the file.
        ASSERT_TRUE(s.commit());
    }
    EXPECT_EQ(std::filesystem::status(folder / "reminder-schedule.json").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    FileToastSchedule again(folder);
    ASSERT_EQ(again.list_scheduled().value().size(), 3u);
    EXPECT_EQ(again.list_scheduled().value()[0].title, "Call \xEF\xBF\xBD");
    RecordingNotifier notifier;
    // The quiet one too: it goes to the notification list without interrupting.
    EXPECT_EQ(deliver_due_toasts(again, notifier, 200, {}), 2u);
    EXPECT_EQ(notifier.shown, (std::vector<std::pair<std::string, std::string>>{{"Call \xEF\xBF\xBD", "Reminder"},
                                                                                 {"Quiet", "Reminder"}}));
    // A delivered entry has left the queue, so a later look at 300 finds nothing more to show.
    EXPECT_EQ(deliver_due_toasts(again, notifier, 300, {}), 0u);
    // Another instance reads the folder, which shows that delivering also saved the shorter queue
    // and the shown ids without a commit from the test.
    FileToastSchedule after(folder);
    ASSERT_EQ(after.list_scheduled().value().size(), 1u);
    // The shown ones keep the server's ids across runs.
    EXPECT_EQ(*after.delivered(), (std::vector<DeliveredToast>{{"task-a", "orvane", 1}, {"task-b", "orvane", 2}}));
    // Shown again, it takes the earlier one's place on the desktop.
    ASSERT_TRUE(after.add({"task-a", "id4", "orvane", 400, false, ToastKind::reminder, "Again", "Reminder", "l", false}));
    EXPECT_EQ(deliver_due_toasts(after, notifier, 400, {}), 1u);
    // The first two replaced nothing, hence 0. The third has the tag task-a, recorded with id 1,
    // so it replaces 1 and keeps that id.
    EXPECT_EQ(notifier.replaced, (std::vector<std::uint32_t>{0, 0, 1}));
    EXPECT_EQ(after.delivered()->back(), (DeliveredToast{"task-a", "orvane", 1}));

    // The temporary stream is closed at the end of the statement, so the text is on disk for the
    // next line. A file that cannot be parsed gives an empty schedule and not an error.
    std::ofstream(folder / "reminder-schedule.json") << "{not json";
    EXPECT_TRUE(FileToastSchedule(folder).list_scheduled().value().empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvane::shell
