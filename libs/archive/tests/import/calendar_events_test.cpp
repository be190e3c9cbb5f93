/*
 * Tests how calendar events turn into busy blocks: which events count, how long a block is, and
 * how series, exceptions and overrides unfold inside a window of dates. Each case is rendered as
 * short text lines, so id, length, date and times are compared in one go. The last test goes
 * through the entry point that derives its window from the current time.
 */
#include "orvane/archive/import/calendar_events.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/patterns.hpp"

namespace orvane::archive {
namespace {

domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }
const ImportLocaleHints kHints{.reference_date = day(2025, 1, 1)};

// Gives every event the same UID "e", which is why ids below begin with it and why repeated events
// need a suffix.
std::string vevent(std::string_view body) { return "BEGIN:VEVENT\nUID:e\n" + std::string(body) + "\nEND:VEVENT\n"; }

// id, minutes, local date and start time of each block.
std::vector<std::string> summary(const std::vector<CalendarBusyBlock>& blocks) {
    std::vector<std::string> out;
    // Expected ids follow from this: a single event keeps its UID, an occurrence of a series adds
    // its date, and a repeat adds a number, as in "e#2025-01-11#2".
    for (const auto& b : blocks)
        out.push_back(b.id + " " + std::to_string(b.duration_minutes) + " " +
                      domain::format_date(b.date_local, "%Y-%m-%d") + " " + b.start_time_local + "-" + b.end_time_local);
    return out;
}

TEST(CalendarEvents, WhichEventsGiveWhichBlocks) {
    const auto* athens = base::find_time_zone("Europe/Athens");  // UTC+2 in winter
    using S = std::vector<std::string>;
    // Lengths are cut to whole minutes, so 45 minutes 30 seconds is 45, and less than one minute
    // gives no block. Three hours stay 180, but thirteen hours count as 120 while the end still
    // shows the real 00:00.
    struct Case {
        std::string_view name;
        std::string text;
        S blocks;
    } cases[] = {
        {"all-day", vevent("DTSTART;VALUE=DATE:20250110\nDTEND;VALUE=DATE:20250111"), {}},
        {"cancelled", vevent("DTSTART:20250110T090000Z\nDURATION:PT1H\nSTATUS:Canceled"), {}},
        {"transparent", vevent("DTSTART:20250110T090000Z\nDURATION:PT1H\nTRANSP:TRANSPARENT"), {}},
        {"no length", vevent("DTSTART:20250110T090000Z"), {}},
        {"zero length", vevent("DTSTART:20250110T090000Z\nDTEND:20250110T090000Z"), {}},
        {"under a minute", vevent("DTSTART:20250110T090000Z\nDTEND:20250110T090059Z"), {}},
        {"end wins over duration", vevent("DTSTART:20250110T090000Z\nDTEND:20250110T094530Z\nDURATION:PT5H"),
         {"e 45 2025-01-10 11:00-11:45"}},
        {"hours and minutes", vevent("DTSTART:20250110T090000Z\nDURATION:PT1H30M"), {"e 90 2025-01-10 11:00-12:30"}},
        {"days and hours", vevent("DTSTART:20250110T090000Z\nDURATION:P1DT2H"), {"e 120 2025-01-10 11:00-13:00"}},
        {"seconds", vevent("DTSTART:20250110T090000Z\nDURATION:PT90S"), {"e 1 2025-01-10 11:00-11:01"}},
        {"too few seconds", vevent("DTSTART:20250110T090000Z\nDURATION:PT30S"), {}},
        {"months", vevent("DTSTART:20250110T090000Z\nDURATION:P1M"), {}},
        {"negative", vevent("DTSTART:20250110T090000Z\nDURATION:-PT1H"), {}},
        {"three hours", vevent("DTSTART:20250110T090000Z\nDURATION:PT3H"), {"e 180 2025-01-10 11:00-14:00"}},
        {"thirteen hours", vevent("DTSTART:20250110T090000Z\nDURATION:PT13H"), {"e 120 2025-01-10 11:00-00:00"}},
        {"floating keeps its wall clock", vevent("DTSTART:20250110T090000\nDURATION:PT1H"), {"e 60 2025-01-10 09:00-10:00"}},
        {"alarm lines are not the event's",
         vevent("DTSTART:20250110T090000Z\nBEGIN:VALARM\nDURATION:PT9H\nEND:VALARM\nDURATION:PT1H"),
         {"e 60 2025-01-10 11:00-12:00"}},
        {"same uid twice", vevent("DTSTART:20250110T090000Z\nDURATION:PT1H") + vevent("DTSTART:20250111T090000Z\nDURATION:PT1H"),
         {"e 60 2025-01-10 11:00-12:00", "e#2 60 2025-01-11 11:00-12:00"}},
        {"single events from long ago stay", vevent("DTSTART:20190110T090000Z\nDURATION:PT1H"), {"e 60 2019-01-10 11:00-12:00"}},
        {"unfinished event", "BEGIN:VEVENT\nUID:x\nDTSTART:20250110T090000Z\nDURATION:PT1H\n", {}},
        {"series in the window",
         vevent("DTSTART:20240101T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY\nEXDATE;VALUE=DATE:20250111\n"
                "EXDATE:20250112T090000Z,20250113T080000Z"),
         {"e#2025-01-10 30 2025-01-10 10:00-10:30", "e#2025-01-12 30 2025-01-12 10:00-10:30"}},
        {"a cancelled override still removes its occurrence",
         vevent("DTSTART:20250110T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY;COUNT=3") +
             vevent("RECURRENCE-ID:20250111T080000Z\nDTSTART:20250111T100000Z\nDURATION:PT30M\nSTATUS:CANCELLED"),
         {"e#2025-01-10 30 2025-01-10 10:00-10:30", "e#2025-01-12 30 2025-01-12 10:00-10:30"}},
        {"an override keeps its own time",
         vevent("DTSTART:20250110T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY;COUNT=2") +
             vevent("RECURRENCE-ID:20250111T080000Z\nDTSTART:20250111T100000Z\nDURATION:PT30M"),
         {"e#2025-01-10 30 2025-01-10 10:00-10:30", "e#2025-01-11 30 2025-01-11 12:00-12:30"}},
        {"more than 50,000 days before the window", vevent("DTSTART:18800101T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY"), {}},
        {"a refused rule counts once", vevent("DTSTART:20250110T080000Z\nDURATION:PT30M\nRRULE:FREQ=HOURLY"),
         {"e 30 2025-01-10 10:00-10:30"}},
        {"a huge interval gives the first date only",
         vevent("DTSTART:20250110T080000Z\nDURATION:PT30M\nRRULE:FREQ=YEARLY;INTERVAL=4294967295"),
         {"e#2025-01-10 30 2025-01-10 10:00-10:30"}},
        {"text of white space", " \n\t ", {}},
        {"exceptions after 2262 are read, not overflowed",
         vevent("DTSTART:20250110T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY;COUNT=2\nEXDATE:23000101T080000Z") +
             vevent("RECURRENCE-ID:99990101T080000Z\nDTSTART:20250111T100000Z\nDURATION:PT30M"),
         {"e#2025-01-10 30 2025-01-10 10:00-10:30", "e#2025-01-11 30 2025-01-11 10:00-10:30",
          "e#2025-01-11#2 30 2025-01-11 12:00-12:30"}},
    };
    for (const auto& k : cases) {
        // Both ends of the window belong to it, as the daily series shows, while single events are
        // kept whatever their date. An EXDATE with a time removes only an occurrence at that
        // instant: 09:00Z on the 12th leaves the 08:00Z one standing. A series from 1880 lies some
        // 53,000 days back and gives nothing. An override whose RECURRENCE-ID matches no
        // occurrence, like the one in 9999, becomes an extra block.
        auto blocks = read_calendar_events(k.text, athens, day(2025, 1, 10), day(2025, 1, 12), kHints);
        ASSERT_TRUE(blocks) << k.name;
        EXPECT_EQ(summary(*blocks), k.blocks) << k.name;
    }
}

TEST(CalendarEvents, RefusesTextWithoutEventsAndDrawsFreshIds) {
    auto refused = read_calendar_events("SUMMARY:x", nullptr, day(2025, 1, 1), day(2025, 2, 1), kHints);
    ASSERT_FALSE(refused);
    EXPECT_EQ(import_error_code(refused.error()), "IMPORT_WRONG_FORMAT");
    EXPECT_EQ(fmt_import_error(refused.error()).find("iCalendar (.ics)") != std::string::npos, true);
    // Without a UID each read draws a new id, so the same text read twice can't be matched by id.
    // The missing summary makes the title "Busy".
    const std::string nameless = "BEGIN:VEVENT\nDTSTART:20250110T080000Z\nDURATION:PT30M\nEND:VEVENT";
    auto a = read_calendar_events(nameless, nullptr, day(2025, 1, 1), day(2025, 2, 1), kHints);
    auto b = read_calendar_events(nameless, nullptr, day(2025, 1, 1), day(2025, 2, 1), kHints);
    // Both results and their sizes are checked before front() is called on them.
    ASSERT_TRUE(a && b && a->size() == 1 && b->size() == 1);
    EXPECT_EQ(a->front().id.size(), 36u);
    EXPECT_NE(a->front().id, b->front().id);
    EXPECT_EQ(a->front().title, "Busy");
}

TEST(CalendarEvents, TheWindowRunsFromAWeekAgoToNinetyDaysAhead) {
    const auto now = *domain::Timestamp::from_unix(1'736'500'000);  // 2025-01-10 in UTC
    auto blocks = read_calendar_busy_times(vevent("DTSTART:20240101T080000Z\nDURATION:PT30M\nRRULE:FREQ=DAILY"),
                                           nullptr, now, kHints);
    ASSERT_TRUE(blocks);
    // Seven days back, today and ninety ahead make 98 daily blocks, from 3 January to 10 April.
    ASSERT_EQ(blocks->size(), 98u);
    EXPECT_EQ(blocks->front().id, "e#2025-01-03");
    EXPECT_EQ(blocks->back().id, "e#2025-04-10");
}

}  // namespace
}  // namespace orvane::archive
