/*
 * Writes tasks through the database object and checks what it stores, refuses, retimes and logs. A
 * test builds a task, write hands it over through the callback of write_task, and the result is
 * compared with a later load or with row counts. The database shares its zone provider with the
 * fixture, so a test can change the computer's zone while the file is open, and it logs into a
 * capture that tests can read. Direct SQL through run changes rows without the write path, which
 * shows what a load or a move relies on.
 */
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <date/tz.h>

#include "db_test_support.hpp"
#include "orvane/db/database_files.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/settable_time_zone.hpp"
#include "orvane/domain/time/zones.hpp"
#include "repeat/reminders.hpp"

namespace orvane::db::testing {
namespace {

using domain::CivilDate;
using domain::CivilDateTime;
using domain::Timestamp;

// The façade's task writes on a real encrypted file opened in a zone of the
// test's choosing, with its log read back.
class TaskWrites : public DatabaseTest {
protected:
    // Can be called again within a test to open the database in another zone, with a new provider
    // each time.
    void open(const char* zone) {
        zones = std::make_shared<base::SettableTimeZoneProvider>(std::string(zone));
        OpenOptions options;
        options.env = log.env();
        options.zones = zones;
        DatabaseTest::open(options);
    }
    void SetUp() override { open("UTC"); }
    // The database logs into `log`, which goes first.
    void TearDown() override { db.reset(); }

    // The fixed instant is 2025-03-10 12:00 UTC. No id is set here, because write passes it
    // separately.
    static domain::Task task_titled(std::string title) {
        domain::Task t;
        t.title = std::move(title);
        t.created_at = t.updated_at = *Timestamp::from_unix(1741608000, 0);
        t.device_id = "client-app";
        t.version = 1;
        t.order_key = "0|hzzzzz:";
        return t;
    }
    // The callback ignores the stored task it is offered, so the same call creates a task or
    // overwrites one. Leaving tags out passes no tag list at all, which differs from passing an
    // empty one.
    DbResult<std::optional<domain::Task>> write(const base::Uuid& id, domain::Task task,
                                                std::optional<std::vector<std::string>> tags = std::nullopt) {
        return db->write_task(id, "#7c8c74", [&](const std::optional<domain::Task>&) {
            return std::optional(Database::TaskWrite{task, tags});
        });
    }
    LogCapture log;
    std::shared_ptr<base::SettableTimeZoneProvider> zones;
};

TEST_F(TaskWrites, FloatingTimesSavedInTheComputersZoneStayPutUntilTheZoneChanges) {
    // Days on either side of each zone's clock change in spring 2025.
    struct Case {
        const char* zone;
        CivilDate before, after;
    };
    // The offset differs between the two days: 09:00 in Berlin is 08:00 UTC on 29 March and 07:00
    // UTC on 31 March. Using one offset for both would move a reminder by an hour. Sydney covers
    // the change in the other direction.
    const Case cases[] = {
        {"Europe/Berlin", *domain::new_civil_date(2025, 3, 29), *domain::new_civil_date(2025, 3, 31)},
        {"America/New_York", *domain::new_civil_date(2025, 3, 8), *domain::new_civil_date(2025, 3, 10)},
        {"Australia/Sydney", *domain::new_civil_date(2025, 4, 5), *domain::new_civil_date(2025, 4, 7)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        open(c.zone);
        const auto* zone = base::find_time_zone(c.zone);
        ASSERT_NE(zone, nullptr);
        std::vector<domain::Task> saved;
        for (const auto day : {c.before, c.after}) {
            // As the save makes them: the instants of local times in the computer's zone.
            auto t = task_titled("Due");
            t.due_local = CivilDateTime{day, *domain::new_civil_time(23, 59, 59)};
            t.due_date = domain::resolve_local(*t.due_local, zone).first;
            t.reminder_local = CivilDateTime{day, *domain::new_civil_time(9, 0, 0)};
            t.reminder_at = domain::resolve_local(*t.reminder_local, zone).first;
            // This task gives no reminder of its own: the write derives it from the scheduled time
            // and the lead, 09:30 less 30 minutes, so 09:00 local time.
            auto led = task_titled("Led");
            led.do_date = day;
            led.scheduled_time = "09:30";
            led.reminder_lead_minutes = 30;
            for (auto* task : {&t, &led}) {
                auto w = write(*base::Uuid::new_v4(), *task);
                ASSERT_TRUE(w && *w) << (w ? "none" : to_string(w.error()));
                saved.push_back(**w);
            }
        }
        // Tasks are saved in pairs for each day, so index 1 is the derived reminder on the day
        // before the change.
        EXPECT_EQ(saved[1].reminder_at, domain::resolve_local(*saved[1].reminder_local, zone).first);
        // Compares with what the writes returned, not with the tasks passed in, so derived
        // reminders are covered too.
        const auto expect_kept = [&] {
            for (const auto& s : saved) {
                auto now = db->load_task(s.id);
                ASSERT_TRUE(now && *now);
                EXPECT_EQ((*now)->due_date, s.due_date);
                EXPECT_EQ((*now)->reminder_at, s.reminder_at);
                EXPECT_EQ((*now)->reminder_local, s.reminder_local);
            }
        };
        // Retiming for the zone the tasks were saved in has to run and still write nothing; a
        // count above 0 would mean the save and the retiming resolve local times differently.
        auto first = db->retime_floating_tasks(std::string(c.zone));
        ASSERT_TRUE(first);
        ASSERT_TRUE(std::holds_alternative<RetimeRan>(*first));
        EXPECT_EQ(std::get<RetimeRan>(*first).written, 0);
        expect_kept();

        // Travel: the wall-clock times stay, the instants follow the new zone.
        zones->set("Asia/Tokyo");
        auto moved = db->retime_floating_tasks(std::string("Asia/Tokyo"));
        ASSERT_TRUE(moved && std::holds_alternative<RetimeRan>(*moved));
        // All four tasks move, two for each of the two days.
        EXPECT_EQ(std::get<RetimeRan>(*moved).written, 4);
        const auto* tokyo = base::find_time_zone("Asia/Tokyo");
        // The local reminder stays at 09:00 while its instant becomes that of 09:00 in Tokyo,
        // which is 00:00 UTC.
        for (const auto& s : saved) {
            auto now = db->load_task(s.id);
            ASSERT_TRUE(now && *now);
            EXPECT_EQ((*now)->reminder_local, s.reminder_local);
            EXPECT_EQ((*now)->reminder_at, domain::resolve_local(*s.reminder_local, tokyo).first);
        }
        // The database is closed before its files go. SQLite's -wal and -shm companions must go
        // with the main file, so the next zone starts empty and its count is again 4.
        db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove_all(file().string() + suffix);
    }
}

TEST_F(TaskWrites, TextsThatAreNotUtf8AreRefusedAndNothingIsStored) {
    // The bytes FF and FE never occur in valid UTF-8, wherever they stand.
    const std::string bad = "Pay \xff\xfe rent";
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing; the bad text
        // comes in as an argument.
        void (*spoil)(domain::Task&, const std::string&);
        bool in_tags;
    };
    const Case cases[] = {
        {"title", [](domain::Task& t, const std::string& b) { t.title = b; }, false},
        {"description", [](domain::Task& t, const std::string& b) { t.description = b; }, false},
        {"scheduled time", [](domain::Task& t, const std::string& b) { t.scheduled_time = b; }, false},
        {"step title",
         [](domain::Task& t, const std::string& b) {
             // The check has to reach texts nested in the task, not only its own columns.
             domain::Subtask s;
             s.id = *base::Uuid::new_v4();
             s.title = b;
             s.created_at = t.created_at;
             t.subtasks.push_back(s);
         },
         false},
        {"tag name", [](domain::Task&, const std::string&) {}, true},
    };
    for (const auto& c : cases) {
        auto t = task_titled("Fine");
        c.spoil(t, bad);
        std::optional<std::vector<std::string>> tags;
        // A valid tag stands before the bad one, so the count of 0 tags below also shows that the
        // valid one was not left behind.
        if (c.in_tags) tags = std::vector<std::string>{"home", bad};
        auto w = write(*base::Uuid::new_v4(), t, tags);
        ASSERT_FALSE(w) << c.name;
        EXPECT_TRUE(w.error().is_validation()) << c.name;
        EXPECT_NE(w.error().message.find("is not valid UTF-8"), std::string::npos) << w.error().message;
    }
    // The list name is fine and only the task is bad, so the refusal must also undo the list made
    // for it.
    auto listed = db->create_task_in_named_list("Home", "#b38865", "#7c8c74", [&](const domain::List&) {
        return Database::TaskWrite{task_titled(bad), std::nullopt};
    });
    ASSERT_FALSE(listed);
    EXPECT_TRUE(listed.error().is_validation());
    auto kept = task_titled("Kept");
    auto stored = write(*base::Uuid::new_v4(), kept);
    ASSERT_TRUE(stored && *stored);
    // Spoiling a stored task tests the overwrite as well as the insert: it is refused, and the row
    // keeps its old title.
    auto spoiled = **stored;
    spoiled.title = bad;
    auto respoiled = write(spoiled.id, spoiled);
    ASSERT_FALSE(respoiled);
    EXPECT_TRUE(respoiled.error().is_validation());

    // The one task is the valid one; each refused write had an id of its own and would have shown
    // up as an extra row.
    EXPECT_EQ(count("SELECT count(*) FROM tasks"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tags"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM lists WHERE name = 'Home'"), 0);
    auto live = db->live_tasks();
    ASSERT_TRUE(live);
    ASSERT_EQ(live->size(), 1u);
    EXPECT_EQ(live->front().title, "Kept");
}

TEST_F(TaskWrites, AFreshFilesFullLoadReadsTheChildrenDigest) {
    // Looks the digest up by name in the schema, so the rest of the test cannot pass on a file
    // that lacks it.
    EXPECT_EQ(count("SELECT count(*) FROM sqlite_master WHERE name = 'task_children_digest'"), 1);
    auto t = task_titled("With children");
    domain::Subtask s;
    s.id = *base::Uuid::new_v4();
    s.title = "Step";
    s.created_at = t.created_at;
    t.subtasks.push_back(s);
    const auto id = *base::Uuid::new_v4();
    ASSERT_TRUE(write(id, t, std::vector<std::string>{"home"}));
    auto live = db->live_tasks();
    ASSERT_TRUE(live && live->size() == 1);
    EXPECT_EQ(live->front().subtasks.size(), 1u);
    EXPECT_EQ(live->front().tag_ids.size(), 1u);
    // What the digest says is what the load gives: it did not search the child tables.
    run("UPDATE task_children_digest SET steps = '' WHERE task_id = '" + id.to_string() + "'");
    // The step's own row is still there, but the load reports none, as the digest's steps were
    // blanked. The tag stays because only that column was changed.
    live = db->live_tasks();
    ASSERT_TRUE(live && live->size() == 1);
    EXPECT_TRUE(live->front().subtasks.empty());
    EXPECT_EQ(live->front().tag_ids.size(), 1u);
}

TEST_F(TaskWrites, AnUnreadableTimeOfDayIsLoggedOnceByTheWriteAndByTheRepeatsMove) {
    // The warning is written once a run, so each path runs in a process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Matches both text and target, so other log lines do not count. Each child process starts at
    // 0.
    const auto warned = [&] {
        std::size_t n = 0;
        for (const auto& line : log.sink->lines())
            if (line.message == "a task's scheduled time doesn't read as HH:MM; its reminder counts from 09:00" &&
                line.target == "orvane_db::reminders")
                ++n;
        return n;
    };
    // "2pm" is not HH:MM, so the reminder counts from 09:00: less the 15 minutes of lead it falls
    // at 08:45 on 10 March. The rule gives the completion in the second child a later date to move
    // to.
    auto t = task_titled("Stretch");
    t.do_date = *domain::new_civil_date(2025, 3, 10);
    t.scheduled_time = "2pm";
    t.reminder_lead_minutes = 15;
    t.recurrence_rule = domain::RecurrenceRule{domain::RecurrenceMode{domain::AfterCompletionMode{1}}, std::nullopt,
                                               "every day"};
    const auto id = *base::Uuid::new_v4();
    // Each child ends with std::exit, which unwinds nothing: it takes the
    // folder its own run of the test made away first.
    const auto leave = [this](int code) {
        db.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir.path(), ignored);
        std::exit(code);
    };
    // The parent judges a child by its exit code, so a failed check has to end in code 1, with its
    // reason on stderr.
    const auto fail = [&](const char* what) {
        std::cerr << what << "\n";
        leave(1);
    };

    // The threadsafe style runs the test again from its start in each child, so every child has
    // its own file and an unused warning. This one writes the same task twice: the first write
    // warns, the second must stay silent.
    EXPECT_EXIT(
        {
            auto w = write(id, t);
            if (!w || !*w) fail("the write failed");
            if ((*w)->reminder_local != (CivilDateTime{*t.do_date, *domain::new_civil_time(8, 45, 0)}))
                fail("the reminder does not count from 09:00");
            if (warned() != 1) fail("the write did not warn once");
            if (!write(id, t)) fail("the second write failed");
            if (warned() != 1) fail("the second write warned again");
            leave(0);
        },
        ::testing::ExitedWithCode(0), "");

    // Completing it moves the repeat on and derives its reminder again.
    EXPECT_EXIT(
        {
            domain::Task readable = t;
            readable.scheduled_time = "14:00";
            if (!write(id, readable)) fail("the write failed");
            run("UPDATE tasks SET scheduled_time = '2pm' WHERE id = '" + id.to_string() + "'");
            if (warned() != 0) fail("a readable time warned");
            auto done = db->toggle_task(id, std::nullopt, *Timestamp::from_unix(1741608000, 0), *t.do_date);
            if (!done || !*done) fail("the completion failed");
            if ((*done)->do_date == t.do_date) fail("the repeat did not move on");
            if (warned() != 1) fail("the repeat's move did not warn once");
            leave(0);
        },
        ::testing::ExitedWithCode(0), "");

    // The first unreadable time of the run uses the warning up, whether or
    // not that derive had a logger to write it.
    EXPECT_EXIT(
        {
            domain::Task quiet = t;
            reminders::derive(quiet, StoreZoneResolver(nullptr));
            if (!write(id, t)) fail("the write failed");
            if (warned() != 0) fail("a second unreadable time of the run warned");
            leave(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace orvane::db::testing
