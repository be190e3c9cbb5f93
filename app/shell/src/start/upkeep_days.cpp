#include "orvane/shell/start/upkeep_days.hpp"

namespace orvane::shell {

void run_upkeep_each_day(const std::function<domain::CivilDate()>& today,
                         const std::function<void(domain::CivilDate)>& upkeep, const UpkeepSleep& sleep,
                         const std::function<bool()>& lock_open) {
    // Nothing of the user's data is read or copied behind the lock.
    const auto when_open = [&] {
        while (!lock_open())
            if (!sleep(kUnlockLook)) return false;
        return true;
    };
    if (!when_open()) return;
    domain::CivilDate done = today();
    upkeep(done);
    // A clock put back a day does not count as a new one.
    while (sleep(kUpkeepLook)) {
        const domain::CivilDate now = today();
        if (!(done < now)) continue;
        if (!when_open()) return;
        done = now;
        upkeep(done);
    }
}

}  // namespace orvane::shell
