// Skipping one occurrence of a repeating task without completing it, in the
// caller's unit of work. Also the moment record the repeat code reads
// "today" from.
#pragma once

#include <cstdint>

#include "orvane/base/uuid.hpp"
#include "store/store_entry_points.hpp"
#include "core/uow.hpp"
#include "orvane/domain/task.hpp"

namespace date {
class time_zone;
}

namespace orvane::db {

// A zone, an instant and the fallback date.
struct Moment {
    const date::time_zone* zone = nullptr;
    domain::Timestamp instant;
    domain::CivilDate date;
};

// The date of the moment in the task's own zone when it names a known one,
// else the moment's fallback date.
domain::CivilDate local_date_in_task_zone(const Moment& moment, const domain::Task& task);
// `date` at the current time of day in `zone` (now itself when now is on `date`).
Moment at_current_time_on_date(domain::CivilDate date, const date::time_zone* zone, domain::Timestamp now);

DbResult<domain::Task> skip_repeat_cycle(UnitOfWork& uow, const base::Uuid& task_id, domain::CivilDate today,
                                         const date::time_zone* zone);

}  // namespace orvane::db
