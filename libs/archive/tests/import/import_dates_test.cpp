/*
 * Runs the import date readers over tables of sample text and compares each result as a short
 * string, so one expected value covers date, time and leftover text at once. The locale hints
 * built here carry a fixed reference date and two order flags, which settle the numeric forms that
 * could be read more than one way. Later tests move from bare readings to instants in a time zone,
 * then to times of day and the raw digit groups.
 */
#include "orvane/archive/import/import_dates.hpp"

#include <gtest/gtest.h>

#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::archive {
namespace {

// The optional is dereferenced unchecked, so pass only real calendar dates.
domain::CivilDate day(int y, int m, int d) { return *domain::new_civil_date(y, m, d); }

// With no arguments, numeric dates are read month first: 05/03/2024 becomes 3 May.
ImportLocaleHints hints(bool day_first = false, bool year_first_slash = false) {
    ImportLocaleHints h;
    h.reference_date = day(2024, 6, 1);
    h.day_first = day_first;
    h.year_first_slash = year_first_slash;
    return h;
}

// The marker +rest shows that a date was found but text is left behind it, which keeps a partial
// reading apart from a full one in the tables.
std::string shown(const std::optional<DateReading>& r) {
    if (!r) return "none";
    std::string s = domain::format_date(r->date, "%Y-%m-%d");
    if (r->time) s += " " + domain::format_time_of_day(*r->time, "%H:%M:%S");
    if (!r->nothing_after) s += " +rest";
    return s;
}

std::string shown(const std::optional<domain::Timestamp>& t) {
    if (!t) return "none";
    std::string s = domain::format_timestamp_rfc3339(*t);
    // A zero offset is six characters long; it is rewritten as Z so the expected instants can use
    // the short form.
    if (s.ends_with("+00:00")) s.replace(s.size() - 6, 6, "Z");
    return s;
}

// The same digits appear under different hints on purpose. 05/03/2024 is 5 March with day_first
// and 3 May without, but 13/03/2024 is 13 March even month first, because 13 can't be a month.
// 24/03/12 is 2024-03-12 with year_first_slash and 2012-03-24 with day_first; when both are set,
// 05/03/24 gives 2024-03-05, so day_first wins. Dots mean day first whatever the hints say. A
// midnight written as 12:00:00 AM yields no time at all.
TEST(ImportDates, DatesInTheUsualForms) {
    struct Case {
        std::string_view text;
        ImportLocaleHints hints;
        std::string_view reading;
    } cases[] = {
        {"20240305", hints(), "2024-03-05"},
        {"20240305 10:00", hints(), "2024-03-05 10:00:00"},
        {"20240305T10:00", hints(), "none"},
        {"20241305", hints(), "none"},
        {"2024-3-5", hints(true), "2024-03-05"},
        {"2024-003-05", hints(), "none"},
        {"05/03/2024", hints(true), "2024-03-05"},
        {"05/03/2024", hints(false), "2024-05-03"},
        {"13/03/2024", hints(false), "2024-03-13"},
        {"05.03.2024", hints(false), "2024-03-05"},
        {"05.03.2024.", hints(false), "2024-03-05"},
        {"5. 3. 2024", hints(false), "2024-03-05"},
        {"24/03/12", hints(false, true), "2024-03-12"},
        {"24/03/12", hints(true, false), "2012-03-24"},
        {"05/03/24", hints(true, true), "2024-03-05"},
        {"5/3/24", hints(true), "2024-03-05"},
        {"5/3/124", hints(true), "none"},
        {"12 03 2024", hints(true), "2024-03-12"},
        {"12 3 24", hints(true), "none"},
        {"5/3-2024", hints(true), "none"},
        {"3/5/2024 12:00:00 AM", hints(), "2024-03-05"},
        {"2024-03-05T09:30:15", hints(), "2024-03-05 09:30:15"},
        {"2024-03-05 9:00-10:00", hints(), "2024-03-05 09:00:00 +rest"},
        {"2024-03-05 later", hints(), "2024-03-05 +rest"},
        {"March 5, 2024", hints(), "2024-03-05"},
        {"March 5, 2024 at 9:30", hints(), "2024-03-05 09:30:00"},
        {"5 mars 2024", hints(), "2024-03-05"},
        {"5. März 2024", hints(), "2024-03-05"},
        {"martes 5 de marzo de 2024", hints(), "2024-03-05"},
        {"March 5, 2024                                                                          x", hints(), "none"},
        {"", hints(), "none"},
    };
    for (const auto& k : cases) EXPECT_EQ(shown(parse_import_date(k.text, k.hints)), k.reading) << k.text;
}

// A date without a time stands for the last second of that day in the zone: 2024-03-05 ends at
// 23:59:59 in Berlin, one hour ahead of UTC, hence 22:59:59Z. In 10:00-11:00 the second half is
// the end of a range and not an offset, while -0500 is one, so 11:00 becomes 16:00Z. For the
// skipped 02:30 in March the winter offset applies, giving 01:30Z, and for the repeated 02:30 in
// October the earlier, summer one, giving 00:30Z.
TEST(ImportDates, DateTimesAreZonedOrLocalInTheImportZone) {
    const auto* berlin = base::find_time_zone("Europe/Berlin");
    // Stops the test if the zone is not found, before the pointer is used below.
    ASSERT_NE(berlin, nullptr);
    struct Case {
        std::string_view text;
        std::string_view instant;
    } cases[] = {
        {"2024-03-05", "2024-03-05T22:59:59Z"},
        {"2024-03-05T10:00:00Z", "2024-03-05T10:00:00Z"},
        {"2024-03-05 10:00", "2024-03-05T09:00:00Z"},
        {"2024-03-05T10:00:00.5", "2024-03-05T09:00:00.500Z"},
        {"2024/03/05 10:00", "2024-03-05T09:00:00Z"},
        {"2024-03-05 10:00-11:00", "2024-03-05T09:00:00Z"},
        {"2024-03-05 11:00-0500", "2024-03-05T16:00:00Z"},
        {"2024-03-05T11:00:00+05:30", "2024-03-05T05:30:00Z"},
        // Clocks went forward at 02:00 and back at 03:00.
        {"2024-03-31 02:30", "2024-03-31T01:30:00Z"},
        {"2024-10-27 02:30", "2024-10-27T00:30:00Z"},
        {"05/03/2024", "2024-05-03T21:59:59Z"},
        {"2024-02-30", "none"},
        {"  ", "none"},
        {"soon", "none"},
    };
    for (const auto& k : cases) EXPECT_EQ(shown(parse_import_datetime(k.text, hints(), berlin)), k.instant) << k.text;
    // This reader gets no zone, so text without an offset has no instant and yields nothing.
    EXPECT_EQ(shown(parse_zoned_datetime("2024-03-05 10:00")), "none");
    EXPECT_EQ(shown(parse_zoned_datetime("2024-03-05 10:00:00Z")), "2024-03-05T10:00:00Z");
}

TEST(ImportDates, TimesOfDayAndLocalSplits) {
    const auto* tokyo = base::find_time_zone("Asia/Tokyo");
    struct Case {
        std::string_view text;
        // The time as it stands in the text, and the same time moved to Tokyo. They differ just
        // where the text carries an offset: 23:30 UTC is 08:30 in Tokyo, nine hours ahead.
        std::optional<std::string> written, in_tokyo;
        bool plain;
    } cases[] = {
        {"2024-03-05", std::nullopt, std::nullopt, true},
        {"2024-03-05T09:30:15", "09:30", "09:30", true},
        {"Tuesday 9:30", std::nullopt, std::nullopt, false},
        {"2024-03-05T23:30:00Z", "23:30", "08:30", true},
        {"2024-03-05 then 07:45", std::nullopt, std::nullopt, false},
        {"next 07:45 x", "07:45", "07:45", false},
        {"", std::nullopt, std::nullopt, true},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(time_of_day_text(k.text, hints()), k.written) << k.text;
        EXPECT_EQ(local_time_of_day_text(k.text, hints(), tokyo), k.in_tokyo) << k.text;
        EXPECT_EQ(is_plain_date_text(k.text, hints()), k.plain) << k.text;
    }
    // Moving to the zone shifts the date along with the time: 23:30 UTC on the 5th is already the
    // 6th in Tokyo.
    auto zoned = split_local_date_time("2024-03-05T23:30:00Z", hints(), tokyo);
    ASSERT_TRUE(zoned);
    EXPECT_EQ(zoned->date, day(2024, 3, 6));
    EXPECT_EQ(zoned->time_of_day, "08:30");
    auto local = split_local_date_time("05/03/2024", hints(true), tokyo);
    ASSERT_TRUE(local);
    EXPECT_EQ(local->date, day(2024, 3, 5));
    EXPECT_EQ(local->time_of_day, std::nullopt);
    EXPECT_FALSE(split_local_date_time("no date", hints(), tokyo));
}

// The groups keep their digits as written, so 03 stays 03. All separators must agree (1-2/3
// fails), and a dot after the year is swallowed, leaving an empty rest.
TEST(ImportDates, NumericSplits) {
    struct Case {
        std::string_view text;
        std::string_view groups;  // "a|b|c sep rest" or "none"
    } cases[] = {
        {"2024-03-05T10:00", "2024|03|05 - T10:00"}, {"5. 3. 2024.", "5|3|2024 . "},
        {"12  03\t2024 x", "12|03|2024    x"},      {"2024 3 5", "2024|3|5   "},
        {"12345-1-1", "none"},                     {"1/2", "none"},
        {"1-2/3", "none"},                         {"12 3 24", "none"},
        {"", "none"},                              {"+1-2-3", "none"},
    };
    for (const auto& k : cases) {
        auto s = split_numeric_date(k.text);
        std::string got = "none";
        if (s) {
            const auto& g = s->groups.groups;
            // The separator's value is its character, so the cast prints it directly. With a space
            // as separator the output holds three spaces in a row before the rest.
            got = g[0] + "|" + g[1] + "|" + g[2] + " " + static_cast<char>(s->groups.separator) + " " +
                  std::string(s->rest);
        }
        EXPECT_EQ(got, k.groups) << k.text;
    }
}

}  // namespace
}  // namespace orvane::archive
