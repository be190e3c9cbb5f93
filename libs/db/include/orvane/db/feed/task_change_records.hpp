// The task change feed's answer: what changed since a page's last sequence
// number, or that the page must reload. Plain values.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "orvane/base/uuid.hpp"
#include "orvane/domain/task.hpp"

namespace orvane::db {

struct TaskChangesSince {
    std::vector<domain::Task> tasks;   // changed live tasks, display order
    std::vector<base::Uuid> removed;   // changed and no longer live, seq order
    std::vector<base::Uuid> ids;       // every live task, display order
    std::int64_t seq = 0;
};

// The caller's number lies beyond the newest change (the database was
// replaced since): the page must reload.
struct TaskChangesAhead {
    friend bool operator==(const TaskChangesAhead&, const TaskChangesAhead&) = default;
};

using TaskChangesAnswer = std::variant<TaskChangesSince, TaskChangesAhead>;

}  // namespace orvane::db
