/*
 * Runs the reminder derivation on hand-built tasks. A reminder with lead minutes is worked out
 * from the task's day and scheduled time, first as a local time and then as an instant through the
 * zone resolver. The result tells whether the task changed, so a second run on the same task gives
 * false. A task's own zone wins over the resolver's default, which serves tasks that have none.
 */
#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/base/log_sinks.hpp"
#include "orvane/testing/capture_log_sink.hpp"
#include "repeat/reminders.hpp"
#include "repeat/repeat_engine_test_support.hpp"

namespace orvane::db {
namespace {

using namespace repeat_engine::testing;
using domain::CivilDateTime;
using domain::Timestamp;

struct LeadCase {
    const char* name;
    std::optional<std::string> scheduled;
    std::int32_t lead;
    CivilDateTime expected;
};

TEST(ReminderDerive, RelativeReminderCountsFromTheDayAndTime) {
    // The lead is taken off the scheduled time on 10 March: 02:00 less 600 minutes is 16:00 on the
    // 9th, and a lead of -10 turns 10:00 into 10:10. A missing or blank time counts as 09:00, so a
    // lead of 30 gives 08:30.
    const LeadCase cases[] = {
        {"fifteen before half past two", "14:30", 15, DT(2025, 3, 10, 14, 15)},
        {"seconds kept", "14:30:45", 0, DT(2025, 3, 10, 14, 30, 45)},
        {"no time counts from nine", std::nullopt, 30, DT(2025, 3, 10, 8, 30)},
        {"blank time counts from nine", "   ", 0, DT(2025, 3, 10, 9, 0)},
        {"ten hours before two lands the day before", "02:00", 600, DT(2025, 3, 9, 16, 0)},
        {"negative lead falls after", "10:00", -10, DT(2025, 3, 10, 10, 10)},
        {"second 60 reads as 59", "07:15:60", 0, DT(2025, 3, 10, 7, 15, 59)},
        {"padded text is trimmed", "  18:05 ", 5, DT(2025, 3, 10, 18, 0)},
    };
    // With no default zone local times read as UTC, so the expected instant has the same figures
    // as the local time.
    const StoreZoneResolver utc(nullptr);
    for (const auto& c : cases) {
        domain::Task t;
        t.do_date = D(2025, 3, 10);
        t.scheduled_time = c.scheduled;
        t.reminder_lead_minutes = c.lead;
        EXPECT_TRUE(reminders::derive(t, utc)) << c.name;
        ASSERT_TRUE(t.reminder_local) << c.name;
        EXPECT_EQ(*t.reminder_local, c.expected) << c.name;
        EXPECT_EQ(t.reminder_at, domain::timestamp_from_civil(c.expected, 0)) << c.name;
        // A second run finds nothing to change.
        EXPECT_FALSE(reminders::derive(t, utc)) << c.name;
    }
}

// No lead minutes are set, which is what makes the reminder absolute. It stays as it is even
// though the task's day is months away from it.
TEST(ReminderDerive, AbsoluteReminderIsLeftAlone) {
    domain::Task t;
    t.do_date = D(2025, 3, 10);
    t.reminder_local = DT(2025, 1, 1, 7, 0);
    t.reminder_at = UTC(2025, 1, 1, 6, 0);
    const auto before = t;
    EXPECT_FALSE(reminders::derive(t, StoreZoneResolver(nullptr)));
    EXPECT_EQ(t, before);
}

// A lead has nothing to count from without a day, so the old local time is cleared instead of
// being left stale.
TEST(ReminderDerive, NoDayClearsTheReminder) {
    domain::Task t;
    t.reminder_lead_minutes = 10;
    t.reminder_local = DT(2025, 3, 10, 8, 50);
    EXPECT_TRUE(reminders::derive(t, StoreZoneResolver(nullptr)));
    EXPECT_FALSE(t.reminder_local);
    EXPECT_FALSE(t.reminder_at);
    EXPECT_FALSE(reminders::derive(t, StoreZoneResolver(nullptr)));
}

TEST(ReminderDerive, PinnedZoneGapsFoldsAndFloatingTasks) {
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    ASSERT_NE(berlin, nullptr);
    struct ZoneCase {
        const char* name;
        std::optional<std::string> zone;
        const date::time_zone* default_zone;
        domain::CivilDate day;
        const char* time;
        Timestamp expected;
    };
    // In the gap row 03:30 CEST is 01:30 UTC. In the fold row the later 02:30 would have been
    // 01:30 UTC instead of 00:30. In July New York is four hours behind UTC, so 09:00 is 13:00 UTC
    // despite the Berlin default; the floating task does use Berlin, two hours ahead, and gets
    // 07:00.
    const ZoneCase cases[] = {
        // 02:30 does not exist on 2025-03-30 in Berlin: it lands at 03:30 CEST.
        {"spring gap", "Europe/Berlin", nullptr, D(2025, 3, 30), "02:30", UTC(2025, 3, 30, 1, 30)},
        // 02:30 happens twice on 2025-10-26: the earlier (CEST) instant is taken.
        {"autumn fold", "Europe/Berlin", nullptr, D(2025, 10, 26), "02:30", UTC(2025, 10, 26, 0, 30)},
        {"pinned summer", "America/New_York", berlin, D(2025, 7, 1), "09:00", UTC(2025, 7, 1, 13, 0)},
        {"floating uses the default zone", std::nullopt, berlin, D(2025, 7, 1), "09:00", UTC(2025, 7, 1, 7, 0)},
    };
    for (const auto& c : cases) {
        domain::Task t;
        t.do_date = c.day;
        t.scheduled_time = c.time;
        t.time_zone = c.zone;
        t.reminder_lead_minutes = 0;
        reminders::derive(t, StoreZoneResolver(c.default_zone));
        EXPECT_EQ(t.reminder_at, c.expected) << c.name;
    }
}

TEST(ReminderDerive, UnknownZoneMovesTheOldMomentWithTheWallClock) {
    domain::Task t;
    t.do_date = D(2025, 3, 11);
    t.scheduled_time = "10:00";
    // No such zone exists, so the new local time cannot be converted. The old pair is used
    // instead: from 09:00 on the 10th to 10:00 on the 11th is 25 hours, and 05:00 UTC plus 25
    // hours is 06:00 UTC the next day.
    t.time_zone = "Mars/Olympus_Mons";
    t.reminder_lead_minutes = 0;
    t.reminder_local = DT(2025, 3, 10, 9, 0);
    t.reminder_at = UTC(2025, 3, 10, 5, 0);
    EXPECT_TRUE(reminders::derive(t, StoreZoneResolver(nullptr)));
    EXPECT_EQ(t.reminder_local, DT(2025, 3, 11, 10, 0));
    EXPECT_EQ(t.reminder_at, UTC(2025, 3, 11, 6, 0));

    // With no old instant there is nothing to shift. The local time still changes, so the result
    // is true, but the instant stays empty.
    t.reminder_at.reset();
    t.do_date = D(2025, 3, 12);
    EXPECT_TRUE(reminders::derive(t, StoreZoneResolver(nullptr)));
    EXPECT_FALSE(t.reminder_at);
}

TEST(ReminderDerive, UnreadableTimeCountsFromNineAndWarnsOnce) {
    auto sink = std::make_shared<base::CaptureLogSink>();
    auto router = std::make_shared<base::LogRouter>();
    router->add_sink(sink);
    const base::Logger log(router, "orvane_db");
    for (const char* text : {"2pm", "25:00", "noon"}) {
        domain::Task t;
        t.do_date = D(2025, 3, 10);
        t.scheduled_time = text;
        t.reminder_lead_minutes = 0;
        reminders::derive(t, StoreZoneResolver(nullptr), log);
        EXPECT_EQ(t.reminder_local, DT(2025, 3, 10, 9, 0)) << text;
    }
    // The once-flag is process-wide: at most one line however many tests ran.
    EXPECT_LE(sink->size(), 1u);
    // This loop may have no lines to check, if the warning was already spent earlier in the same
    // process.
    for (const auto& r : sink->lines()) {
        EXPECT_EQ(r.target, "orvane_db::reminders");
        EXPECT_EQ(r.message, "a task's scheduled time doesn't read as HH:MM; its reminder counts from 09:00");
    }
}

}  // namespace
}  // namespace orvane::db
