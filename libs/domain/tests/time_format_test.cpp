/*
 * Pins the exact text that the time writers give for instants, dates, times of day and local
 * date-times. The instants are built from unix seconds or milliseconds, so the expected texts do
 * not depend on any reader. Tables run the same value through several writers to show where they
 * differ: in the zone suffix, in the digits of the fraction, and in what they cut off.
 */
#include <gtest/gtest.h>

#include "orvane/domain/time/time_format.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::domain {
namespace {

using orvane::testing::timestamp_from_millis;

// The result is dereferenced unchecked, so the arguments must form an instant that from_unix
// accepts.
Timestamp at(std::int64_t seconds, std::uint32_t nanos = 0) { return *Timestamp::from_unix(seconds, nanos); }

// Unix seconds of 2024-03-01T08:00:00Z.
constexpr std::int64_t k20240301T08 = 1'709'280'000;

TEST(TimeFormat, InstantFormsOfOneInstant) {
    const Timestamp ts = at(k20240301T08);
    EXPECT_EQ(format_timestamp_rfc3339(ts), "2024-03-01T08:00:00+00:00");
    EXPECT_EQ(format_timestamp_z(ts), "2024-03-01T08:00:00Z");
    EXPECT_EQ(format_timestamp_millis_z(ts), "2024-03-01T08:00:00.000Z");
    // The fraction is cut, not rounded: one nanosecond short of 08:00:01 still reads 08:00:00.
    EXPECT_EQ(format_timestamp_seconds_z(at(k20240301T08, 999'999'999)), "2024-03-01T08:00:00Z");
}

TEST(TimeFormat, ShortestExactFraction) {
    struct Case {
        std::uint32_t nanos;
        const char* stored;
        const char* millis;
    };
    // The stored form uses no digits, three, six or nine, whichever is the fewest that loses
    // nothing: 120'000 ns needs six and becomes .000120, while 100 ns needs nine. The millisecond
    // form has three digits in every row and cuts the rest, so 999'900'000 gives .999.
    const Case cases[] = {
        {0, "2024-03-01T08:00:00+00:00", "2024-03-01T08:00:00.000Z"},
        {500'000'000, "2024-03-01T08:00:00.500+00:00", "2024-03-01T08:00:00.500Z"},
        {120'000, "2024-03-01T08:00:00.000120+00:00", "2024-03-01T08:00:00.000Z"},
        {123'456'789, "2024-03-01T08:00:00.123456789+00:00", "2024-03-01T08:00:00.123Z"},
        {1'000, "2024-03-01T08:00:00.000001+00:00", "2024-03-01T08:00:00.000Z"},
        {100, "2024-03-01T08:00:00.000000100+00:00", "2024-03-01T08:00:00.000Z"},
        {500'000, "2024-03-01T08:00:00.000500+00:00", "2024-03-01T08:00:00.000Z"},
        {999'900'000, "2024-03-01T08:00:00.999900+00:00", "2024-03-01T08:00:00.999Z"},
    };
    for (const auto& c : cases) {
        const Timestamp ts = at(k20240301T08, c.nanos);
        EXPECT_EQ(format_timestamp_rfc3339(ts), c.stored) << c.nanos;
        EXPECT_EQ(format_timestamp_millis_z(ts), c.millis) << c.nanos;
    }
}

// The fraction counts forward from the second below: -1'500 ms is second -2 plus 500 ms, hence
// 23:59:58.500 and not 23:59:59 with something taken off.
TEST(TimeFormat, InstantsBeforeTheEpochCountForward) {
    EXPECT_EQ(format_timestamp_rfc3339(*timestamp_from_millis(-1)), "1969-12-31T23:59:59.999+00:00");
    EXPECT_EQ(format_timestamp_millis_z(*timestamp_from_millis(-1'500)), "1969-12-31T23:59:58.500Z");
}

TEST(TimeFormat, Years) {
    struct Case {
        std::int32_t year;
        const char* text;
    };
    // Years are padded to four digits. A minus marks those below zero, and a plus those above
    // 9999, so that the fifth digit can't be misread.
    const Case cases[] = {
        {2024, "2024-01-05T00:00:00Z"}, {1, "0001-01-05T00:00:00Z"},      {42, "0042-01-05T00:00:00Z"},
        {0, "0000-01-05T00:00:00Z"},    {-1, "-0001-01-05T00:00:00Z"},    {-9999, "-9999-01-05T00:00:00Z"},
        {9999, "9999-01-05T00:00:00Z"}, {10000, "+10000-01-05T00:00:00Z"}, {-12345, "-12345-01-05T00:00:00Z"},
    };
    for (const auto& c : cases) {
        // The fields go straight to the writer, so no Timestamp has to hold such years.
        const DateTimeFields f{c.year, 1, 5, 0, 0, 0, 0};
        EXPECT_EQ(format_civil_datetime(f, "Z"), c.text) << c.year;
    }
    EXPECT_EQ(format_civil_date(*new_civil_date(-1, 12, 31)), "-0001-12-31");
    EXPECT_EQ(format_civil_date(*new_civil_date(1, 1, 1)), "0001-01-01");
}

TEST(TimeFormat, LocalDateTimesDatesAndTimes) {
    const CivilDateTime dt{*new_civil_date(2024, 5, 6), *new_civil_time_nano(7, 8, 9, 500'000'000)};
    EXPECT_EQ(format_local_datetime_json(dt), "2024-05-06T07:08:09.500");
    EXPECT_EQ(format_civil_datetime(fields_of(dt), ""), "2024-05-06T07:08:09.500");
    // This form drops the half second that the two above keep.
    EXPECT_EQ(format_local_datetime(dt), "2024-05-06T07:08:09");
    EXPECT_EQ(format_civil_date(*new_civil_date(2024, 1, 5)), "2024-01-05");
    EXPECT_EQ(format_civil_time(*new_civil_time_nano(23, 5, 0, 1'000)), "23:05:00.000001");
    EXPECT_EQ(format_civil_time(*new_civil_time(0, 0, 0)), "00:00:00");
}

TEST(TimeFormat, OptionalTimestampJson) {
    // The bracket shows that the writer appends to the text and does not replace it. An empty
    // optional adds a bare null, without quotes.
    std::string out = "[";
    write_optional_timestamp_json(at(k20240301T08, 500'000'000), out);
    out += ",";
    write_optional_timestamp_json(std::nullopt, out);
    EXPECT_EQ(out, "[\"2024-03-01T08:00:00.500Z\",null");
}

}  // namespace
}  // namespace orvane::domain
