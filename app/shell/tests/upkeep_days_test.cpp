#include "orvane/shell/start/upkeep_days.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::shell {
namespace {

using domain::CivilDate;

CivilDate day(int d) { return *domain::new_civil_date(2026, 12, d); }

// The clock as each look finds it; the upkeep runs at once and on each new day.
TEST(UpkeepDays, RunsAtOnceThenOncePerNewLocalDay) {
    const std::vector<CivilDate> looks = {
        day(19),  // the start
        day(19), day(19),
        day(20),  // past midnight
        day(19),  // the clock put back: no new day
        day(20),
        day(23),  // asleep for days: one run
    };
    std::size_t next = 0;
    std::vector<CivilDate> runs;
    std::vector<std::chrono::milliseconds> waits;
    run_upkeep_each_day([&] { return looks.at(next++); }, [&](CivilDate d) { runs.push_back(d); },
                        [&](std::chrono::milliseconds d) {
                            waits.push_back(d);
                            return next < looks.size();
                        },
                        [] { return true; });
    EXPECT_EQ(runs, (std::vector<CivilDate>{day(19), day(20), day(23)}));
    EXPECT_EQ(waits.size(), looks.size());
    EXPECT_EQ(waits.front(), std::chrono::milliseconds(kUpkeepLook));
}

// A program that starts locked reads and copies nothing until the lock opens;
// a new day's run waits for it too.
TEST(UpkeepDays, WaitsForTheLockToOpen) {
    std::vector<bool> open = {false, false, true, false, true};
    std::size_t looked = 0;
    CivilDate now = day(19);
    std::vector<CivilDate> runs;
    std::vector<std::chrono::milliseconds> waits;
    run_upkeep_each_day([&] { return now; }, [&](CivilDate d) { runs.push_back(d); },
                        [&](std::chrono::milliseconds d) {
                            waits.push_back(d);
                            if (d == std::chrono::milliseconds(kUpkeepLook)) now = day(20);
                            return waits.size() < 8;
                        },
                        [&] { return looked < open.size() ? bool(open[looked++]) : true; });
    EXPECT_EQ(runs, (std::vector<CivilDate>{day(19), day(20)}));
    using std::chrono::milliseconds;
    const milliseconds lock(kUnlockLook), hour(kUpkeepLook);
    EXPECT_EQ(std::vector<milliseconds>(waits.begin(), waits.begin() + 4), (std::vector<milliseconds>{lock, lock, hour, lock}));
}

}  // namespace
}  // namespace orvane::shell
