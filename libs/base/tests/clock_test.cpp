/*
 * Tests the clocks, the lookup of time zones by name and the provider that works out the system's
 * zone. The system zone tests never touch the real machine settings: a fixture points the provider
 * at a link and a file in a temporary folder. They need a time zone database that holds the zones
 * they name.
 */
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "orvane/base/clock.hpp"
#include "orvane/base/clock_zone.hpp"
#include "orvane/testing/manual_clock.hpp"
#include "orvane/testing/settable_time_zone.hpp"

namespace orvane::base {
namespace {

using namespace std::chrono;
namespace fs = std::filesystem;

// advance() moves wall clock and steady time together, while set() moves the wall clock alone,
// even backwards.
TEST(ManualClock, MovesOnlyWhenTold) {
    const auto start = sys_days{2024y / 3 / 1} + 8h + 123456789ns;
    ManualClock clock(start);
    EXPECT_EQ(clock.now(), start);
    const auto steady = clock.steady_now();

    clock.advance(90s);
    EXPECT_EQ(clock.now(), start + 90s);
    EXPECT_EQ(clock.steady_now() - steady, 90s);

    // A wall clock change does not move monotonic time.
    clock.set(start - 1h);
    EXPECT_EQ(clock.now(), start - 1h);
    EXPECT_EQ(clock.steady_now() - steady, 90s);

    const Clock& system = SystemClock();
    EXPECT_GT(system.now(), start);
}

TEST(TimeZones, LookupByName) {
    // ASSERT, because the next line dereferences the result.
    ASSERT_NE(find_time_zone("Europe/Berlin"), nullptr);
    EXPECT_EQ(find_time_zone("Europe/Berlin")->name(), "Europe/Berlin");
    EXPECT_EQ(find_time_zone("Not/AZone"), nullptr);
    EXPECT_EQ(find_time_zone(""), nullptr);
}

TEST(TimeZones, FixedProviderFallsBackToUtc) {
    SettableTimeZoneProvider zones(std::string("Asia/Tokyo"));
    EXPECT_EQ(zones.effective_zone_name(), "Asia/Tokyo");
    const auto info = zones.zone()->get_info(sys_days{2024y / 1 / 1});
    EXPECT_EQ(info.offset, 9h);

    zones.set(std::string("Mars/Olympus"));
    // An unknown name gives a usable zone at offset 0 instead of a null pointer, and so does
    // having no name at all, at least as far as the pointer goes.
    EXPECT_EQ(zones.zone()->get_info(sys_days{2024y / 1 / 1}).offset, 0s);
    zones.set(std::nullopt);
    EXPECT_EQ(zones.zone_name(), std::nullopt);
    EXPECT_NE(zones.zone(), nullptr);
}

struct SystemZoneFixture : testing::Test {
    // The process id keeps test processes running at the same time apart. `dir` has to be declared
    // before `sources`, whose initialiser uses it.
    fs::path dir = fs::temp_directory_path() / ("orvane_zone_" + std::to_string(::getpid()));
    // The false turns off reading TZ, so the environment of whoever runs the tests has no
    // influence; one test below turns it on.
    SystemTimeZoneProvider::Sources sources{false, dir / "localtime", dir / "timezone"};

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    void link_to(const std::string& target) {
        // A symlink can't be created over an existing one. remove() deletes the link itself and
        // doesn't mind if there is none.
        fs::remove(sources.localtime_link);
        fs::create_symlink(target, sources.localtime_link);
    }
};

// One provider lives through all the changes, so a name kept from an earlier call would fail here.
TEST_F(SystemZoneFixture, FollowsTheLocaltimeLinkOnEveryCall) {
    const SystemTimeZoneProvider zones(sources);
    EXPECT_EQ(zones.zone_name(), std::nullopt);
    EXPECT_EQ(zones.effective_zone_name(), "UTC");

    // Seen from the temporary folder this target leads nowhere, so the name has to come from the
    // link's text, after "zoneinfo/". The "posix/" in the next target must be dropped as well.
    link_to("../usr/share/zoneinfo/Europe/Berlin");
    EXPECT_EQ(zones.zone_name(), "Europe/Berlin");
    link_to("/usr/share/zoneinfo/posix/America/New_York");
    EXPECT_EQ(zones.zone_name(), "America/New_York");
    EXPECT_EQ(zones.zone()->name(), "America/New_York");
}

TEST_F(SystemZoneFixture, TheUtcZoneIsNamedUtcUnderAnyOfItsNames) {
    const SystemTimeZoneProvider zones(sources);
    for (const char* target : {"/usr/share/zoneinfo/Etc/UTC", "/usr/share/zoneinfo/UCT", "/usr/share/zoneinfo/Etc/Zulu"}) {
        link_to(target);
        EXPECT_EQ(zones.zone_name(), "UTC") << target;
        EXPECT_EQ(zones.effective_zone_name(), "UTC") << target;
    }
    // A zone at the same offset is still itself.
    link_to("/usr/share/zoneinfo/Africa/Abidjan");
    EXPECT_EQ(zones.effective_zone_name(), "Africa/Abidjan");
    // The link has to go first, or the zone it names would be found before the file is looked at.
    fs::remove(sources.localtime_link);
    std::ofstream(sources.timezone_file) << "Etc/UTC\n";
    EXPECT_EQ(zones.zone_name(), "UTC");
}

TEST_F(SystemZoneFixture, ReadsTheTimezoneFileWhenThereIsNoLink) {
    // The blanks around the name and the newline must be trimmed before the lookup.
    std::ofstream(sources.timezone_file) << "  Europe/Lisbon \n";
    EXPECT_EQ(SystemTimeZoneProvider(sources).zone_name(), "Europe/Lisbon");
}

TEST_F(SystemZoneFixture, TzVariableComesFirstWhenKnown) {
    link_to("/usr/share/zoneinfo/Europe/Berlin");
    sources.read_tz_variable = true;
    const char* old = std::getenv("TZ");
    // Copied, because setenv() may invalidate the pointer from getenv(). `old` is used later just
    // to tell an unset variable from an empty one. The checks are EXPECTs, so a failure still
    // reaches the code that restores TZ.
    const std::string saved = old ? old : "";
    const SystemTimeZoneProvider zones(sources);

    ::setenv("TZ", ":Asia/Kolkata", 1);
    // Both spellings are accepted, a leading colon and a full path into the database.
    EXPECT_EQ(zones.zone_name(), "Asia/Kolkata");
    ::setenv("TZ", "/usr/share/zoneinfo/Pacific/Auckland", 1);
    EXPECT_EQ(zones.zone_name(), "Pacific/Auckland");
    ::setenv("TZ", "CET-1CEST", 1);  // a rule the database cannot read
    EXPECT_EQ(zones.zone_name(), "Europe/Berlin");
    ::setenv("TZ", "", 1);
    // An empty TZ is a setting of its own and means UTC; it doesn't fall through to the Berlin
    // link as the unreadable rule does.
    EXPECT_EQ(zones.zone_name(), "UTC");

    if (old)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
}

}  // namespace
}  // namespace orvane::base
