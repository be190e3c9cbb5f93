/*
 * Wraps skip_repeat_cycle in a unit of work opened for that one call, with the computer's zone
 * taken from the handle.
 */
#include "repeat/repeat_moves.hpp"
#include "store/store_entry_points.hpp"

namespace orvane::db {

DbResult<domain::Task> skip_repeat_cycle_in_transaction(const DbHandle& db, const base::Uuid& task_id,
                                                        domain::CivilDate today) {
    return in_own_unit_of_work(db, [&](UnitOfWork& uow) {
        return skip_repeat_cycle(uow, task_id, today, computer_zone(db));
    });
}

}  // namespace orvane::db
