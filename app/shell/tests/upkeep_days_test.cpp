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
                        });
    EXPECT_EQ(runs, (std::vector<CivilDate>{day(19), day(20), day(23)}));
    EXPECT_EQ(waits.size(), looks.size());
    EXPECT_EQ(waits.front(), std::chrono::milliseconds(kUpkeepLook));
}

}  // namespace
}  // namespace orvane::shell
