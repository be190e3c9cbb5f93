/*
 * Works out which calendar day a task belongs to and compares its dates with a given day or
 * instant. The due date is a point in time, so it becomes a day only through a zone: the task's
 * own if it is found, otherwise the default.
 */
#include "orvane/domain/task_dates.hpp"

#include "orvane/base/clock_zone.hpp"
#include "orvane/domain/time/zones.hpp"

namespace orvane::domain {
namespace {

constexpr std::int64_t kNearSeconds = 48 * 3600;

}  // namespace

std::optional<CivilDate> task_effective_date(const Task& task, const date::time_zone* default_zone) {
    if (task.horizon == Horizon::someday) return std::nullopt;
    if (task.do_date) return task.do_date;
    if (!task.due_date) return std::nullopt;
    const date::time_zone* zone = default_zone;
    if (task.time_zone)
        if (const auto* own = base::find_time_zone(*task.time_zone)) zone = own;
    return civil_in_zone(*task.due_date, zone).date;
}

bool task_horizon_date_test(const Task& task, CivilDate date, const date::time_zone* default_zone) {
    switch (task.horizon) {
        case Horizon::inbox:
        case Horizon::later: {
            auto effective = task_effective_date(task, default_zone);
            return effective && *effective > date;
        }
        case Horizon::upcoming:
            return !task.do_date || *task.do_date > date;
        case Horizon::today:
        case Horizon::someday:
            return false;
    }
    return false;
}

bool task_is_near(const Task& task, Timestamp instant) {
    if (task.is_urgent_alarm) return true;
    if (!task.due_date) return false;
    // There is no lower limit, so an overdue task is near too; if add_seconds gives no bound, a
    // task with a due date counts as near.
    auto bound = add_seconds(instant, kNearSeconds);
    return !bound || *task.due_date <= *bound;
}

}  // namespace orvane::domain
