/*
 * Keeps the set of revealed tasks under one mutex, with a generation that clear raises.
 */
#include "orvane/lock/task_lock/task_lock.hpp"

namespace orvane::lock {

bool RevealedTasks::contains(const base::Uuid& id) const {
    std::lock_guard lock(mutex_);
    return ids_.count(id) != 0;
}

void RevealedTasks::forget(const base::Uuid& id) {
    std::lock_guard lock(mutex_);
    ids_.erase(id);
}

bool RevealedTasks::insert_if_generation(const base::Uuid& id, std::uint64_t seen) {
    std::lock_guard lock(mutex_);
    // If seen is 3 and clear has since made it 4, the late reveal is dropped.
    if (generation_.load() != seen) return false;
    ids_.insert(id);
    return true;
}

void RevealedTasks::clear() {
    std::lock_guard lock(mutex_);
    ids_.clear();
    generation_.fetch_add(1);
}

}  // namespace orvane::lock
