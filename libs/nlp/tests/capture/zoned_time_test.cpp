/*
 * Checks that a moment is shown in another zone with the instant unchanged, and that the current
 * time comes from the clock and zone provider passed in.
 */
#include <gtest/gtest.h>

#include "test_support.hpp"
#include "orvane/testing/manual_clock.hpp"

using namespace orvane::nlp;
using nlp_test::ymd;

TEST(ZonedTime, InZonesAndNow) {
    auto ts = *orvane::domain::Timestamp::from_unix(1'772'712'000);  // 2026-03-05T12:00:00Z
    ZonedDateTime utc{ts, "UTC", orvane::domain::civil_utc(ts)};
    auto paris = zoned_in(utc, "Europe/Paris");
    EXPECT_EQ(paris.zone, "Europe/Paris");
    EXPECT_EQ(paris.local.time.hour(), 13u);
    EXPECT_EQ(paris.instant, ts);
    // An unknown zone name, or none, falls back to the input's own UTC reading and is no error.
    EXPECT_EQ(zoned_in(utc, "Not/AZone").zone, "UTC");
    EXPECT_EQ(zoned_in(utc, std::nullopt).local, utc.local);

    orvane::base::ManualClock clock(std::chrono::system_clock::time_point(std::chrono::seconds(1'772'712'000)));
    orvane::base::FixedTimeZoneProvider zone(std::string("Asia/Tokyo"));
    auto now = now_text(clock, zone);
    EXPECT_EQ(now.local.time.hour(), 21u);
    EXPECT_EQ(now.local.date, ymd(2026, 3, 5));
}

