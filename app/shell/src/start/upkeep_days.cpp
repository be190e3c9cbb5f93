#include "orvane/shell/start/upkeep_days.hpp"

namespace orvane::shell {

void run_upkeep_each_day(const std::function<domain::CivilDate()>& today,
                         const std::function<void(domain::CivilDate)>& upkeep, const UpkeepSleep& sleep) {
    domain::CivilDate done = today();
    upkeep(done);
    // A clock put back a day does not count as a new one.
    while (sleep(kUpkeepLook)) {
        const domain::CivilDate now = today();
        if (!(done < now)) continue;
        done = now;
        upkeep(done);
    }
}

}  // namespace orvane::shell
