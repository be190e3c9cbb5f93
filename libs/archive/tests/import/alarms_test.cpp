/*
 * Covers how calendar alarms are read: single lines are collected into an alarm, and a trigger's
 * head and value become a relative offset, an instant or nothing. Text escapes and the limits on
 * week positions are tested beside them. Line reading keeps the trigger as raw text, so turning it
 * into a time is a separate step.
 */
#include "orvane/archive/import/alarms.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "support/export_fixture.hpp"

namespace orvane::archive {
namespace {

using testing::at;
using R = AlarmTrigger::Relative;
using A = AlarmTrigger::Absolute;
using N = AlarmTrigger::None;

TEST(ImportAlarms, TriggersReadAsDurationsOrInstants) {
    auto berlin = base::find_time_zone("Europe/Berlin");
    ASSERT_NE(berlin, nullptr);
    // Offsets are whole minutes, cut towards zero: -PT90S is -1, and -P1DT2H is -(1440 + 120) =
    // -1560. The flag is true only with RELATED=END. For instants a trailing Z decides first, then
    // a known TZID, then the zone passed in, and UTC last: 09:00 gives 1709629200 in UTC and 3600
    // less in Berlin. A bare date or an overflowing number gives no trigger.
    struct Case {
        std::string_view head, value;
        const date::time_zone* zone;
        AlarmTrigger trigger;
    } cases[] = {
        {"TRIGGER;RELATED=END", "-PT30M", nullptr, {R{-30, true}}},
        {"trigger", "-pt30m", nullptr, {R{-30, false}}},
        {"TRIGGER;related=end", "PT5M", nullptr, {R{5, true}}},
        {"TRIGGER", "-P1D", nullptr, {R{-1440, false}}},
        {"TRIGGER", "PT0S", nullptr, {R{0, false}}},
        {"TRIGGER", "-PT90S", nullptr, {R{-1, false}}},
        {"TRIGGER", "+P1W", nullptr, {R{10080, false}}},
        {"TRIGGER", " -P1DT2H ", nullptr, {R{-1560, false}}},
        {"TRIGGER", "P1H30M", nullptr, {R{90, false}}},
        {"TRIGGER", "-P", nullptr, {N{}}},
        {"TRIGGER", "-PT", nullptr, {N{}}},
        {"TRIGGER", "-PTM", nullptr, {N{}}},
        {"TRIGGER", "PT5X", nullptr, {N{}}},
        {"TRIGGER", "PT5", nullptr, {N{}}},
        {"TRIGGER", "PT99999999999999999999S", nullptr, {N{}}},
        {"TRIGGER;VALUE=DATE-TIME", "20240305T090000Z", berlin, {A{at(1709629200)}}},
        {"TRIGGER;VALUE=DATE-TIME", "20240305T0900", nullptr, {A{at(1709629200)}}},
        {"TRIGGER;VALUE=DATE-TIME", "20240305T090000", berlin, {A{at(1709625600)}}},
        {"TRIGGER;TZID=Europe/Berlin", "20240305T090000", nullptr, {A{at(1709625600)}}},
        {"TRIGGER;TZID=\"Nowhere/Else\"", "20240305T090000", nullptr, {A{at(1709629200)}}},
        {"TRIGGER;VALUE=DATE", "20240305", nullptr, {N{}}},
        {"TRIGGER", "20240305", nullptr, {N{}}},
        {"TRIGGER", "soon", nullptr, {N{}}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(parse_alarm_trigger(k.head, k.value, k.zone), k.trigger) << k.head << ':' << k.value;
}

TEST(ImportAlarms, AlarmLinesFillTheAlarmAndLaterLinesReplace) {
    AlarmBeingRead alarm;
    // The third line replaces the first although its name has other case and a blank before the
    // semicolon. The line without a colon is skipped, and X-TITLE-LONG must not be taken for
    // X-TITLE, or "nope" would replace the office.
    const std::string_view lines[] = {
        "TRIGGER;RELATED=END:-PT30M",
        "no colon here",
        "Trigger ;VALUE=DURATION: -PT5M ",
        "X-APPLE-PROXIMITY:ARRIVE",
        "X-APPLE-STRUCTURED-LOCATION;VALUE=URI;X-ADDRESS=Main St;X-TITLE=\"Home\\, sweet\":geo:1,2",
        "x-apple-structured-location;x-title= Office\\nB :geo:3,4",
        "X-APPLE-STRUCTURED-LOCATION;X-TITLE-LONG=nope:geo:5,6",
        "DESCRIPTION:ignored",
    };
    for (auto line : lines) read_alarm_line(alarm, line);
    ASSERT_TRUE(alarm.trigger.has_value());
    EXPECT_EQ(alarm.trigger->first, "Trigger ;VALUE=DURATION");
    EXPECT_EQ(alarm.trigger->second, "-PT5M");
    EXPECT_EQ(alarm.proximity, "ARRIVE");
    EXPECT_EQ(alarm.location_title, "Office\nB");
}

TEST(ImportAlarms, TextEscapesAreUndoneInOnePass) {
    struct Case {
        // An escaped backslash followed by n must stay a backslash and an n; a second pass would
        // make a line break of them. Unknown escapes and a lone final backslash are kept.
        std::string_view raw, text;
    } cases[] = {{"a\\,b\\;c", "a,b;c"}, {"line\\nnext\\Nend", "line\nnext\nend"}, {"back\\\\n", "back\\n"},
                 {"keep\\:colon", "keep\\:colon"}, {"end\\", "end\\"}, {"", ""}};
    for (const auto& k : cases) EXPECT_EQ(unescape_ical_text(k.raw), k.text) << k.raw;
}

TEST(ImportAlarms, WeekPositionsAndWeekdayLists) {
    // Negative positions become -1, zero becomes 1 and anything above 5 becomes 5. Order and
    // duplicates stay as they were.
    EXPECT_EQ(clamp_week_positions({-2, 0, 7, 1, 4, 5, -1}), (std::vector<std::int8_t>{-1, 1, 5, 1, 4, 5, -1}));
    EXPECT_EQ(clamp_week_position(std::nullopt), std::vector<std::int8_t>{});
    EXPECT_EQ(clamp_week_position(std::int8_t{-128}), std::vector<std::int8_t>{-1});
    EXPECT_EQ(single_weekday_list(7), std::vector<std::uint8_t>{7});
}

}  // namespace
}  // namespace orvane::archive
