/*
 * Checks a strftime-like pattern language in both directions: writing date-time fields as text,
 * and reading text into dates, times, date-times and UTC offsets. The larger tests walk a table of
 * cases and stream the pattern or text, so a failure names its row. The three reading tables fold
 * the outcome into one string, the formatted value or the error message, so a refusal must fail
 * for the expected reason. The last test works one level lower, on the item list that cut_pattern
 * makes from a pattern.
 */
#include <gtest/gtest.h>

#include "orvane/domain/time/patterns.hpp"
#include "orvane/domain/time/time_format.hpp"

namespace orvane::domain {
namespace {

// 2024-03-01 (a Friday) 09:05:07.25
const DateTimeFields kMorning{2024, 3, 1, 9, 5, 7, 250'000'000};

TEST(TimePatterns, Writing) {
    struct Case {
        DateTimeFields fields;
        // Seconds east of UTC, so 19'800 (5 h 30 min) is written +0530; nullopt stands for fields
        // that carry no offset.
        std::optional<std::int32_t> offset;
        const char* pattern;
        const char* want;
    };
    // Hours 12 and 0 both show as 12 on a 12-hour clock, so noon and midnight differ by the AM/PM
    // mark alone.
    const DateTimeFields noon{2024, 3, 1, 12, 0, 0, 0};
    const DateTimeFields midnight{2024, 3, 1, 0, 0, 0, 0};
    const DateTimeFields evening{-1, 12, 31, 21, 30, 0, 0};
    // %.f writes nothing for a zero fraction, while %.3f keeps its width and writes .000. A minus
    // sign comes on top of the four year digits: -1 gives -0001, or five columns when padded with
    // spaces. Offset seconds are dropped, not rounded: -3'645 s is 60.75 minutes and comes out as
    // -0100, not -0101.
    const Case cases[] = {
        {kMorning, 0, "%Y-%m-%dT%H:%M:%S%.6fZ", "2024-03-01T09:05:07.250000Z"},
        {kMorning, 0, "%Y%m%dT%H%M%S%.3fZ", "20240301T090507.250Z"},
        {kMorning, 0, "%Y%m%dT%H%M%S%.9f", "20240301T090507.250000000"},
        {kMorning, 0, "%-I:%M %p", "9:05 AM"},
        {kMorning, 0, "%I %P %l|%k|%e|%_m|%-d|%0e", "09 am  9| 9| 1| 3|1|01"},
        {kMorning, 0, "%a, %b %-d", "Fri, Mar 1"},
        {kMorning, 0, "%A, %B %-d, %Y", "Friday, March 1, 2024"},
        {kMorning, 0, "%h|%F|%T|%R|%%", "Mar|2024-03-01|09:05:07|09:05|%"},
        {kMorning, 0, "%e", " 1"},
        {kMorning, 0, "%.f", ".250"},
        {noon, std::nullopt, "%-I %p", "12 PM"},
        {midnight, std::nullopt, "%-I %p", "12 AM"},
        {midnight, std::nullopt, "%.f|%.3f", "|.000"},
        {evening, std::nullopt, "%Y|%-Y|%_Y|%a", "-0001|-1|   -1|Fri"},
        {DateTimeFields{42, 1, 1, 0, 0, 0, 0}, std::nullopt, "%Y|%-Y|%_Y", "0042|42|  42"},
        {kMorning, 19'800, "%z %:z", "+0530 +05:30"},
        {kMorning, -3'600 - 45, "%z", "-0100"},
        {kMorning, 0, "Le %d  à\t%H", "Le 01  à\t09"},
    };
    for (const auto& c : cases) {
        const auto text = format_with_pattern(c.fields, c.offset, c.pattern);
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(text) << c.pattern;
        EXPECT_EQ(*text, c.want) << c.pattern;
    }
}

// One item that can't be written refuses the whole pattern: "%Y %" yields no text even though the
// year could be written. %z is a valid item, but it fails here because the offset passed is
// nullopt.
TEST(TimePatterns, WritingFails) {
    for (const char* pattern : {"%Q", "%-B", "%#z", "%Y %", "%.4f", "%:x", "%-", "%z"})
        EXPECT_FALSE(format_with_pattern(kMorning, std::nullopt, pattern)) << pattern;
}

// The wrappers fill in what their value lacks: a timestamp is written at offset zero, a date gets
// midnight, and a time of day gets the year 1970.
TEST(TimePatterns, Wrappers) {
    EXPECT_EQ(format_timestamp_utc(*Timestamp::from_unix(1'709'283'907, 250'000'000), "%Y-%m-%dT%H:%M:%S%.3f%z"),
              "2024-03-01T09:05:07.250+0000");
    EXPECT_EQ(format_date(*new_civil_date(2024, 3, 1), "%H:%M"), "00:00");
    EXPECT_EQ(format_time_of_day(*new_civil_time(7, 5, 0), "%Y %H:%M"), "1970 07:05");
}

// A wrapper returns plain text and has no way to report failure, so an unwritable pattern ends the
// process with a message naming it. Patterns passed to wrappers must therefore suit the value; a
// date has no offset for %z.
TEST(TimePatternsDeathTest, WrappersStopOnAnUnwritablePattern) {
    EXPECT_DEATH(format_date(*new_civil_date(2024, 3, 1), "%z"), "unsupported date format %z");
}

TEST(TimePatterns, ReadingDates) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* want;
    };
    // A weekday is checked against the date, not ignored: 2024-03-01 is a Friday, so Mon
    // contradicts it and fri passes. Fields the result doesn't need are still range-checked, as
    // minute 61 shows. A bad pattern item is reported ahead of missing or leftover text. Year -1
    // is refused here, although the writer can produce it.
    const Case cases[] = {
        {"20240229", "%Y%m%d", "2024-02-29"},
        {"2024-02-30", "%Y-%m-%d", "input is out of range"},
        {"Mon 2024-03-01", "%a %Y-%m-%d", "no possible date and time matching input"},
        {"fri 2024-03-01", "%a %Y-%m-%d", "2024-03-01"},
        {"Friday, March 1, 2024", "%A, %B %-d, %Y", "2024-03-01"},
        {"FRI, mar 1, 2024", "%A, %B %-d, %Y", "2024-03-01"},
        {"Fr 2024-03-01", "%a %Y-%m-%d", "input contains invalid characters"},
        {"Fo", "%a", "premature end of input"},
        {"2024-03", "%Y-%m", "input is not enough for unique date and time"},
        {"-0001-03-01", "%Y-%m-%d", "input is out of range"},
        {"2024-03-01 10:00", "%Y-%m-%d", "trailing input"},
        {"2024-03-01 10:61", "%Y-%m-%d %H:%M", "input is out of range"},
        {"2024-03-01", "%Y-%m-%d %Q", "bad or unsupported format string"},
        {"2024-03-01 x", "%Y-%m-%d %Q", "bad or unsupported format string"},
        {"2024-03-01%", "%Y-%m-%d%%", "2024-03-01"},
        {"2024-03-01", "%F", "2024-03-01"},
        {"March 2024", "%B %Y", "input is not enough for unique date and time"},
    };
    for (const auto& c : cases) {
        const auto r = parse_date_with_pattern(c.text, c.pattern);
        EXPECT_EQ(r ? format_civil_date(*r) : std::string(r.error().message()), c.want) << c.text << " / " << c.pattern;
    }
}

TEST(TimePatterns, ReadingTimes) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* want;
    };
    const Case cases[] = {
        {"7:5", "%H:%M", "07:05:00"},
        {"23:59:60", "%H:%M:%S", "23:59:59"},
        {"23:59:60.5", "%H:%M:%S%.f", "23:59:59.500"},
        {"9", "%I", "input is not enough for unique date and time"},
        {"9 pm", "%I %p", "input is not enough for unique date and time"},
        {"9:15 pm", "%I:%M %p", "21:15:00"},
        {"12:00 AM", "%I:%M %p", "00:00:00"},
        {"12:00 PM", "%I:%M %p", "12:00:00"},
        {"13:00 AM", "%I:%M %p", "input is out of range"},
        {"13:00 AM", "%H:%M %p", "no possible date and time matching input"},
        {"9:15 x", "%I:%M %p", "premature end of input"},
        {"9:15 xm", "%I:%M %p", "input contains invalid characters"},
        {"09:15.250", "%H:%M%.3f", "input is not enough for unique date and time"},
        {"09:15:01.25", "%H:%M:%S%.3f", "premature end of input"},
        {"09:15:01.2x5", "%H:%M:%S%.3f", "input contains invalid characters"},
        {"09:15:01", "%H:%M:%S%.3f", "09:15:01"},
    };
    for (const auto& c : cases) {
        const auto r = parse_time_with_pattern(c.text, c.pattern);
        EXPECT_EQ(r ? format_civil_time(*r) : std::string(r.error().message()), c.want) << c.text << " / " << c.pattern;
    }
}

TEST(TimePatterns, ReadingDateTimesAndOffsets) {
    struct Case {
        const char* text;
        const char* pattern;
        const char* want;
    };
    // A space in the pattern also matches no space in the text. An offset is read but not applied:
    // 10:00:30.5+01:00 stays 10:00:30.500. An impossible date is reported before a missing minute,
    // so 2024-02-30T10 is out of range while 2024-02-10T10 is merely incomplete.
    const Case cases[] = {
        {"2024-01-0510:00", "%Y-%m-%d %H:%M", "2024-01-05T10:00:00"},
        {"2024/01/05 10:00:30", "%Y/%m/%d %H:%M:%S", "2024-01-05T10:00:30"},
        {"20240105T100030.125Z", "%Y%m%dT%H%M%S%.3fZ", "2024-01-05T10:00:30.125"},
        {"2024-01-05T10:00:30.5+01:00", "%Y-%m-%dT%H:%M:%S%.f%z", "2024-01-05T10:00:30.500"},
        {"2024-02-30T10:00", "%Y-%m-%dT%H:%M", "input is out of range"},
        {"2024-02-30T10", "%Y-%m-%dT%H", "input is out of range"},
        {"2024-02-10T10", "%Y-%m-%dT%H", "input is not enough for unique date and time"},
        {"-0001-02-10T10", "%Y-%m-%dT%H", "input is out of range"},
    };
    for (const auto& c : cases) {
        const auto r = parse_datetime_with_pattern(c.text, c.pattern);
        EXPECT_EQ(r ? format_local_datetime_json(*r) : std::string(r.error().message()), c.want)
            << c.text << " / " << c.pattern;
    }

    // %z skips the blank before the sign, which the pattern doesn't mention.
    const auto fields = parse_with_pattern("2024-03-01 10:00 +05:30", "%Y-%m-%d %H:%M%z");
    ASSERT_TRUE(fields);
    // Here the offset does count: it travels with the parsed date-time into the conversion, and
    // 10:00 minus 5:30 gives 04:30Z.
    const auto ts = parsed_to_timestamp(*datetime_from_parsed_fields(*fields));
    ASSERT_TRUE(ts);
    EXPECT_EQ(format_timestamp_z(*ts), "2024-03-01T04:30:00Z");
}

TEST(TimePatterns, OffsetItems) {
    struct Case {
        const char* text;
        const char* pattern;
        std::optional<std::int32_t> offset;  // none: refused
    };
    // %z demands minutes and refuses Z, while %#z accepts both Z and a bare hour. The multi-byte
    // sign before 0100 reads as a minus; its literal is split because a hex escape would otherwise
    // swallow the digits after it.
    const Case cases[] = {
        {"+0530", "%z", 19'800},     {"+05:30", "%z", 19'800},  {"-05 : 30", "%:z", -19'800},
        {"\xE2\x88\x92" "0100", "%z", -3'600}, {"Z", "%z", std::nullopt}, {"+05", "%z", std::nullopt},
        {"Z", "%#z", 0},             {"z", "%#z", 0},           {"+05", "%#z", 18'000},
        {"+05:", "%#z", 18'000},     {"+0590", "%z", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto r = parse_with_pattern(c.text, c.pattern);
        if (c.offset) {
            ASSERT_TRUE(r) << c.text << " / " << c.pattern << ": " << r.error().message();
            EXPECT_EQ(r->offset, c.offset) << c.text;
        } else {
            EXPECT_FALSE(r) << c.text << " / " << c.pattern;
        }
    }
    // Offset minutes end at 59, so 60 is refused and not carried into the hour.
    EXPECT_EQ(parse_with_pattern("+0560", "%z").error().message(), "input is out of range");
    EXPECT_EQ(parse_with_pattern("+05x", "%#z").error().message(), "premature end of input");
}

// A run of blanks becomes one SpaceItem, kept apart from literal text, which is why " x" gives two
// items and the double space gives one.
TEST(TimePatterns, CuttingIntoItems) {
    const auto items = cut_pattern("%Y-%m x%-d  %#z%.3f%:z%%");
    // Fatal, since the lines below index up to item 10.
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(std::get<NumberItem>(items[0]).field, NumberField::year);
    EXPECT_EQ(std::get<LiteralItem>(items[1]).text, "-");
    EXPECT_EQ(std::get<SpaceItem>(items[3]).text, " ");
    EXPECT_EQ(std::get<LiteralItem>(items[4]).text, "x");
    EXPECT_EQ(std::get<NumberItem>(items[5]).pad, Pad::none);
    EXPECT_EQ(std::get<SpaceItem>(items[6]).text, "  ");
    EXPECT_EQ(std::get<FieldItem>(items[7]).kind, FieldKind::offset_permissive);
    EXPECT_EQ(std::get<FieldItem>(items[8]).kind, FieldKind::fraction3);
    EXPECT_EQ(std::get<FieldItem>(items[9]).kind, FieldKind::offset_colon);
    EXPECT_EQ(std::get<LiteralItem>(items[10]).text, "%");
    // An incomplete or misapplied specifier doesn't make cutting fail; it becomes an
    // UnsupportedItem in the list, left for the users of the list to refuse. Padding flags belong
    // to numbers, so %-p ends up there too.
    EXPECT_TRUE(std::holds_alternative<UnsupportedItem>(cut_pattern("%").back()));
    EXPECT_TRUE(std::holds_alternative<UnsupportedItem>(cut_pattern("%_").back()));
    EXPECT_TRUE(std::holds_alternative<UnsupportedItem>(cut_pattern("%-p").back()));
    // A stray lead byte is one character; it does not swallow the field after it.
    const auto stray = cut_pattern("\xE2%Y");
    ASSERT_EQ(stray.size(), 2u);
    EXPECT_EQ(std::get<LiteralItem>(stray[0]).text, "\xE2");
    EXPECT_EQ(std::get<NumberItem>(stray[1]).field, NumberField::year);
}

}  // namespace
}  // namespace orvane::domain
