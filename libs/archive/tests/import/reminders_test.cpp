/*
 * Checks how time zone texts found in files are resolved, and how a list of alarms is folded into
 * the single reminder a task can hold. Each alarm case builds a task, lets apply_alarm_reminders
 * change it in place, and compares the reminder, its lead, the dates it may have filled in and the
 * note lines for what did not fit. Local times are all in Berlin, and the stored instant has to
 * match the local reminder.
 */
#include "orvane/archive/import/reminders.hpp"

#include <gtest/gtest.h>

#include "orvane/archive/import/import_dates.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

using Rel = AlarmTrigger::Relative;
using Abs = AlarmTrigger::Absolute;

// Dereferences without a check, so pass real calendar dates only.
domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
domain::CivilDateTime local(int y, int mo, int d, int h, int mi) {
    return {day(y, mo, d), *domain::new_civil_time(h, mi, 0)};
}

// Quotes and outer spaces are dropped, Windows zone names match in any case, and a zone name is
// found at the end of a longer path. A text that names no zone gives a null pointer.
TEST(ImportReminders, ZoneTexts) {
    struct Case {
        std::string_view text, zone;
    } cases[] = {
        {" \" Europe/Paris \" ", "Europe/Paris"},
        {"w. europe standard time", "Europe/Berlin"},
        {"/mozilla.org/20050126_1/America/New_York", "America/New_York"},
        {"UTC", "UTC"},
        {"Nowhere", ""},
        {"vendor/Nowhere", ""},
        {"", ""},
    };
    for (const auto& k : cases) {
        const auto* expected = k.zone.empty() ? nullptr : base::find_time_zone(k.zone);
        // Without this check, a machine lacking the zone would have null on both sides and the
        // comparison would pass for nothing.
        if (!k.zone.empty()) { ASSERT_NE(expected, nullptr) << k.zone; }
        EXPECT_EQ(resolve_time_zone(k.text), expected) << k.text;
    }
}

// The state expected after the call, including fields the alarm should leave alone. An empty lead
// means the reminder has no offset in minutes, which differs from a lead of 0.
struct Outcome {
    std::optional<domain::CivilDateTime> reminder;
    std::optional<std::int32_t> lead;
    std::optional<domain::CivilDate> do_date;
    std::optional<std::string> scheduled;
    NoteLines lines;
};

TEST(ImportReminders, AlarmsBecomeOneReminderAndNotes) {
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    auto due_at = [&](int h, int m) { return instant_from_local(local(2024, 3, 5, h, m), berlin); };
    auto abs_at = [&](domain::CivilDateTime l) { return AlarmTrigger{Abs{*instant_from_local(l, berlin)}}; };
    // An all-day task is measured from 09:00. An offset of -1440 is a whole day, so the reminder
    // falls at 09:00 the day before. An offset of -30 counts back from midnight to 23:30, and the
    // lead to 09:00 is then 30 + 540 = 570. An absolute alarm gets a lead only if the task
    // repeats, or a lead of 0 when the task had no date and takes the alarm's. Offsets of 400 days
    // before or two hours after give a reminder without a lead.
    struct Case {
        std::string_view name;
        std::optional<domain::CivilDate> do_date;
        std::optional<std::string> scheduled;
        std::optional<domain::Timestamp> due;
        bool repeats;
        std::vector<AlarmTrigger> alarms;
        Outcome expected;
    } cases[] = {
        {"timed start, -15", day(2024, 3, 5), "09:00", {}, false, {{Rel{-15, false}}},
         {local(2024, 3, 5, 8, 45), 15, day(2024, 3, 5), "09:00", {}}},
        {"all day, -1440", day(2024, 3, 5), {}, {}, false, {{Rel{-1440, false}}},
         {local(2024, 3, 4, 9, 0), 1440, day(2024, 3, 5), {}, {}}},
        {"all day, -30", day(2024, 3, 5), {}, {}, false, {{Rel{-30, false}}},
         {local(2024, 3, 4, 23, 30), 570, day(2024, 3, 5), {}, {}}},
        {"due only, -60 from end", {}, {}, due_at(17, 0), false, {{Rel{-60, true}}},
         {local(2024, 3, 5, 16, 0), 60, day(2024, 3, 5), "17:00", {}}},
        {"absolute, no repeat", day(2024, 3, 5), "09:00", {}, false, {abs_at(local(2024, 3, 5, 8, 45))},
         {local(2024, 3, 5, 8, 45), {}, day(2024, 3, 5), "09:00", {}}},
        {"absolute, repeats", day(2024, 3, 5), "09:00", {}, true, {abs_at(local(2024, 3, 5, 8, 45))},
         {local(2024, 3, 5, 8, 45), 15, day(2024, 3, 5), "09:00", {}}},
        {"400 days before", day(2024, 3, 5), "09:00", {}, true, {{Rel{-400 * 1440, false}}},
         {local(2023, 1, 30, 9, 0), {}, day(2024, 3, 5), "09:00", {}}},
        {"two hours after", day(2024, 3, 5), "09:00", {}, true, {{Rel{120, false}}},
         {local(2024, 3, 5, 11, 0), {}, day(2024, 3, 5), "09:00", {}}},
        {"no dates, absolute", {}, {}, {}, false, {abs_at(local(2024, 3, 5, 7, 10))},
         {local(2024, 3, 5, 7, 10), 0, day(2024, 3, 5), "07:10", {}}},
        {"duplicates and a second", day(2024, 3, 5), "09:00", {}, false,
         {{Rel{-15, false}}, abs_at(local(2024, 3, 5, 8, 45)), abs_at(local(2024, 3, 5, 8, 0))},
         {local(2024, 3, 5, 8, 45), 15, day(2024, 3, 5), "09:00", {"VALARM: 2024-03-05 08:00"}}},
        {"1970 ignored", day(2024, 3, 5), "09:00", {}, false,
         {{Abs{*domain::Timestamp::from_unix(3600)}}}, {{}, {}, day(2024, 3, 5), "09:00", {}}},
        {"nothing to count from", {}, {}, {}, false, {{Rel{-15, false}}}, {{}, {}, {}, {}, {"VALARM: -15 min"}}},
        {"offset past 64 bits", day(2024, 3, 5), {}, {}, false,
         {{Rel{std::numeric_limits<std::int64_t>::min(), false}}},
         {{}, {}, day(2024, 3, 5), {}, {"VALARM: -9223372036854775808 min"}}},
    };
    for (const auto& k : cases) {
        domain::Task task;
        task.do_date = k.do_date;
        task.scheduled_time = k.scheduled;
        task.due_date = k.due;
        // An empty rule is enough, as the cases need only the fact that the task repeats.
        if (k.repeats) task.recurrence_rule = domain::RecurrenceRule{};
        NoteLines lines;
        apply_alarm_reminders(task, k.alarms, "VALARM", berlin, lines);
        EXPECT_EQ(task.reminder_local, k.expected.reminder) << k.name;
        // The two reminder fields must be set or empty together, and the instant must be the local
        // time read in Berlin.
        if (k.expected.reminder)
            EXPECT_EQ(task.reminder_at, instant_from_local(*k.expected.reminder, berlin)) << k.name;
        else
            EXPECT_EQ(task.reminder_at, std::nullopt) << k.name;
        EXPECT_EQ(task.reminder_lead_minutes, k.expected.lead) << k.name;
        EXPECT_EQ(task.do_date, k.expected.do_date) << k.name;
        EXPECT_EQ(task.scheduled_time, k.expected.scheduled) << k.name;
        // The -15 offset and the absolute 08:45 are one moment, so just the 08:00 alarm becomes a
        // line. The 1970 alarm leaves no line, while an offset too large to apply is written out
        // in full.
        EXPECT_EQ(lines, k.expected.lines) << k.name;
    }
}

}  // namespace
}  // namespace orvane::archive
