/*
 * Pins the edges of the time value types: the limits of timestamps and civil dates, calendar and
 * instant arithmetic, and conversion between instants and local date-times at a fixed offset.
 * Constructors and additions return an optional that is empty when the result would leave the
 * range, so many checks come in pairs, the last accepted value and the first refused one. Results
 * are often compared as formatted text, which makes the formatters part of what is tested.
 */
#include <gtest/gtest.h>

#include <limits>

#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/time_values.hpp"
#include "orvane/testing/millis_instant.hpp"

namespace orvane::domain {
namespace {

using orvane::testing::timestamp_from_millis;

// Builds a date for the tables below. It uses EXPECT because the fatal ASSERT macros can't be used
// in a function that returns a value; after a bad input the test is marked failed and continues
// with a default date.
CivilDate date(int y, int m, int d) {
    auto v = new_civil_date(y, m, d);
    EXPECT_TRUE(v.has_value()) << y << "-" << m << "-" << d;
    return v.value_or(CivilDate{});
}

// Both limits are exact to the millisecond. They stop short of the civil range by 25:59:59:
// 9999-12-30T22:00:00 plus that offset is 9999-12-31T23:59:59, so shifting a valid timestamp by up
// to that much still lands on a valid date.
TEST(TimeValues, TimestampRangeEnds) {
    const auto latest = timestamp_from_millis(253'402'207'200'999);
    ASSERT_TRUE(latest);
    EXPECT_EQ(format_timestamp_z(*latest), "9999-12-30T22:00:00.999Z");
    EXPECT_FALSE(timestamp_from_millis(253'402'207'201'000));

    const auto earliest = timestamp_from_millis(-377'705'023'201'000);
    ASSERT_TRUE(earliest);
    EXPECT_EQ(format_timestamp_z(*earliest), "-9999-01-02T01:59:59Z");
    EXPECT_FALSE(timestamp_from_millis(-377'705'023'201'001));

    EXPECT_EQ(Timestamp::max(), *Timestamp::from_unix(Timestamp::kMaxSeconds, 999'999'999));
    EXPECT_FALSE(Timestamp::from_unix(Timestamp::kMaxSeconds + 1));
    // This lies one nanosecond below the minimum; the large fraction doesn't lift it back into
    // range.
    EXPECT_FALSE(Timestamp::from_unix(Timestamp::kMinSeconds - 1, 999'999'999));
    // A full second of nanoseconds is refused, not carried into the seconds.
    EXPECT_FALSE(Timestamp::from_unix(0, 1'000'000'000));
}

TEST(TimeValues, NegativeMillisKeepTheSignOfTheSeconds) {
    const auto ts = timestamp_from_millis(-1);
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->unix_seconds(), 0);
    EXPECT_EQ(ts->subsec_nanos(), -1'000'000);
    EXPECT_EQ(ts->unix_millis(), -1);
    EXPECT_EQ(format_timestamp_z(*ts), "1969-12-31T23:59:59.999Z");

    // -1.5 s is held as -1 s and -500'000'000 ns, both parts negative. Building it as -2 s plus
    // half a second must normalise to the same pair, or equal instants would compare unequal.
    const auto ts2 = timestamp_from_millis(-1'500);
    ASSERT_TRUE(ts2);
    EXPECT_EQ(ts2->unix_seconds(), -1);
    EXPECT_EQ(ts2->subsec_nanos(), -500'000'000);
    EXPECT_LT(*ts2, *ts);
    EXPECT_EQ(*Timestamp::from_unix(-2, 500'000'000), *ts2);
}

TEST(TimeValues, NewCivilDate) {
    struct Case {
        int y, m, d;
        bool ok;
    };
    // Year 0 exists and is a leap year, as is -4, while -1 is not. The far-off numbers matter if a
    // field is stored in a narrow type: 70000 cut to 16 bits is 4464, a valid year, so the range
    // check has to come before any narrowing.
    const Case cases[] = {
        {2024, 2, 29, true},  {2023, 2, 29, false}, {1900, 2, 29, false}, {2000, 2, 29, true},
        {0, 2, 29, true},     {-4, 2, 29, true},    {-1, 2, 29, false},   {2024, 4, 31, false},
        {2024, 0, 1, false},  {2024, 13, 1, false}, {2024, 1, 0, false},  {9999, 12, 31, true},
        {-9999, 1, 1, true},  {10000, 1, 1, false}, {-10000, 1, 1, false}, {70000, 1, 1, false},
        {2024, 1, 300, false}, {2024, 1, -1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(new_civil_date(c.y, c.m, c.d).has_value(), c.ok) << c.y << "-" << c.m << "-" << c.d;
}

// Second 60 is refused here, unlike in pattern reading, which turns it into 59.
TEST(TimeValues, NewCivilTime) {
    EXPECT_TRUE(new_civil_time(23, 59, 59));
    EXPECT_FALSE(new_civil_time(23, 59, 60));
    EXPECT_FALSE(new_civil_time(24, 0, 0));
    EXPECT_FALSE(new_civil_time(0, 60, 0));
    EXPECT_FALSE(new_civil_time(300, 0, 0));
    EXPECT_EQ(new_civil_time(1, 2, 3)->nanosecond(), 0u);
    EXPECT_FALSE(new_civil_time_nano(0, 0, 0, 1'000'000'000));
}

// A clock read with a fraction of a second is still earlier than a later
// whole hour: a morning capture of "every day at 7pm" starts today.
TEST(TimeValues, CivilTimesOrderByHourFirst) {
    const auto morning = *new_civil_time_nano(8, 10, 22, 123'456'789);
    const auto evening = *new_civil_time(19, 0, 0);
    EXPECT_LT(morning, evening);
    EXPECT_GT(evening, morning);
    // Nanoseconds decide only between times that agree to the second; 19:00:00.999999999 still
    // sorts before 19:00:01.
    EXPECT_LT(*new_civil_time(19, 0, 0), *new_civil_time_nano(19, 0, 0, 1));
    EXPECT_LT(*new_civil_time_nano(19, 0, 0, 999'999'999), *new_civil_time(19, 0, 1));
}

TEST(TimeValues, AddMonthsClampsTheDay) {
    struct Case {
        CivilDate from;
        std::int64_t months;
        std::optional<CivilDate> want;
    };
    // A day that the target month lacks becomes that month's last day, so going forward and back
    // may not return to the start: January 31 plus one month is February 29, and minus one month
    // is January 29. The largest count, 239'976, is 19'998 years of 12 months, the distance from
    // year -9999 to 9999.
    const Case cases[] = {
        {date(2024, 1, 31), 1, date(2024, 2, 29)},
        {date(2023, 1, 31), 1, date(2023, 2, 28)},
        {date(2024, 2, 29), 12, date(2025, 2, 28)},
        {date(2024, 3, 31), -1, date(2024, 2, 29)},
        {date(2024, 1, 15), -13, date(2022, 12, 15)},
        {date(9999, 12, 1), 1, std::nullopt},
        {date(-9999, 1, 1), -1, std::nullopt},
        {date(-9999, 1, 1), 239'976, date(9999, 1, 1)},
        {date(-9999, 1, 1), 239'977, std::nullopt},  // over the count limit, though 9999-02 exists
    };
    for (const auto& c : cases) EXPECT_EQ(add_months(c.from, c.months), c.want) << format_civil_date(c.from) << " + " << c.months;
}

TEST(TimeValues, AddDaysAndDaysBetween) {
    EXPECT_EQ(add_days(date(2024, 2, 28), 1), date(2024, 2, 29));
    EXPECT_EQ(add_days(date(2024, 1, 1), -1), date(2023, 12, 31));
    EXPECT_FALSE(add_days(date(9999, 12, 31), 1));
    EXPECT_FALSE(add_days(date(-9999, 1, 1), -1));
    // 7'304'483 days is the exact distance from the first to the last valid date, so one day more
    // has to fail.
    EXPECT_EQ(add_days(date(-9999, 1, 1), 7'304'483), date(9999, 12, 31));
    EXPECT_FALSE(add_days(date(-9999, 1, 1), 7'304'484));
    EXPECT_EQ(add_days(date(9999, 12, 31), -7'304'483), date(-9999, 1, 1));
    EXPECT_FALSE(add_days(date(-9999, 1, 1), 7'304'485));
    EXPECT_FALSE(add_days(date(2000, 1, 1), -7'304'485));
    // The result is second minus first, hence negative when the second date is earlier; February
    // 2024 has 29 days.
    EXPECT_EQ(days_between(date(2024, 3, 1), date(2024, 2, 1)), -29);
    EXPECT_EQ(days_between(date(1970, 1, 1), date(1970, 1, 1)), 0);
    EXPECT_EQ(days_between(date(-9999, 1, 1), date(9999, 12, 31)), 7'304'483);
}

// Weekdays count from Monday as 0 to Sunday as 6.
TEST(TimeValues, Weekdays) {
    EXPECT_EQ(weekday_of(date(1970, 1, 1)), 3u);   // Thursday
    EXPECT_EQ(weekday_of(date(2024, 3, 1)), 4u);   // Friday
    EXPECT_EQ(weekday_of(date(1969, 12, 29)), 0u); // Monday
    EXPECT_EQ(weekday_of(date(0, 1, 1)), 5u);      // Saturday
}

TEST(TimeValues, CivilConversions) {
    const auto ts = *Timestamp::from_unix(1'709'280'000, 250'000'000);  // 2024-03-01T08:00:00.25Z
    const CivilDateTime utc = civil_utc(ts);
    EXPECT_EQ(utc.date, date(2024, 3, 1));
    EXPECT_EQ(utc.time, *new_civil_time_nano(8, 0, 0, 250'000'000));
    // 19'800 s moves 08:00 to 13:30, and converting back with the same offset must restore the
    // instant, fraction included.
    const CivilDateTime east = civil_at_offset(ts, 19'800);
    EXPECT_EQ(format_local_datetime_json(east), "2024-03-01T13:30:00.250");
    EXPECT_EQ(timestamp_from_civil(east, 19'800), ts);
    // One millisecond before the epoch is 23:59:59.999 UTC; format_local_datetime drops the
    // fraction without rounding up.
    EXPECT_EQ(format_local_datetime(civil_at_offset(*timestamp_from_millis(-1), -3600)), "1969-12-31T22:59:59");
    // The range ends still have a civil date-time at any offset up to 25:59:59.
    EXPECT_EQ(format_local_datetime(civil_at_offset(Timestamp::min(), -93'599)), "-9999-01-01T00:00:00");
    EXPECT_EQ(format_local_datetime(civil_at_offset(Timestamp::max(), 93'599)), "9999-12-31T23:59:59");
    // A valid civil date-time need not have a timestamp: midnight on 9999-12-31 UTC is past the
    // latest one, 9999-12-30T22:00:00.999999999.
    EXPECT_FALSE(timestamp_from_civil(CivilDateTime{date(9999, 12, 31), CivilTime{}}, 0));
}

TEST(TimeValues, InstantArithmetic) {
    // A default Timestamp is the Unix epoch.
    const Timestamp epoch;
    EXPECT_EQ(add_nanos(epoch, -1'000'000), timestamp_from_millis(-1));
    EXPECT_EQ(add_nanos(*timestamp_from_millis(-1), 1'000'000), epoch);
    EXPECT_FALSE(add_seconds(Timestamp::max(), 1));
    EXPECT_EQ(millis_between(epoch, *timestamp_from_millis(-1'500)), -1'500);
    // The full range is about 6.3e20 ns, while a 64-bit integer holds about 9.2e18, so the result
    // is clamped to the maximum instead of overflowing.
    EXPECT_EQ(nanos_between(Timestamp::min(), Timestamp::max()), std::numeric_limits<std::int64_t>::max());
}

// The reference comes first and the limit is strict: exactly 86'400 s later is not yet more than a
// day, one nanosecond beyond it is.
TEST(TimeValues, MoreThanADayAfter) {
    const auto ref = *Timestamp::from_unix(1'000'000);
    EXPECT_FALSE(is_more_than_a_day_after(ref, *Timestamp::from_unix(1'086'400)));
    EXPECT_TRUE(is_more_than_a_day_after(ref, *Timestamp::from_unix(1'086'400, 1)));
    EXPECT_FALSE(is_more_than_a_day_after(ref, ref));
    // A day after the latest timestamp can't be represented; the answer must still be false.
    EXPECT_FALSE(is_more_than_a_day_after(Timestamp::max(), Timestamp::max()));
}

}  // namespace
}  // namespace orvane::domain
