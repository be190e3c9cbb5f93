/*
 * Covers the path from raw calendar text to times: folded lines are joined, a line is split into
 * name, head and value, and head and value together are read as a date or an instant. Zones are
 * passed in explicitly, and the expected instants are Unix seconds, so the results do not depend
 * on the machine's zone.
 */
#include "orvane/archive/import/ical_content.hpp"

#include <gtest/gtest.h>

#include "../support/export_fixture.hpp"
#include "orvane/base/clock_zone.hpp"

namespace orvane::archive {
namespace {

using Lines = std::vector<std::string>;
const ImportLocaleHints kHints{.reference_date = *domain::new_civil_date(2025, 1, 1)};

// A fold removes the line break and exactly one space or tab, so two spaces leave one behind. A
// lone \r does not end a line, and a first line that starts with a space has nothing to join and
// is kept whole. After a blank line the continuation does not reach back to A:x.
TEST(IcalContent, UnfoldsLines) {
    struct Case {
        std::string_view text;
        Lines lines;
    } cases[] = {
        {"SUMMARY:Buy milk\r\n and bread\r\nEND:VTODO", {"SUMMARY:Buy milkand bread", "END:VTODO"}},
        {"SUMMARY:Buy milk\n and bread\nEND:VTODO", {"SUMMARY:Buy milkand bread", "END:VTODO"}},
        {"A:x\n  two\n\tthree", {"A:x twothree"}},
        {"A:x\r\r\nB:y", {"A:x", "B:y"}},
        {"A:x\rB:y", {"A:x\rB:y"}},
        {" lead\nA:x", {" lead", "A:x"}},
        {"A:x\n\n more\nB:y", {"A:x", "more", "B:y"}},
    };
    for (const auto& k : cases) EXPECT_EQ(unfold_ical_lines(k.text), k.lines) << k.text;
}

TEST(IcalContent, SplitsNameHeadAndValue) {
    auto line = split_content_line("summary;language=en: Hi: there ");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->name, "SUMMARY");
    // The head keeps its case as written; only the name is put in capitals. The first colon ends
    // the head, so later ones belong to the value.
    EXPECT_EQ(line->head, "summary;language=en");
    EXPECT_EQ(line->value, "Hi: there");
    EXPECT_FALSE(split_content_line("no colon here"));
}

// The zone argument is the one the result is shown in, and null means UTC. TZID says how to read
// the written time: 09:00 in Berlin is 08:00 UTC, shown in New York as 03:00. An unknown TZID is
// treated as floating, and of two TZIDs the first counts. Eight digits stay a date even under
// VALUE=DATE-TIME.
TEST(IcalContent, ReadsDatesAndDateTimes) {
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    const auto* ny = base::find_time_zone("America/New_York");
    using DT = IcalDateTime;
    auto date = [](int y, int m, int d) { return IcalDateValue(*domain::new_civil_date(y, m, d)); };
    struct Case {
        std::string_view head, value;
        const date::time_zone* zone;
        IcalDateValue expected;
    } cases[] = {
        {"DUE;VALUE=DATE", "20240105", ny, date(2024, 1, 5)},
        {"DUE", "20240105", ny, date(2024, 1, 5)},
        {"DUE;VALUE=DATE-TIME", "20240105", ny, date(2024, 1, 5)},
        {"DUE;VALUE=DATE", "2024-01-05", ny, date(2024, 1, 5)},
        {"DUE", "20240105T090000z", berlin, DT{testing::at(1704445200), *domain::new_civil_date(2024, 1, 5), "10:00"}},
        {"DUE;TZID=Europe/Berlin", "20240105T0900", ny, DT{testing::at(1704441600), *domain::new_civil_date(2024, 1, 5), "03:00"}},
        // Floating: the wall-clock values as written, the instant in the zone.
        {"DUE", "20240105T0900", ny, DT{testing::at(1704463200), *domain::new_civil_date(2024, 1, 5), "09:00"}},
        {"DUE;TZID=Nowhere/Else", "20240105T090000", ny, DT{testing::at(1704463200), *domain::new_civil_date(2024, 1, 5), "09:00"}},
        {"DUE;TZID=Europe/Berlin;TZID=America/New_York", "20240105T090000", nullptr,
         DT{testing::at(1704441600), *domain::new_civil_date(2024, 1, 5), "08:00"}},
        {"DUE", "2024-01-05T09:00:00Z", nullptr, DT{testing::at(1704445200), *domain::new_civil_date(2024, 1, 5), "09:00"}},
        {"DUE", "   ", ny, std::monostate{}},
        {"DUE", "tomorrow-ish", ny, std::monostate{}},
    };
    for (const auto& k : cases) EXPECT_EQ(read_ical_date(k.head, k.value, k.zone, kHints), k.expected) << k.head << k.value;
}

TEST(IcalContent, EventTimesAreNeverAllDay) {
    EXPECT_FALSE(read_event_time("DTSTART;VALUE=DATE", "20240105", kHints));
    auto utc = read_event_time("DTSTART", "2024-01-05T09:00:00+02:00", kHints);
    ASSERT_TRUE(utc);
    EXPECT_EQ(utc->kind, IcalZoneKind::utc);
    // The offset is applied, not dropped: 09:00 at +02:00 is 07:00 UTC.
    EXPECT_EQ(utc->civil.time.hour(), 7u);
    auto floating = read_event_time("DTSTART", "20240105T0930", kHints);
    ASSERT_TRUE(floating);
    EXPECT_EQ(floating->kind, IcalZoneKind::floating);
    EXPECT_EQ(floating->civil.time.second(), 0u);
}

}  // namespace
}  // namespace orvane::archive
