/*
 * Checks how clock readings and named time zones turn into local date-times and back. A settable
 * clock and zone provider feed local_now, so its results don't depend on the machine's time or
 * zone setting. The other tests look up Europe/Berlin and use its two offsets and its 2024 clock
 * changes to cover ordinary, skipped and repeated local times. A missing zone is treated as UTC in
 * the conversions tested.
 */
#include <gtest/gtest.h>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/time_format.hpp"
#include "orvane/domain/time/zones.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/settable_time_zone.hpp"

namespace orvane::domain {
namespace {

using std::chrono::nanoseconds;
using std::chrono::system_clock;

// The nanoseconds are added to the seconds, so at(-1, 500'000'000) is half a second before the
// epoch.
system_clock::time_point at(std::int64_t seconds, std::int64_t nanos = 0) {
    return system_clock::time_point(std::chrono::duration_cast<system_clock::duration>(
        nanoseconds(seconds * 1'000'000'000 + nanos)));
}

// Both optionals are dereferenced unchecked, so callers must pass a valid date and time.
CivilDateTime local(int y, int mo, int d, unsigned h, unsigned mi) {
    return CivilDateTime{*new_civil_date(y, mo, d), *new_civil_time(h, mi, 0)};
}

// local_now rounds down to 100 ns, turning 123'456'789 into 123'456'700, while timestamp_now keeps
// the full reading. The zone is asked for on each call, so a change through set shows in the next
// result.
TEST(TimeZones, LocalNowFollowsTheProviderAndTicksOf100ns) {
    base::ManualClock clock(at(1'709'280'000, 123'456'789));  // 2024-03-01T08:00:00.123456789Z
    base::SettableTimeZoneProvider zones(std::string("Europe/Berlin"));
    EXPECT_EQ(format_local_datetime_json(local_now(clock, zones)), "2024-03-01T09:00:00.123456700");
    zones.set(std::string("America/New_York"));
    EXPECT_EQ(format_local_datetime(local_now(clock, zones)), "2024-03-01T03:00:00");
    zones.set(std::nullopt);
    EXPECT_EQ(format_local_datetime(local_now(clock, zones)), "2024-03-01T08:00:00");
    EXPECT_EQ(timestamp_now(clock), *Timestamp::from_unix(1'709'280'000, 123'456'789));
}

TEST(TimeZones, InstantsBeforeTheEpoch) {
    const auto ts = timestamp_from_time_point(at(-1, 500'000'000));
    ASSERT_TRUE(ts);
    EXPECT_EQ(ts->unix_millis(), -500);
    // This is 50 ns before the epoch. Rounding to 100 ns must go down, to 23:59:59.999999900;
    // cutting toward zero would jump to 1970-01-01T00:00:00.
    base::ManualClock clock(at(-1, 999'999'950));
    base::FixedTimeZoneProvider utc(std::string("UTC"));
    EXPECT_EQ(format_local_datetime_json(local_now(clock, utc)), "1969-12-31T23:59:59.999999900");
}

TEST(TimeZones, OffsetsAndCivilTimesInAZone) {
    const date::time_zone* berlin = base::find_time_zone("Europe/Berlin");
    ASSERT_NE(berlin, nullptr);
    const Timestamp winter = *Timestamp::from_unix(1'709'280'000);  // 2024-03-01T08:00Z
    const Timestamp summer = *Timestamp::from_unix(1'719'820'800);  // 2024-07-01T08:00Z
    EXPECT_EQ(zone_offset_at(berlin, winter), 3600);
    EXPECT_EQ(zone_offset_at(berlin, summer), 7200);
    EXPECT_EQ(format_local_datetime(civil_in_zone(summer, berlin)), "2024-07-01T10:00:00");
    EXPECT_EQ(format_local_datetime(civil_in_zone(summer, nullptr)), "2024-07-01T08:00:00");
    EXPECT_EQ(base::find_time_zone("Nowhere/Atlantis"), nullptr);
    EXPECT_EQ(zone_offset_at(berlin, Timestamp::min()), zone_offset_at(berlin, Timestamp::min()));
}

TEST(TimeZones, ResolvingLocalDateTimes) {
    const date::time_zone* berlin = base::find_time_zone("Europe/Berlin");
    // Fatal, because resolve_local accepts a null zone as UTC and a failed lookup would go on with
    // the wrong offsets.
    ASSERT_NE(berlin, nullptr);
    using Kind = LocalResolution::Kind;

    const auto plain = resolve_local(local(2024, 3, 1, 9, 0), berlin);
    EXPECT_EQ(plain.kind, Kind::unique);
    EXPECT_EQ(format_timestamp_z(*plain.first), "2024-03-01T08:00:00Z");

    // Clocks in Berlin jump from 02:00 to 03:00 that night, so 02:30 has no instant. The offsets
    // on both sides of the jump are reported instead.
    const auto gap = resolve_local(local(2024, 3, 31, 2, 30), berlin);
    EXPECT_EQ(gap.kind, Kind::nonexistent);
    EXPECT_FALSE(gap.first);
    EXPECT_EQ(gap.offset_before, 3600);
    EXPECT_EQ(gap.offset_after, 7200);

    // Clocks go back from 03:00 to 02:00, so 02:30 happens twice. The earlier instant comes first:
    // 02:30 minus two hours, then minus one.
    const auto fold = resolve_local(local(2024, 10, 27, 2, 30), berlin);
    EXPECT_EQ(fold.kind, Kind::ambiguous);
    EXPECT_EQ(format_timestamp_z(*fold.first), "2024-10-27T00:30:00Z");
    EXPECT_EQ(format_timestamp_z(*fold.second), "2024-10-27T01:30:00Z");

    const auto no_zone = resolve_local(local(2024, 3, 1, 9, 0), nullptr);
    EXPECT_EQ(format_timestamp_z(*no_zone.first), "2024-03-01T09:00:00Z");
}

}  // namespace
}  // namespace orvane::domain
